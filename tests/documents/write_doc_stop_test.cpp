// The stop of write_doc on a document file that is there but cannot be opened: the program
// ends with its message, and the report being edited is saved first, so that its edits since
// the last save are not lost.
#include "documents/document_file.h"

#include "common/memory.h"
#include "form/report_fixture.h"
#include "platform/dos_files.h"

#include <gtest/gtest.h>

namespace {

struct WriteDocStop : report_death {
    void SetUp() override {
        report_death::SetUp();
        empty_all_values();
        folder("c/DOC");
        put("c/DOC/A-1-1.KVD", std::string("\xFF\x01\x00\x00", 4));
        ASSERT_EQ(0, plat::dos_set_attr("C:\\DOC\\A-1-1.KVD", plat::attr_read_only));
    }
    static void write_a_document() {
        const char* strings[] = {"a lender", nullptr};
        write_doc("C:\\DOC\\A-1-1.KVD", strings, 0);
    }
};

TEST_F(WriteDocStop, SavesTheReportBeingEditedBeforeTheProgramEnds) {
    set_value("A-1-1", "EDITED ORDER");
    set_editing_flag(true);
    EXPECT_EXIT(write_a_document(), ::testing::ExitedWithCode(2), "");
    EXPECT_EQ("write_doc - ERROR #5", row(23));
    empty_all_values();
    ASSERT_EQ(1, open_report(report_path.c_str()));
    EXPECT_EQ("EDITED ORDER", value("A-1-1"));

    // Outside the editing (no report in hand) nothing is saved.
    std::filesystem::remove(root / report_host);
    set_editing_flag(false);
    EXPECT_EXIT(write_a_document(), ::testing::ExitedWithCode(2), "");
    EXPECT_FALSE(exists(report_host));
}

} // namespace
