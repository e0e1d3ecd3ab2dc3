// Fuzz target: any bytes as a report's addendum file (and, for one input in three, as the
// DEFAULTS report's too) loaded into the line pool; what was loaded is saved and loaded again
// and must give every section the same lines.
#include "entry_support.h"

#include "form/addendum_file.h"

namespace {

// The texts of every section's lines, in list order, as the editor would see them.
std::vector<std::vector<std::string>> sections_now() {
    std::vector<std::vector<std::string>> out(section_count);
    for (int j = 0; j < section_count && section_table[j].name[0]; ++j) {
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
        std::filesystem::remove(entry::the_world().root / "DEF/DEFAULTS.KVA", ec);
    load_addendum(addendum_of_report, -1, nullptr);
    const auto loaded = sections_now();
    entry::require(save_addendum() == 0, "the addendum loaded is saved");
    entry::fresh_report();
    load_addendum(addendum_of_report, -1, nullptr);
    entry::require(sections_now() == loaded, "the addendum saved loads back the same lines");
    entry::tidy_up();
    return 0;
}
