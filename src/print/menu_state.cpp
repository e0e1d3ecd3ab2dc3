// The print menus' state and its reset.
#include "print/menu_state.h"

print_menus_state& print_menus() {
    static print_menus_state s;
    return s;
}

void reset_print_menus() {
    print_menus() = print_menus_state{};
}
