// qshel's command line: options first, the rest is the DOS command line.
#include "shell/qshel.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Puts a program name in front, because parse_options gets its arguments as main does, with the
// first entry not an option. The list is taken by value, so the caller's own stays unchanged.
bool parse(std::vector<const char*> args, shell::qshel_options& o, std::string& error) {
    args.insert(args.begin(), "qshel");
    return shell::parse_options(static_cast<int>(args.size()), args.data(), o, error);
}

TEST(Options, OptionsThenCommandLine) {
    shell::qshel_options o;
    std::string error;
    ASSERT_TRUE(parse({"--config", "a.cfg", "--keys", "k.txt", "--snapshots", "out",
                       "C:\\KVT\\KVT.EXE", "SMITH.KVT", "--not-an-option"},
                      o, error))
        << error;
    EXPECT_EQ("a.cfg", o.config);
    EXPECT_EQ("k.txt", o.keys);
    EXPECT_EQ("out", o.snapshots);
    // The first word that is no option starts the command, and the rest is joined to it with
    // single spaces, dashes included.
    EXPECT_EQ("C:\\KVT\\KVT.EXE SMITH.KVT --not-an-option", o.command);

    // The same o still holds the first command, so the empty command below also shows that a new
    // parse drops it.
    ASSERT_TRUE(parse({"--demo", "/tmp/d", "--demo-source", "/src/demo"}, o, error)) << error;
    EXPECT_EQ("/tmp/d", o.demo);
    EXPECT_EQ("/src/demo", o.demo_source);
    EXPECT_TRUE(o.command.empty());

    // A lone -- ends the options and is itself left out, so a program name may begin with dashes.
    ASSERT_TRUE(parse({"--", "--odd.exe"}, o, error)) << error;
    EXPECT_EQ("--odd.exe", o.command);
}

TEST(Options, Errors) {
    struct bad {
        std::vector<const char*> args;
        const char* what;
    };
    const bad cases[] = {
        {{"--keys", "k.txt"}, "go together"},
        {{"--snapshots", "out"}, "go together"},
        {{"--config"}, "--config wants a value"},
        {{"--colour"}, "unknown option --colour"},
        {{"--demo", "d", "KVT.EXE"}, "--demo runs no command"},
    };
    for (const auto& c : cases) {
        shell::qshel_options o;
        std::string error;
        EXPECT_FALSE(parse(c.args, o, error)) << c.what;
        // Each text is only a part of the message.
        EXPECT_NE(std::string::npos, error.find(c.what)) << error;
    }
}

} // namespace
