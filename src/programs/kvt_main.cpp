// Entry point of KVT, the data-entry program.
#include "platform/session.h"
#include "programs/kvt_run.h"

int main(int argc, char** argv) {
    plat::init();
    return kvt_main(argc, argv);
}
