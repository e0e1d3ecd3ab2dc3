// `qshel --demo DIR`: a fresh copy of the bundled demo setup, wired to this build's
// programs, and where the bundled demo is found.
#pragma once
#include <filesystem>
#include <string>

namespace shell {

// Environment variable that names the demo source folder.
inline constexpr const char* env_demo_source = "QSHEL_DEMO_SOURCE";

// The demo source folder: `option` when given, else QSHEL_DEMO_SOURCE, else `demo` two
// levels above the folder of the qshel executable (build/bin/qshel -> demo), else the
// installed template (/usr/bin/qshel -> /usr/share/kvt/demo).
std::filesystem::path demo_source(const std::string& option, const std::string& exe_folder);

// Folders of the demo source that hold the text sources of the built files (FORM.HLP, the
// DEFAULTS and sample reports); they are not copied.
inline constexpr const char* demo_help_source = "help";
inline constexpr const char* demo_data_source = "data";

// The files the build makes into `bin_folder`/../demo/, by their path there, which is also
// their path below C/KVT/ of a demo copy.
inline constexpr const char* built_demo_files[] = {
    "FORM.HLP", "DEF/DEFAULTS.KVT", "DEF/DEFAULTS.KVA", "DATA/SAMPLE.KVT", "ADD/SAMPLE.KVA",
};

// Copies `source` into `dest` (which must not exist or be empty), leaving out the `.keep`
// files that hold empty folders and the `help` and `data` folders, and makes C/KVT/KVT.EXE,
// C/KVT/PKVT.EXE and C/KVT/KVTPDF.EXE symlinks to the KVT, pKVT and kvtpdf executables in
// `bin_folder`. Each of the
// built_demo_files made next to them in `bin_folder`/../demo/ is copied to the same path
// below C/KVT/ when it exists. Answers false and fills `error`.
bool make_demo(const std::filesystem::path& source, const std::filesystem::path& dest,
               const std::filesystem::path& bin_folder, std::string& error);

} // namespace shell
