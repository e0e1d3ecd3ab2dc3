// The form layer's seam: the form editor's current position, which every save of the report
// writes into its header. The data-entry program fills it at start-up; by default (the print
// program) the position of the header as read is written back.
#pragma once
#include "form/report_file.h"

struct form_hooks_state {
    // The editor's current place into `out`. Default: the kept header's position.
    void (*editor_position)(report_position& out);
};

form_hooks_state& form_hooks();
// Tests: the seam back to its default.
void reset_form_hooks();
