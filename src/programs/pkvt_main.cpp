// Entry point of pKVT, the print program.
#include "platform/session.h"

int main() {
    plat::init();
    plat::exit_process(0);
}
