// The fault and crash loops over writing the print data file over one that a killed run left:
// after each run the file holds its old or its new bytes, a write that answered success wrote
// the new ones (the print program prints only then, and warns otherwise), and nothing but the
// new file of an unfinished write lies beside it, which the next write removes.
#include "print/print_data.h"

#include "form/report_fixture.h"
#include "platform/fault_sweep.h"

#include <set>

namespace {

namespace fs = std::filesystem;

struct PrintDataFaults : report_tree {};

TEST_F(PrintDataFaults, WritingTheFileWholeOverAnEarlierOne) {
    empty_all_values();
    // Values enough for the file to take several of the stream's buffers.
    for (int i = 0; i < value_count; ++i) {
        field_def* f = value_field(i);
        std::snprintf(f->value, static_cast<size_t>(f->width) + 1, "value %d of the report", i);
    }
    ASSERT_TRUE(write_print_data_file("C:\\DATA\\R.KVS"));
    const std::string new_bytes = get("c/DATA/R.KVS");
    ASSERT_GT(new_bytes.size(), 1024u);
    const std::string old_bytes = "left by a print run that was killed\r\n";

    sweep::operation op;
    op.name = "print data file";
    op.prepare = [&] {
        for (auto& e : fs::directory_iterator(root / "c/DATA")) fs::remove_all(e.path());
        put("c/DATA/R.KVS", old_bytes);
    };
    op.run = [] {
        bool ok = write_print_data_file("C:\\DATA\\R.KVS");
        return sweep::result{ok, !ok}; // the print program warns when it is false
    };
    op.check = [&](const sweep::outcome& o, const std::string& point) {
        SCOPED_TRACE(point);
        std::string now = exists("c/DATA/R.KVS") ? get("c/DATA/R.KVS") : "(gone)";
        EXPECT_TRUE(now == old_bytes || now == new_bytes) << now.size() << " bytes";
        EXPECT_TRUE(!o.completed || now == new_bytes);
        std::set<std::string> names;
        for (auto& e : fs::directory_iterator(root / "c/DATA"))
            names.insert(e.path().filename().string());
        names.erase("R.KVS");
        if (names.empty()) return;
        EXPECT_EQ(std::set<std::string>{"R.~VS"}, names);
        ASSERT_TRUE(write_print_data_file("C:\\DATA\\R.KVS"));
        EXPECT_FALSE(exists("c/DATA/R.~VS")) << "the next write removes it";
    };
    sweep::fault_loop(op);
    sweep::crash_loop(op);
}

} // namespace
