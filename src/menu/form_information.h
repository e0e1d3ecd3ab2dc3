// The form-information screen (Alt-T of the main menu): the form's name, its compile and
// release versions and the program's memory figures, written on standard output.
#pragma once

inline constexpr const char form_title[] = "REINSPECTION FORM";
inline constexpr const char compile_version[] = "021992";

// Clears the screen, writes the figures from the top left, waits for a key and clears the
// screen again.
void form_information();
