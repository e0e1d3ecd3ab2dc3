// The APEX II exchange file written from the subject screen, and the form set-up that the
// menu tests share (kept here, apart from the screen layer's headers).
#include "menu/apex_exchange.h"

#include "form/form_tables.h"
#include "form/lookups.h"
#include "form/values.h"
#include "menu/menu_fixture_form.h"
#include "platform/dos_fixture.h"

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <sys/resource.h>

// Checks the exchange file written from the form's values, and defines the helpers through which
// the menu tests allocate, fill and free those values. Setup has to come before any value is set,
// because set_form_value copies into the storage it allocates. Each test fills some fields, writes
// through a DOS path such as C:\OLD.API, and reads the result back as c/OLD.API in the temporary
// tree.
void menu_form_setup() {
    alloc_values();
}

void menu_form_teardown() {
    free_values();
}

void set_form_value(const char* id, const char* value) {
    field_def* f = find_field(id);
    ASSERT_NE(nullptr, f) << id;
    ASSERT_LE(std::strlen(value), static_cast<size_t>(f->width)) << id;
    // strcpy checks no length, so the assertions above must come first. A failed one returns from
    // this helper only; the calling test runs on with the field unchanged.
    std::strcpy(f->value, value);
}

namespace {

struct ExchangeFile : dos_tree {
    void SetUp() override {
        dos_tree::SetUp();
        menu_form_setup();
    }
    void TearDown() override {
        menu_form_teardown();
        dos_tree::TearDown();
    }
};

TEST_F(ExchangeFile, NineLinesOfTheSubjectInApexOrder) {
    set_form_value("A-1-1", "Q-1234");
    set_form_value("A-1-2", "John Smith");
    set_form_value("A-1-3", "First Bank");
    set_form_value("A-1-4", "12 Elm Street");
    set_form_value("A-1-5", "Springfield");
    set_form_value("A-1-6", "IL");
    // The old content is longer than the new, so a writer that did not cut the file would leave a
    // tail and fail the exact comparison below.
    put("c/OLD.API", "an older exchange file that is longer than the new one\r\n");
    EXPECT_TRUE(write_exchange_file("C:\\OLD.API"));
    EXPECT_EQ("Q-1234\r\nJohn Smith\r\n12 Elm Street\r\nSpringfield\r\n\r\nIL\r\n\r\n"
              "First Bank\r\n\r\n",
              get("c/OLD.API"));
}

TEST_F(ExchangeFile, EmptyValuesGiveEmptyLinesAndAMissingFolderNoFile) {
    EXPECT_TRUE(write_exchange_file("C:\\NEW.API"));
    EXPECT_EQ("\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n", get("c/NEW.API"));
    EXPECT_FALSE(write_exchange_file("C:\\NOWHERE\\X.API"));
    EXPECT_FALSE(exists("c/NOWHERE"));
}

TEST_F(ExchangeFile, AFullDiskLeavesNoHalfFile) {
    set_form_value("A-1-2", "John Smith");
    // The fast style forks without starting the test program again, so the child writes into the
    // same temporary tree that the parent inspects afterwards.
    GTEST_FLAG_SET(death_test_style, "fast");
    // The file system takes 10 bytes of the file, then refuses more.
    auto full_disk_write = [] {
        // Passing the size limit raises SIGXFSZ, which by default ends the process; ignored, it
        // lets the write fail with an error the code can handle.
        signal(SIGXFSZ, SIG_IGN);
        // The full file would take 28 bytes: ten for the name and nine line ends of two. The hard
        // limit is lowered too, which an ordinary process cannot undo, so this belongs in the
        // child.
        rlimit limit{10, 10};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::_Exit(write_exchange_file("C:\\FULL.API") ? 41 : 40);
    };
    EXPECT_EXIT(full_disk_write(), ::testing::ExitedWithCode(40), "");
    EXPECT_FALSE(exists("c/FULL.API"));
}

} // namespace
