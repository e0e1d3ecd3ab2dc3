// The fault and crash loops over the APEX II exchange file written over an earlier one: after
// each run the file holds its old or its new bytes, a write that answered success wrote the
// new ones, and nothing but the new file of an unfinished write lies beside it (the next
// write removes it). As before APEX II starts either way; the answer says whether it was
// written.
#include "menu/apex_exchange.h"
#include "menu/menu_fixture_form.h"
#include "platform/dos_fixture.h"
#include "platform/fault_sweep.h"

#include <set>

namespace {

namespace fs = std::filesystem;

struct ExchangeFaults : dos_tree {
    void SetUp() override {
        dos_tree::SetUp();
        menu_form_setup();
    }
    void TearDown() override {
        menu_form_teardown();
        dos_tree::TearDown();
    }
};

TEST_F(ExchangeFaults, WritingOverAnEarlierExchangeFile) {
    const std::string old_bytes = "Q-1\r\nOld Name\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n";
    set_form_value("A-1-1", "Q-1234");
    set_form_value("A-1-2", "John Smith");
    set_form_value("A-1-3", "First Bank");
    set_form_value("A-1-4", "12 Elm Street");
    set_form_value("A-1-5", "Springfield");
    set_form_value("A-1-6", "IL");
    const std::string new_bytes = "Q-1234\r\nJohn Smith\r\n12 Elm Street\r\nSpringfield\r\n\r\n"
                                  "IL\r\n\r\nFirst Bank\r\n\r\n";
    sweep::operation op;
    op.name = "APEX exchange file";
    op.prepare = [&] {
        for (auto& e : fs::directory_iterator(root / "c")) fs::remove_all(e.path());
        put("c/SMITH.API", old_bytes);
    };
    op.run = [] { return sweep::result{write_exchange_file("C:\\SMITH.API"), false}; };
    op.check = [&](const sweep::outcome& o, const std::string& point) {
        SCOPED_TRACE(point);
        std::string now = exists("c/SMITH.API") ? get("c/SMITH.API") : "(gone)";
        EXPECT_TRUE(now == old_bytes || now == new_bytes) << now;
        EXPECT_TRUE(!o.completed || now == new_bytes);
        std::set<std::string> names;
        for (auto& e : fs::directory_iterator(root / "c"))
            names.insert(e.path().filename().string());
        names.erase("SMITH.API");
        if (names.empty()) return;
        EXPECT_EQ(std::set<std::string>{"SMITH.~PI"}, names);
        ASSERT_TRUE(write_exchange_file("C:\\SMITH.API"));
        EXPECT_FALSE(exists("c/SMITH.~PI")) << "the next write removes it";
    };
    sweep::fault_loop(op);
    sweep::crash_loop(op);
}

} // namespace
