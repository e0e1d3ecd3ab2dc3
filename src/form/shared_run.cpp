// The run's shared values: the one instance.
#include "form/shared_run.h"

shared_run_state& shared_run() {
    static shared_run_state s;
    return s;
}

void reset_shared_run() {
    shared_run() = shared_run_state{};
}
