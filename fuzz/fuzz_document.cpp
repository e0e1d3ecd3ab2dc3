// Fuzz target: any bytes as a document file (the scrap file has the same form): every
// document is read; an append must read back under the number it was given, a replace of
// the first document likewise, leaving every other document as it read before; renumbering
// must keep exactly the documents that hold text, in their order (or leave a file of more
// such documents than a file may hold as it was).
#include "entry_support.h"

#include <optional>

namespace {

constexpr char path[] = "C:\\DOC\\C-1-3.KVD";
using doc = std::vector<std::string>;

// Document n as read back; nothing when it does not read.
std::optional<doc> read(int n) {
    char** r = read_doc(path, n);
    if (!r) return std::nullopt;
    doc d;
    for (char** p = r; *p; ++p) d.emplace_back(*p);
    free_doc(r);
    return d;
}

// Every document the header counts (at most `limit`), up to the first that does not read
// (the file ends there: none after it reads either).
std::vector<std::optional<doc>> all(int limit = max_docs) {
    std::vector<std::optional<doc>> v;
    int count = count_docs(path);
    for (int n = 1; n <= count && n <= limit; ++n) {
        v.push_back(read(n));
        if (!v.back()) break;
    }
    return v;
}

bool has_text(const doc& d) {
    for (const auto& s : d)
        if (!s.empty()) return true;
    return false;
}

int write(const doc& d, int n) {
    std::vector<const char*> p;
    for (const auto& s : d) p.push_back(s.c_str());
    p.push_back(nullptr);
    return write_doc(path, p.data(), n);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    entry::set_up();
    entry::write_file("DOC/C-1-3.KVD", data, size);
    const std::vector<std::optional<doc>> before = all();

    const doc added{"ROUND", "", "TRIP"};
    int at = write(added, 0);
    if (at >= 0) {
        entry::require(read(at + 1) == added, "an appended document reads back");
        for (int n = 1; n <= at && static_cast<size_t>(n) <= before.size(); ++n)
            if (before[static_cast<size_t>(n - 1)])
                entry::require(read(n) == before[static_cast<size_t>(n - 1)],
                               "an append leaves the documents before it");
    }
    const std::vector<std::optional<doc>> after_append = all();
    if (!after_append.empty() && after_append[0]) {
        const doc replaced{"FIRST"};
        entry::require(write(replaced, 1) == 0, "the first document is replaced");
        entry::require(read(1) == replaced, "a replaced document reads back");
        std::vector<std::optional<doc>> now = all();
        for (size_t i = 1; i < after_append.size() && i < now.size(); ++i)
            entry::require(now[i] == after_append[i], "a replace leaves the other documents");
    }

    std::vector<std::optional<doc>> kept;
    for (const auto& d : all(65535))
        if (d && has_text(*d)) kept.push_back(d);
    const std::vector<std::optional<doc>> unchanged = all();
    renumber_docs(path);
    // More documents with text than a file may hold cannot be renumbered into one: the file
    // is left as it was.
    if (kept.size() > static_cast<size_t>(max_docs))
        entry::require(all() == unchanged, "a file that cannot be renumbered stays");
    else
        entry::require(all() == kept, "renumbering keeps the documents with text, in order");
    entry::tidy_up();
    return 0;
}
