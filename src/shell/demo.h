// `qshel --demo DIR`: a fresh copy of the bundled demo setup, wired to this build's
// programs, and where the bundled demo is found.
#pragma once
#include <filesystem>
#include <string>

namespace shell {

// Environment variable that names the demo source folder.
inline constexpr const char* env_demo_source = "QSHEL_DEMO_SOURCE";

// The demo source folder: `option` when given, else QSHEL_DEMO_SOURCE, else `demo` two
// levels above the folder of the qshel executable (build/bin/qshel -> demo).
std::filesystem::path demo_source(const std::string& option, const std::string& exe_folder);

// Folder of the demo source that holds the text source of FORM.HLP; it is not copied.
inline constexpr const char* demo_help_source = "help";

// Copies `source` into `dest` (which must not exist or be empty), leaving out the `.keep`
// files that hold empty folders and the `help` folder, and makes C/KVT/KVT.EXE and
// C/KVT/PKVT.EXE symlinks to the KVT and pKVT executables in `bin_folder`. The help file
// built next to them, `bin_folder`/../demo/FORM.HLP, becomes C/KVT/FORM.HLP when it exists.
// Answers false and fills `error`.
bool make_demo(const std::filesystem::path& source, const std::filesystem::path& dest,
               const std::filesystem::path& bin_folder, std::string& error);

} // namespace shell
