// The release-version text of the form, read from the form's map-information file
// ("KVT_MAP.FMI" in the current directory) and shown on the form-information screen.
#pragma once

inline constexpr int release_version_size = 16; // 15 characters and the NUL

struct release_version_state {
    char text[release_version_size] = "1.63.??";
};

release_version_state& release_version_store();
// The release-version text.
const char* release_version();
// Tests: the initial text again.
void reset_release_version();

// Reads the map-information file: past its first Ctrl-Z, a "1", then 8 lines; the eighth,
// without trailing blanks, becomes the release version (at most 15 characters) when it is not
// empty. A missing file, another byte than "1", or a file that ends before the eighth line
// leave the text as it was.
void read_release_version();
