// Fuzz target: any bytes as a report's addendum file (and, for one input in three, as the
// DEFAULTS report's too) loaded into the line pool; what was loaded is saved and loaded again
// and must give every section that holds text the same lines. (A section with no text line,
// only rulers or default text, is stored as empty and taken from the defaults again.)
#include "entry_support.h"

#include "form/addendum_file.h"

namespace {

// The texts of every section's lines, in list order, as the editor would see them; nothing
// for a section without a text line.
std::vector<std::vector<std::string>> sections_now() {
    std::vector<std::vector<std::string>> out(section_count);
    for (int j = 0; j < section_count && section_table[j].name[0]; ++j) {
        const line_record* first = pool_line(first_text_line(j, false));
        if (!first || (!first->text[0] && first->next == no_line)) continue;
        int16_t c = pool().head[j];
        for (int steps = 0; pool_line(c) && steps < pool_lines; ++steps) {
            out[static_cast<size_t>(j)].emplace_back(pool_line(c)->text);
            c = pool_line(c)->next;
        }
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    entry::set_up();
    entry::write_file("ADD/R.KVA", data, size);
    std::error_code ec;
    if (size % 3 == 0)
        entry::write_file("DEF/DEFAULTS.KVA", data, size);
    else
        std::filesystem::remove(fuzz_drive::the_drive().root / "DEF/DEFAULTS.KVA", ec);
    load_addendum(addendum_of_report, -1, nullptr);
    const auto loaded = sections_now();
    entry::require(save_addendum() == 0, "the addendum loaded is saved");
    entry::fresh_report();
    load_addendum(addendum_of_report, -1, nullptr);
    const auto again = sections_now();
    if (again != loaded) {
        for (size_t j = 0; j < loaded.size(); ++j)
            for (size_t k = 0; k < loaded[j].size() || k < again[j].size(); ++k)
                std::fprintf(stderr, "section %zu line %zu: [%s] then [%s]\n", j, k,
                             k < loaded[j].size() ? loaded[j][k].c_str() : "-",
                             k < again[j].size() ? again[j][k].c_str() : "-");
    }
    entry::require(again == loaded, "the addendum saved loads back the same lines");
    entry::tidy_up();
    return 0;
}
