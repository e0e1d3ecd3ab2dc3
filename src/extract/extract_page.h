// Alt-X on a page of the form: the values of every screen of the page letter taken from
// another report of the same form (older versions converted), each as if typed, and with
// them, on the user's word, the addendum sections of those fields.
#pragma once

// Extracts page `letter` while screen `shown` (an index into the screen table) is on show.
// Answers true when values were taken (also when the other report ran out part way): the
// editor then goes back to its place and draws the page again. False when nothing changed:
// the screen is as it was.
bool extract_page(char letter, int shown);
