// Saving from the form editor: one call for every save it makes.
#include "editor/editor_save.h"

#include "editor/questions.h"

int save_report_and_addendum() {
    auto& q = questions();
    return q.save_files ? q.save_files() : 1;
}
