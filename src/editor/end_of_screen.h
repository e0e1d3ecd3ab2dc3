// The question that ends every screen: "Are these OK <Y/N>? Y" (or "Are you sure" after F3),
// with the exit warning after Esc and the ZAP question after Alt-Z in its place.
#pragma once

// Answers -1 to end the screen (possibly with a new `key`), or the field to go on with.
int end_of_screen(int& key);
