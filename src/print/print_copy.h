// The B command: a file copied to the printer output, in 4096-byte blocks as it stands, or
// byte by byte as text with the options /T (a Ctrl-Z ends it), /R (a line feed before every
// carriage return) and /L (a carriage return before every line feed); /Z puts a device
// output into raw mode for a block copy.
#pragma once

inline constexpr int copy_block_size = 4096; // bytes of one block write
inline constexpr int copy_stop_every = 500;  // bytes of a text copy between stop-key polls

// Copies the file that `text` names (up to its first "/", blanks around it cut) with the
// options found anywhere in it, in either case. A missing file only warns; the stop key ends
// a copy early.
void bcopy(const char* text);
