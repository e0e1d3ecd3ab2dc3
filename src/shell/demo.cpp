// Sets up a demo folder: copies the bundled tree, links the programs of this build and adds
// the help file and the demo reports it built.
#include "shell/demo.h"

#include "shell/user_setup.h"

#include <cstdlib>

namespace shell {

namespace fs = std::filesystem;

// Picks the source in a fixed order and returns the first match. Only the two automatic places are
// probed here; a folder from the option or the environment goes back unchecked, and make_demo
// tests it for qshel.cfg.
fs::path demo_source(const std::string& option, const std::string& exe_folder) {
    if (!option.empty()) return option;
    if (const char* env = std::getenv(env_demo_source); env && *env) return env;
    // Works on the text of the path alone: /w/build/bin becomes /w/demo.
    fs::path tree = (fs::path(exe_folder) / ".." / ".." / "demo").lexically_normal();
    std::error_code ec;
    if (fs::is_regular_file(tree / "qshel.cfg", ec)) return tree;
    fs::path installed = installed_template(exe_folder);
    // With neither place usable the tree path is still returned, so that make_demo's error can
    // name a folder.
    return installed.empty() ? tree : installed;
}

// Nothing is rolled back on failure: what was copied stays in dest, and a second run then refuses
// it as not empty.
bool make_demo(const fs::path& source, const fs::path& dest, const fs::path& bin_folder,
               std::string& error) {
    std::error_code ec;
    if (!fs::is_regular_file(source / "qshel.cfg", ec)) {
        error = "no demo setup in " + source.string() + " (give --demo-source DIR or set " +
                env_demo_source + ")";
        return false;
    }
    if (fs::exists(dest, ec)) {
        if (!fs::is_directory(dest, ec)) {
            error = dest.string() + " exists and is not a folder";
            return false;
        }
        if (!fs::is_empty(dest, ec)) {
            error = dest.string() + " exists and is not empty";
            return false;
        }
    }
    fs::create_directories(dest, ec);
    if (ec) {
        error = "cannot create " + dest.string() + ": " + ec.message();
        return false;
    }
    for (auto it = fs::recursive_directory_iterator(source, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        fs::path to = dest / fs::relative(it->path(), source);
        // Depth 0 limits the skip to the top level; a folder named data further down is copied.
        if (it.depth() == 0 && (it->path().filename() == demo_help_source ||
                                it->path().filename() == demo_data_source)) {
            it.disable_recursion_pending(); // sources of built files, not part of the setup
            continue;
        }
        if (it->is_directory())
            fs::create_directories(to, ec);
        else if (it->path().filename() != ".keep")
            fs::copy(it->path(), to, fs::copy_options::copy_symlinks, ec);
        // Leave before increment(ec) runs, which would overwrite the error of this copy.
        if (ec) break;
    }
    if (ec) {
        error = "cannot copy " + source.string() + " to " + dest.string() + ": " + ec.message();
        return false;
    }
    const char* const links[][2] = {
        {"KVT.EXE", "KVT"}, {"PKVT.EXE", "pKVT"}, {"KVTPDF.EXE", "kvtpdf"}};
    for (const auto& l : links) {
        fs::path link = dest / "C" / "KVT" / l[0];
        // create_symlink fails on an existing name, so an entry that came with the tree goes
        // first. The target is absolute because a relative one would be resolved from the link's
        // own folder.
        fs::remove(link, ec);
        fs::create_symlink(fs::absolute(bin_folder) / l[1], link, ec);
        if (ec) {
            error = "cannot link " + link.string() + ": " + ec.message();
            return false;
        }
    }
    // The help file and the demo reports are built from their sources into bin/../demo/
    // rather than kept in the tree.
    const fs::path built = (fs::absolute(bin_folder) / ".." / "demo").lexically_normal();
    for (const char* name : built_demo_files) {
        fs::path from = built / name;
        // A file the build did not make is skipped without an error.
        if (!fs::is_regular_file(from, ec)) continue;
        fs::path to = dest / "C" / "KVT" / name;
        // The tree may lack DEF, DATA or ADD. A failure here shows up in copy_file, which sets ec
        // again.
        fs::create_directories(to.parent_path(), ec);
        fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
        if (ec) {
            error = "cannot copy " + from.string() + ": " + ec.message();
            return false;
        }
    }
    return true;
}

} // namespace shell
