// Replacement of the &NAME& tokens in PAK commands: the first pass with the directories,
// names, numbers and settings of the run, and the second pass with the photo tokens, which
// write the photo data file.
#pragma once

inline constexpr int replace_buffer_size = 127;  // what every caller passes
inline constexpr int replace_buffer_limit = 128; // sizes from here on are refused

// Copies `src` into `dst` (`size` bytes, below 128) with every token replaced by its value.
// Answers `dst` when a token (any "&") was met, or null when the source is empty or holds
// none, in which case the caller uses the source as it is. An overflow or an unclosed token
// warns, empties `dst` and answers null. A size of 128 or more ends the program.
char* replace(const char* src, char* dst, int size);
// The second pass over the text of the first: "&&" becomes "&" and the photo tokens their
// values. Answers `dst` when a photo token was replaced, else null; any other token or an
// overflow warns and empties `dst`.
char* hard_replace(const char* text, char* dst, int size);

// Characters by which a value could change what a command interpreter does with a line:
// start another command, substitute, redirect or quote.
inline constexpr const char* interpreter_characters = "`$;&|<>()'\"\n";
// Whether no ordinary token of `src` has a value holding one of those characters (a report
// whose name holds "$(" would otherwise run what its name says in an S line).
bool token_values_plain(const char* src);
