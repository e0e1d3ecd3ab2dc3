// Entry point of pKVT, the print program.
#include "platform/session.h"
#include "programs/pkvt_run.h"

int main(int argc, char** argv) {
    plat::init();
    return pkvt_main(argc, argv);
}
