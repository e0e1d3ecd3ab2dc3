// Saving from the form editor: one call for every save it makes.
#include "editor/editor_save.h"

#include "editor/editor_hooks.h"

int save_report_and_addendum() {
    return editor_hooks().save_files();
}
