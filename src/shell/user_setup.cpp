// The installed qshel's own folders: where the user's configuration and data live, and
// their first making from the demo template.
#include "shell/user_setup.h"

#include "shell/demo.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

namespace shell {

#ifndef KVT_VERSION
// Used when the build passes no version of its own.
#define KVT_VERSION "0.0.0"
#endif
const char kvt_version[] = KVT_VERSION;

namespace fs = std::filesystem;

namespace {

// An XDG variable's folder when it is set to an absolute path, else HOME/`fallback`.
fs::path xdg_folder(const char* variable, const char* fallback) {
    // An empty or relative value counts as not set, as the XDG rules ask.
    const char* v = std::getenv(variable);
    if (v && *v && fs::path(v).is_absolute()) return fs::path(v);
    const char* home = std::getenv("HOME");
    // The empty path is the failure answer that user_folders_from_env tests for.
    if (!home || !*home) return {};
    return fs::path(home) / fallback;
}

// One word of a configuration line: where its text starts and ends in the line.
struct word_span {
    // `begin` and `end` (one past the last character) include the quotes while `text` does not, so
    // replacing that range swaps the word together with its quotes.
    size_t begin;
    size_t end;
    std::string text; // quotes removed
};

// The line end counts as blank because rebase_config passes lines with their newline still
// attached.
bool blank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The words of a line as the configuration reader splits them, up to a comment.
std::vector<word_span> split_words(const std::string& line) {
    std::vector<word_span> words;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && blank(line[i])) ++i;
        // A # starts a comment only where a word could start: "a#b" is one word.
        if (i >= line.size() || line[i] == '#') break;
        word_span w{i, i, ""};
        if (line[i] == '"') {
            size_t close = line.find('"', i + 1);
            // A quote that is never closed runs to the end of the line. `close` is then the line's
            // size, and the min below keeps `end` from going past it.
            if (close == std::string::npos) close = line.size();
            w.text = line.substr(i + 1, close - i - 1);
            w.end = std::min(close + 1, line.size());
        } else {
            size_t e = line.find_first_of(" \t\r\n", i);
            if (e == std::string::npos) e = line.size();
            w.text = line.substr(i, e - i);
            w.end = e;
        }
        i = w.end;
        words.push_back(std::move(w));
    }
    return words;
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Writes a sibling file with ".new" added and renames it over the target, so a failed write never
// leaves a half-written configuration under the real name. An error in making the folder is not
// looked at here; it shows when the file cannot be opened.
bool write_whole(const fs::path& file, const std::string& text, std::string& error) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    fs::path temp = file;
    temp += ".new";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        // Buffered text may fail to reach the disk, so it is flushed before the stream is tested.
        // The inner block then closes the file ahead of the rename.
        out.flush();
        if (!out) {
            fs::remove(temp, ec);
            error = "cannot write " + file.string();
            return false;
        }
    }
    fs::rename(temp, file, ec);
    if (ec) {
        fs::remove(temp, ec);
        error = "cannot write " + file.string() + ": " + ec.message();
        return false;
    }
    return true;
}

} // namespace

// All or nothing: if either folder is unknown both members stay empty, so default_config needs to
// test just one of them.
user_folders user_folders_from_env() {
    user_folders f;
    fs::path config = xdg_folder("XDG_CONFIG_HOME", ".config");
    fs::path data = xdg_folder("XDG_DATA_HOME", ".local/share");
    if (config.empty() || data.empty()) return f;
    f.config_file = config / "kvt" / "qshel.cfg";
    f.data = data / "kvt";
    return f;
}

// For "/usr/bin" this gives "/usr/share/kvt/demo". The ".." is removed by text alone, without
// following symbolic links. The error code form keeps a folder that cannot be read from throwing.
fs::path installed_template(const fs::path& bin_folder) {
    fs::path t = (fs::absolute(bin_folder) / ".." / "share" / "kvt" / "demo").lexically_normal();
    std::error_code ec;
    return fs::is_regular_file(t / "qshel.cfg", ec) ? t : fs::path();
}

// Works line by line and replaces just the path word, so comments, spacing and line ends survive.
// With the base "/data/kvt" the line `drive C: c` becomes `drive C: "/data/kvt/c"`. On failure
// `out` holds only the lines before the bad one.
bool rebase_config(const std::string& text, const fs::path& base, std::string& out,
                   std::string& error) {
    out.clear();
    size_t at = 0;
    while (at < text.size()) {
        size_t nl = text.find('\n', at);
        // The newline stays part of the line; a last line without one is taken to the end of the
        // text.
        const size_t stop = nl == std::string::npos ? text.size() : nl + 1;
        std::string line = text.substr(at, stop - at);
        at = stop;
        std::vector<word_span> w = split_words(line);
        int path_word = -1;
        if (w.size() >= 3 && lower(w[0].text) == "drive") path_word = 2;
        if (w.size() >= 4 && lower(w[0].text) == "device" && lower(w[2].text) == "file")
            path_word = 3;
        // Absolute paths already name their place on the host and stay as written.
        if (path_word >= 0 && fs::path(w[path_word].text).is_relative()) {
            const std::string p = (base / w[path_word].text).lexically_normal().string();
            // Paths are written between double quotes, and split_words ends such a word at the
            // next quote with no way to escape one.
            if (p.find('"') != std::string::npos) {
                error = "the folder " + base.string() + " cannot be named in a configuration";
                return false;
            }
            const word_span& s = w[path_word];
            line.replace(s.begin, s.end - s.begin, "\"" + p + "\"");
        }
        out += line;
    }
    return true;
}

// An existing configuration file is used untouched and leaves `note` empty. The new one is written
// as the last step, so when anything before it fails the file is still missing and the next start
// enters the setup again.
bool default_config(const fs::path& bin_folder, std::string& config, std::string& note,
                    std::string& error) {
    note.clear();
    const fs::path tmpl = installed_template(bin_folder);
    if (tmpl.empty()) {
        config = "qshel.cfg";
        return true;
    }
    const user_folders f = user_folders_from_env();
    if (f.config_file.empty()) {
        error = "HOME is not set: give --config FILE";
        return false;
    }
    config = f.config_file.string();
    std::error_code ec;
    if (fs::exists(f.config_file, ec)) return true;

    // Remembered before the copy, because afterwards the folder has files in either case and
    // `note` must tell the two apart.
    const bool had_data = fs::is_directory(f.data, ec) && !fs::is_empty(f.data, ec);
    if (!had_data) {
        if (!make_demo(tmpl, f.data, bin_folder, error)) return false;
        fs::remove(f.data / "qshel.cfg", ec); // the one configuration is the user's own
    }
    std::ifstream in(tmpl / "qshel.cfg", std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string rebased;
    // A file that did not open has its fail bit set without end of file, which tells it from one
    // read to its end.
    if (!in.good() && !in.eof()) {
        error = "cannot read " + (tmpl / "qshel.cfg").string();
        return false;
    }
    // The base is the user's data folder, not the template, so relative drives point to the copied
    // files.
    if (!rebase_config(text, f.data, rebased, error)) return false;
    if (!write_whole(f.config_file, rebased, error)) return false;
    note = had_data ? "made the configuration " + config + " for the data in " + f.data.string()
                    : "made a new KVT setup: data in " + f.data.string() + ", configuration in " +
                          config;
    return true;
}

} // namespace shell
