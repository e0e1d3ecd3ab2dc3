// mkhelp: builds a help file of 4008-byte screen records from a readable text source.
//
//   mkhelp SOURCE OUTPUT
//
// SOURCE is the help text (format: tools/help_source.h and docs/help.md); OUTPUT is written
// whole under a temporary name and then renamed, so a failed run never leaves a half-written
// help file. Errors go to standard error as "SOURCE:LINE: message"; the exit code is then 1.
#include "tools/help_source.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

int fail(const std::string& message) {
    std::fprintf(stderr, "mkhelp: %s\n", message.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) return fail("usage: mkhelp SOURCE OUTPUT");
    const std::string source = argv[1];
    const std::filesystem::path output = argv[2];

    std::ifstream in(source, std::ios::binary);
    if (!in) return fail("cannot read " + source);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};

    std::vector<helpsrc::help_screen> screens;
    std::string error;
    if (!helpsrc::parse_help_source(text, source, screens, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    const std::vector<uint8_t> bytes = helpsrc::help_file_bytes(screens);

    std::filesystem::path temp = output;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) {
            std::error_code ec;
            std::filesystem::remove(temp, ec);
            return fail("cannot write " + temp.string());
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, output, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        return fail("cannot write " + output.string() + ": " + ec.message());
    }
    return 0;
}
