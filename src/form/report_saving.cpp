// Saving a report and its addendum file as one step, with the error-writing question for
// whichever of them cannot be written.
#include "form/report_saving.h"

#include "common/paths.h"
#include "form/addendum_file.h"
#include "form/report_file.h"
#include "form/report_questions.h"

#include <cstdio>

namespace {

// The path of a companion of the current report, copied out of the shared path buffer.
void companion_copy(companion kind, char (&out)[path_buffer_size]) {
    const char* p = companion_path(kind, report().name);
    std::snprintf(out, sizeof out, "%s", p ? p : "");
}

} // namespace

int save_report_files(bool backup) {
    char path[path_buffer_size];
    companion_copy(companion::report, path);
    save_outcome done;
    while ((done = save_report_file(path, backup)) == save_outcome::failed)
        if (!ask_retry_writing(report().failed_path)) return 1;
    if (done == save_outcome::given_up) return 1;
    while (save_addendum() != 0) {
        char addendum[path_buffer_size];
        companion_copy(companion::addendum, addendum);
        if (!ask_retry_writing(addendum)) return 1;
    }
    return 0;
}
