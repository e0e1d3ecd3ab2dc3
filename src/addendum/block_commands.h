// The ^K commands of the addendum editor: the prompt that takes the command's letter, and
// the commands on the marked block (mark begin and end, copy, move, delete, hide or show,
// write) and on block files (read, delete, print), and the section's information box.
#pragma once

// ^K: shows "^K " on the window's top row, reads the command's letter (either case, or its
// control key) and carries the command out on the editor's current section.
void block_command();

// The commands themselves, by letter ('B', 'K', 'C', 'V', 'Y', 'H', 'W', 'R', 'J', 'P',
// '?'); any other sounds the bell.
void run_block_command(char letter);
