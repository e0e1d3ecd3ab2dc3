// Entry point of KVT, the data-entry program.
#include "platform/session.h"

int main() {
    plat::init();
    plat::exit_process(0);
}
