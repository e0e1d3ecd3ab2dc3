// The one-line message on the status row that stays until a key is pressed.
#pragma once

// Shows `text` on row 24 in the message colour, waits for any key, restores the row.
void show_message_line(const char* text);
