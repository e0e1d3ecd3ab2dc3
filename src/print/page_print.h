// Printing the current page image: the rows of the page with the top margin, the left margin
// and the printer's new-line sequence, for page printers and continuous forms.
#pragma once

// Left offset of every printed row taken from the print option byte of the launcher settings:
// its low four bits, in columns (the high four bits are the top margin).
int print_option_left_offset();
// Lines of top margin: the high four bits of the print option byte.
int print_option_top_margin();

// Prints the current page image. Answers the number of rows printed (1 for an empty page on a
// page printer, 0 for a page without a map), or the stop key's result when the user stopped.
// The extra left margin of the P command applies to this page only.
int print_page();
