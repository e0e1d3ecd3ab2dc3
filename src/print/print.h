// Limits of the print program shared by its modules.
#pragma once

inline constexpr int LINEMAX = 126;         // room of one line read from a PAK or printer-code file
inline constexpr int line_length_max = 120; // longest accepted line, its line end counted

// The print program's release version, shown on its screens.
inline constexpr const char* print_version = "1.63.??";
