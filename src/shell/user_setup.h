// The setup of a user of an installed qshel: configuration in $XDG_CONFIG_HOME/kvt/qshel.cfg
// and data in $XDG_DATA_HOME/kvt/, both made from the installed demo template the first time
// qshel starts without --config; and the release of the installed programs.
#pragma once
#include <filesystem>
#include <string>

namespace shell {

// The release of this build ("1.0.0").
extern const char kvt_version[];

struct user_folders {
    std::filesystem::path config_file; // $XDG_CONFIG_HOME/kvt/qshel.cfg
    std::filesystem::path data;        // $XDG_DATA_HOME/kvt
};

// The folders from XDG_CONFIG_HOME and XDG_DATA_HOME, which count only when they are
// absolute paths (else ~/.config and ~/.local/share). Both empty when HOME is not set either.
user_folders user_folders_from_env();

// The demo template of an installed qshel whose executable is in `bin_folder`:
// `bin_folder`/../share/kvt/demo when it holds a qshel.cfg, else empty (a qshel of a build
// tree).
std::filesystem::path installed_template(const std::filesystem::path& bin_folder);

// `text`, a configuration written for the folder `from`, with the host folders and files of
// its drive and device-file lines made absolute against `base`. Answers false with a message
// when a path cannot be written in a configuration (it holds a double quote).
bool rebase_config(const std::string& text, const std::filesystem::path& base, std::string& out,
                   std::string& error);

// The configuration qshel uses when none is given: qshel.cfg in the current folder for a
// qshel of a build tree; for an installed one the user's configuration file, made first
// when it is missing: the template copied into the data folder (unless that already holds
// files) and the template's configuration, rebased onto the data folder, written as the
// configuration file. `note` then says what was made where. Answers false with a message.
bool default_config(const std::filesystem::path& bin_folder, std::string& config, std::string& note,
                    std::string& error);

} // namespace shell
