// Fuzz target: any bytes as a queue file processed in both passes. Taken apart here on its
// own into the lines the processing reads (at most 98 bytes, a line feed ending one sooner),
// the file must come out with the same bytes except the top bit of each line's first byte,
// which is clear; the names printed must be the lines without a done mark, in order, each
// without its line end.
#include "fuzz_support.h"

#include "print/queue_file.h"

#include <fstream>
#include <iterator>

namespace {

std::vector<std::string>& printed() {
    static std::vector<std::string> v;
    return v;
}

void record(const char* name, bool first) {
    fuzz::require(first == printed().empty(), "the first report printed is told so");
    printed().emplace_back(name);
}

// The lines as a reader of at most `queue_line_max` bytes a time finds them: their starts.
std::vector<size_t> line_starts(const std::string& bytes) {
    std::vector<size_t> starts;
    for (size_t at = 0; at < bytes.size();) {
        starts.push_back(at);
        size_t end = at;
        while (end < bytes.size() && end - at < static_cast<size_t>(queue_line_max))
            if (bytes[end++] == '\n') break;
        at = end;
    }
    return starts;
}

// The name a pending line gives: up to its line end (a NUL cuts it), less a CR before that.
std::string name_of(const std::string& bytes, size_t at) {
    std::string line;
    for (size_t i = at; i < bytes.size() && line.size() < static_cast<size_t>(queue_line_max);) {
        const char c = bytes[i++];
        line += c;
        if (c == '\n') break;
    }
    line = line.substr(0, std::strlen(line.c_str()));
    if (!line.empty() && line.back() == '\n') line.pop_back();
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::set_up();
    fuzz::write_file("DATA/R.Q", data, size);
    const std::string before(reinterpret_cast<const char*>(data), size);
    printed().clear();
    process_queue_file("C:\\DATA\\R.Q", record);

    std::ifstream in(fuzz_drive::the_drive().root / "DATA/R.Q", std::ios::binary);
    const std::string after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string expected = before;
    std::vector<std::string> names;
    for (size_t at : line_starts(before)) {
        const auto lead = static_cast<unsigned char>(before[at]);
        expected[at] = static_cast<char>(lead & 0x7F);
        if (!(lead & 0x80) && lead != '\n') names.push_back(name_of(before, at));
    }
    fuzz::require(after == expected, "only the done marks change, and all are clear");
    fuzz::require(printed() == names, "every pending line is printed, once, in order");
    fuzz::tidy_up();
    return 0;
}
