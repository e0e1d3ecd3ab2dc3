// Fuzz target: any bytes as a report file through the reader (with its version conversion);
// a report that reads back is written again and must read back the same: every value, the
// kept text and word, a checksum that matches.
#include "entry_support.h"

#include "form/lookups.h"
#include "form/report_header.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    entry::set_up();
    entry::write_file("DATA/R.KVT", data, size);
    if (read_report("C:\\DATA\\R.KVT") == 0) {
        std::vector<std::string> values;
        for (int i = 0; i < value_count; ++i) values.emplace_back(value_field(i)->value);
        const report_header kept = report().kept;
        entry::require(save_report("C:\\DATA\\R2.KVT") == 0, "a report read is written");
        entry::require(read_report("C:\\DATA\\R2.KVT") == 0, "a report written reads back");
        for (int i = 0; i < value_count; ++i)
            entry::require(values[static_cast<size_t>(i)] == value_field(i)->value,
                           "every value reads back as it was");
        entry::require(report().checksum % 255 == report().kept.bytes[rh::checksum],
                       "the checksum written matches");
        entry::require(std::memcmp(kept.bytes + rh::kept_text, report().kept.bytes + rh::kept_text,
                                   rh::checksum - rh::kept_text) == 0,
                       "the kept text and word are written back");
        entry::require(report().kept.bytes[rh::version] == report_version, "written as version 5");
    }
    entry::tidy_up();
    return 0;
}
