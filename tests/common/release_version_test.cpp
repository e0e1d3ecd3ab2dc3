// The release version read from the map-information file in the current directory: its
// place after the Ctrl-Z and the "1", the eighth line trimmed and cut, and the files that
// leave the initial text.
#include "common/release_version.h"

#include "paths_fixture.h"

#include <string>

namespace {

const std::string head = std::string("\x01\x02page map\x00\xff", 12) + "\x1a";

std::string lines(const std::string& eighth, const std::string& fifth = "5") {
    return "1\r\n2\r\n3\r\n4\r\n" + fifth + "\r\n6\r\n7\r\n" + eighth;
}

using ReleaseVersion = paths_tree;

TEST_F(ReleaseVersion, MissingFileKeepsTheInitialText) {
    read_release_version();
    EXPECT_STREQ("1.63.??", release_version());
}

TEST_F(ReleaseVersion, EighthLineAfterTheMarker) {
    struct row {
        std::string file;
        const char* expected;
    };
    const row rows[] = {
        {head + "1" + lines("2.05.17 \t\r\n"), "2.05.17"},
        {head + "1" + lines("2.05.17"), "2.05.17"}, // last line without its end
        {head + "1" + lines("1234567890ABCDEFGH\r\n"), "1234567890ABCDE"},
        {head + "1" + lines(" \t\r\n"), "1.63.??"},     // blank: kept
        {head + "2" + lines("2.05.17\r\n"), "1.63.??"}, // no "1" after the Ctrl-Z
        {"no marker at all " + lines("2.05.17\r\n"), "1.63.??"},
        {head + "1" + "1\r\n2\r\n3\r\n", "1.63.??"}, // ends before the eighth line
        // The fifth line is read 244 bytes at a time, CR LF included: its rest counts as the sixth.
        {head + "1" + lines("8\r\n", std::string(244, 'x') + "yy"), "7"},
        {head + "1" + lines("8\r\n", std::string(242, 'x')), "8"}, // with CR LF: 244
    };
    for (const row& r : rows) {
        reset_release_version();
        put("c/KVT_MAP.FMI", r.file);
        read_release_version();
        EXPECT_STREQ(r.expected, release_version()) << r.file;
    }
}

TEST_F(ReleaseVersion, NameComesFromTheFormCode) {
    std::memcpy(settings() + ls::form_code, "AB\0", 3);
    put("c/KVT_MAP.FMI", head + "1" + lines("2.0\r\n"));
    read_release_version();
    EXPECT_STREQ("1.63.??", release_version());
    put("c/AB_MAP.FMI", head + "1" + lines("3.0\r\n"));
    read_release_version();
    EXPECT_STREQ("3.0", release_version());
}

} // namespace
