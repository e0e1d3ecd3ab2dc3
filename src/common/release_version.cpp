// The release-version text and its reading from the form's map-information file.
#include "common/release_version.h"

#include "common/paths.h"
#include "common/text.h"
#include "platform/dos_files.h"

#include <cstring>

namespace {

constexpr int ctrl_z = 26;
constexpr int line_size = 255;       // 254 characters and the NUL
constexpr int fifth_line_size = 245; // 244 characters and the NUL

} // namespace

release_version_state& release_version_store() {
    static release_version_state s;
    return s;
}

const char* release_version() {
    return release_version_store().text;
}

void reset_release_version() {
    release_version_store() = release_version_state{};
}

void read_release_version() {
    char name[path_buffer_size];
    if (!companion_name(companion::map_info, "", name, sizeof name)) return;
    plat::dos_stream* f = plat::dos_fopen(name, "rb");
    if (!f) return;
    int c;
    // A file without a Ctrl-Z ends this loop at -1 instead of running on.
    do c = plat::dos_fgetc(f);
    while (c != ctrl_z && c != -1);
    if (plat::dos_fgetc(f) == '1') {
        char line[line_size];
        bool complete = true;
        for (int i = 1; i <= 8 && complete; ++i)
            complete = plat::dos_fgets(line, i == 5 ? fifth_line_size : line_size, f) != nullptr;
        if (complete) {
            // Trimmed before the test, so an eighth line of blanks counts as empty and the earlier
            // text stays.
            trim_right(line);
            if (line[0]) copy_far_text(release_version_store().text, release_version_size, line);
        }
    }
    plat::dos_fclose(f);
}
