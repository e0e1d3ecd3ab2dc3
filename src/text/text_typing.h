// What typing does to the line buffer: a character inserted or overtyped at the cursor, the
// right and decimal tab that fills leftward from its stop, a ruler line's stop letters, the
// field that is full (and its automatic overflow into the addendum), and Alt-T's date.
#pragma once

// Types `c` (32 to 126) at the cursor by the insert mode and shows it. A form field
// (`field_mode`) takes no character that its flow cannot show, nor one that pushes a shown
// character out of it (the bell instead); when full it may carry the text over into the
// addendum. Answers true when an addendum line reached its capacity.
bool type_character(char c, bool field_mode);
// Inserts today's date as "%2d/%2d/%2s" (month, day, year's last two digits) at the cursor
// and moves after it; a form field refuses it as it refuses a character. Answers true when
// an addendum line reached its capacity.
bool type_date(bool field_mode);
// Backspace while a right or decimal tab is being filled: takes the last character typed at
// the stop back. Answers false (nothing done) when no tab is being filled.
bool tab_backspace();
// Whether the field's addendum section may take the field's text over: the automatic
// overflow is on, the field names a section and that section is empty.
bool overflow_to_addendum();
