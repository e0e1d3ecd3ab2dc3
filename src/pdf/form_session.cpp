// Setting up the report for kvtpdf: the launcher block (a copy of the session's, or one built
// from a qshel configuration), the drives and current directory, and the report, custom page
// and addendum sections read by the programs' own readers.
#include "pdf/form_session.h"

#include "common/colours.h"
#include "common/memory.h"
#include "common/numbers.h"
#include "common/paths.h"
#include "common/shell_interface.h"
#include "editor/editor_hooks.h"
#include "editor/editor_state.h"
#include "form/addendum_file.h"
#include "form/custom_form.h"
#include "form/form_tables.h"
#include "form/line_pool.h"
#include "form/report_file.h"
#include "form/values.h"
#include "platform/config.h"
#include "platform/dos_files.h"
#include "platform/launcher.h"
#include "platform/session.h"
#include "shell/launcher_setup.h"
#include "text/edit_text.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace pdf {
namespace {

namespace fs = std::filesystem;

// An unset variable and an empty one come out alike, so callers need only test empty(). The null
// test also keeps a null pointer away from std::string.
std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

// A backslash anywhere is enough, and so is a drive letter with a colon: "C:SMITH.KVT" is a DOS
// path, "SMITH.KVT" is not. The cast is needed because isalpha is undefined for negative char
// values.
bool is_dos_path(const std::string& s) {
    return s.find('\\') != std::string::npos ||
           (s.size() >= 2 && s[1] == ':' && std::isalpha(static_cast<unsigned char>(s[0])));
}

// The last component of a DOS path.
std::string dos_file_name(const std::string& path) {
    // The colon counts as a separator too, so "C:SMITH.KVT" gives "SMITH.KVT" just as
    // "C:\KVT\DATA\SMITH.KVT" does.
    size_t cut = path.find_last_of("\\:");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

// Whether `name` is a DOS 8.3 name: 1-8 characters, optionally "." and 1-3 more, none of
// them a blank, a dot, a path separator or a character DOS refuses in names.
bool plain_dos_name(const std::string& name) {
    // The cut is at the first dot, so a second one falls into the extension and is refused there:
    // "A.B.C" gives "A" and "B.C".
    const size_t dot = name.find('.');
    const std::string base = name.substr(0, dot);
    const std::string ext = dot == std::string::npos ? "" : name.substr(dot + 1);
    auto ok = [](const std::string& part, size_t most) {
        if (part.size() > most) return false;
        // Read as unsigned, bytes from 128 up are large numbers and pass; as negative chars they
        // would be refused as blanks.
        for (unsigned char c : part)
            if (c <= ' ' || std::strchr("\"*+,./:;<=>?[\\]|", c)) return false;
        return true;
    };
    // ok() accepts an empty part, so that "SMITH" passes without an extension. The last test is
    // what refuses "SMITH." with its bare dot.
    return !base.empty() && ok(base, 8) && ok(ext, 3) && (dot == std::string::npos || !ext.empty());
}

// A sibling folder of `folder` named `name` in any letter case, or empty.
fs::path sibling(const fs::path& folder, const char* name) {
    // Only the folder entries are upper-cased, so `name` must be given in capitals. With the error
    // code, a parent that cannot be listed gives an empty path instead of an exception.
    std::error_code ec;
    const fs::path parent = folder.parent_path();
    for (auto it = fs::directory_iterator(parent, ec); !ec && it != fs::directory_iterator();
         it.increment(ec)) {
        std::string n = it->path().filename().string();
        for (char& c : n) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (n == name && it->is_directory(ec)) return it->path();
    }
    return {};
}

// Entry `k` starts `k` times location_size into the location table. It gets the drive as "C:" and
// the root directory "\"; the lengths 3 and 2 include the closing zeros.
void set_location(uint8_t* block, location_id k, char drive) {
    char* entry =
        reinterpret_cast<char*>(block + block_settings + ls::location + ls::location_size * k);
    const char text[3] = {drive, ':', 0};
    std::memcpy(entry, text, 3);
    std::memcpy(entry + ls::location_dir, "\\", 2);
}

// Without a configuration file the block is built from a default shell_config. The vector is sized
// and zeroed before the builder is given its address.
bool build_block(const std::string& config, std::vector<uint8_t>& block, std::string& error) {
    plat::shell_config cfg;
    if (!config.empty() && !plat::read_config(config, cfg, error)) return false;
    shell::block_options opts;
    block.assign(plat::launcher_block_size, 0);
    return shell::build_launcher_block(cfg, block.data(), opts, error);
}

} // namespace

form_session::~form_session() {
    // load() sets opened_ before it makes the pool, so a report that fails to load after that
    // point is cleaned up here too.
    if (!opened_) return;
    release_pool();
    free_values();
    reset_report_file();
    reset_form();
    reset_editor();
    // load() handed out the address of block_'s bytes. Null replaces it here because block_ is
    // destroyed right after this body.
    plat::set_launcher_block_for_test(nullptr);
    reset_shell_interface();
    plat::reset_dos_files();
    plat::unmap_all_drives();
}

bool form_session::open(const std::string& report, const std::string& config, std::string& error) {
    // Both ways of opening start from a fresh private session with no drives mapped, so nothing
    // from an earlier use shows through.
    plat::reset_private_session();
    plat::reset_dos_files();
    plat::unmap_all_drives();
    // A host path ("/" in it) is a host path also inside a session.
    in_session_ = !env(plat::env_block).empty() && !env(plat::env_config).empty() &&
                  report.find('/') == std::string::npos;
    // Inside a session "SMITH.KVT" is looked up as a DOS name, while "./SMITH.KVT" has a slash and
    // goes to open_on_host().
    return in_session_ ? open_in_session(report, error) : open_on_host(report, config, error);
}

bool form_session::open_in_session(const std::string& report, std::string& error) {
    plat::shell_config cfg;
    if (!plat::read_config(env(plat::env_config), cfg, error)) return false;
    plat::apply_config(cfg);

    // The session's current drive and directories, read from its file: the screen stays ours.
    plat::session_region copy{};
    // A state file that is missing, short or without the expected magic is no error: the drive and
    // directories then stay as they were set before. The file is only read.
    std::ifstream st(env(plat::env_state), std::ios::binary);
    if (st.read(reinterpret_cast<char*>(&copy), sizeof copy) &&
        std::memcmp(copy.magic, "QSHELSE1", 8) == 0) {
        plat::session().current_drive = copy.current_drive;
        std::memcpy(plat::session().cwd, copy.cwd, sizeof copy.cwd);
    }

    std::string block_file = env(plat::env_block);
    // Only the part before a '#' is the file name. Without one, find() answers npos and substr()
    // keeps the whole value.
    block_file = block_file.substr(0, block_file.find('#'));
    std::ifstream in(block_file, std::ios::binary);
    block_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A file that cannot be opened leaves the vector empty and is caught here as well. A longer
    // file passes and is cut to the block's size below.
    if (block_.size() < static_cast<size_t>(plat::launcher_block_size)) {
        error = "cannot read the launcher block " + block_file;
        return false;
    }
    block_.resize(plat::launcher_block_size);

    name_ = dos_file_name(report);
    // A bare name is passed on as an empty path, because load() can look it up only once the block
    // is in place.
    return load(is_dos_path(report) ? report : "", error);
}

bool form_session::open_on_host(const std::string& report, const std::string& config,
                                std::string& error) {
    std::error_code ec;
    // The absolute path gives even a bare file name a parent folder, from which the drives and
    // sibling folders are worked out.
    const fs::path file = fs::absolute(report, ec);
    if (ec || !fs::is_regular_file(file, ec)) {
        error = "no report file " + report;
        return false;
    }
    if (!build_block(config, block_, error)) return false;
    const fs::path folder = file.parent_path();
    const fs::path add = sibling(folder, "ADD");
    const fs::path def = sibling(folder, "DEF");
    // One of the two folders is enough. With /kvt/DATA/SMITH.KVT and /kvt/ADD but no DEF, C: is
    // /kvt, D: /kvt/DATA, E: /kvt/ADD and F: /kvt/DATA. With neither, all four drives are the
    // report's own folder.
    const bool setup = !add.empty() || !def.empty();
    // C: the setup folder (current directory: the custom page's definition), D: the
    // report's folder, E: the addendum files, F: the DEFAULTS report.
    plat::map_drive('C', (setup ? folder.parent_path() : folder).string(), false);
    plat::map_drive('D', folder.string(), false);
    plat::map_drive('E', (add.empty() ? folder : add).string(), false);
    plat::map_drive('F', (def.empty() ? folder : def).string(), false);
    // Drives count from A as 0, so 2 is C.
    plat::session().current_drive = 2;
    set_location(block_.data(), MASPATH, 'C');
    set_location(block_.data(), DATPATH, 'D');
    set_location(block_.data(), ADDPATH, 'E');
    set_location(block_.data(), DEFPATH, 'F');
    name_ = file.filename().string();
    for (char& c : name_) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The report is opened below as D:\NAME, so its name has to fit DOS rules. The message shows
    // the name as it was typed, before the upper-casing.
    if (!plain_dos_name(name_)) {
        error = "a report's file name is a DOS name (up to 8 characters, a dot and up to 3): " +
                file.filename().string();
        return false;
    }
    return load("D:\\" + name_, error);
}

bool form_session::load(std::string dos_path, std::string& error) {
    // The order matters: the marker and identifier go in before the block is handed over, and the
    // check and the path reset follow, since the lookup of a bare name comes next.
    block_[block_marker] = shell_marker_value;
    block_[block_identifier] = program_identifier;
    plat::set_launcher_block_for_test(block_.data());
    reset_shell_interface();
    check_launcher_block(program_identifier);
    reset_paths();
    if (dos_path.empty()) {
        // A bare report name: where the data-entry program looks for it.
        const char* path = companion_path(companion::report, name_.c_str());
        if (!path) {
            error = "the report name " + name_ + " is too long";
            return false;
        }
        dos_path = path;
    }
    reset_number_state();
    reset_form();
    reset_report_file();
    reset_editor();
    // Set before the first allocation, so that the destructor undoes whatever the steps below have
    // made, even when one of them fails.
    opened_ = true;
    if (!create_pool()) {
        error = "out of memory";
        return false;
    }
    // The form's texts, the values and the custom page are set up before the report is read, and
    // its addendum comes last.
    attach_form_texts();
    alloc_values();
    load_custom_form();
    set_report_name(name_.c_str());
    if (read_report(dos_path.c_str()) != 0) {
        error = "cannot read the report " + dos_path;
        return false;
    }
    load_addendum(addendum_of_report, -1, nullptr);
    editor_hooks().draw_text_field = text_field_show;
    return true;
}

uint8_t form_session::screen_attribute() const {
    // Before a successful open there may be no block; 0x1F, white on blue, stands in. Only the
    // background bits matter to the print palette, which turns that background into white paper.
    return block_.empty() ? 0x1F : block_[block_settings + ls::colour_table + colour_background];
}

std::string form_session::host_output(const std::string& name) const {
    if (!in_session_ || !is_dos_path(name)) return name;
    std::string host;
    // A name that cannot be translated is returned unchanged, as is one without a drive or
    // backslash, such as "out.pdf".
    return plat::host_path(name.c_str(), host) == 0 ? host : name;
}

} // namespace pdf
