// Aligning continuous forms in the printer: the prompt before the first page of a run, the
// alignment pattern printed on SPACE until the user accepts the paper's position, and the
// form advance.
#pragma once

// The eight values of an A command.
struct align_values {
    int first_column;
    int count;
    int step;
    char first_mark;
    int second_column;
    char second_mark;
    char ask;
    int advance; // lines, may be 0
};

// The A command: acts only on a continuous-form printer (printer kind 2). Asks "_ Press RETURN
// to print or SPACE to align paper." when `ask` is "A" or an alignment is due; ESC sets the
// stop flag.
void align_paper(const align_values& v);

// Prints the alignment pattern, a first mark moving right by `step` columns on every SPACE
// (back to `a` after `count` attempts) and a second mark that stays in column `d`, or lets the
// printer draw it with its alignment sequences; then advances `lines` lines. Answers the key
// that ended it (carriage return or ESC; ESC also sets the stop flag). A first column below 1
// or a second column past 102 ends the program.
int position_form(int a, int count, int step, char c1, int d, char c2, int lines);
