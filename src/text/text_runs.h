// The run table of a text field: SCREEN_CONVERT turns a layout into pairs of screen runs,
// with the field's capacity and the overflow limit column, and the queries that walk the
// runs in screen order (a run id is entry * 2 + part, part 0 run A and part 1 run B).
#pragma once
#include "text/text_state.h"

struct layout_def;

// Builds the run table of `layout`, sets the capacity and the overflow limit, makes entry 0
// current and forgets what was drawn. A layout that needs more than ten continuation
// entries ends the program with "SCREEN_CONVERT: Text field too large".
void SCREEN_CONVERT(const layout_def& layout);

// The first run of the table, or no_run for an empty layout.
int first_run();
// The run after `run` in screen order, or no_run after the last.
int next_run(int run);
bool is_last_run(int run);

int run_row(int run);
int run_col(int run);
int run_length(int run);
// One past the run's last nominal cell.
int run_nominal_end(int run);
// Run B's nominal end less the cells its run A used beyond its own end (for run A: the
// nominal end).
int run_effective_end(int run);
// The column at which a word stops going on past a run's end: the overflow limit column,
// for a run A only when the field has a second entry (else the screen's last column).
int run_limit(int run);
