// Entry point of qshel, the stand-in for the menu shell.
#include "platform/session.h"

int main() {
    plat::init();
    plat::exit_process(0);
}
