// The data-entry program's main routine and the state of its run.
#include "programs/kvt_run.h"

kvt_run& the_run() {
    static kvt_run r;
    return r;
}

void reset_run() {
    the_run() = kvt_run{};
}

int kvt_main(int argc, char** argv) {
    kvt_start_up(argc, argv);
    kvt_end_of_run(kvt_main_loop());
}
