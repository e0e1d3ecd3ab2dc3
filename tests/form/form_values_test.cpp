// The value buffers: one of width + 1 bytes for every field, released at the end, and the
// clearing of a screen (empty values, CALC fields zero as the launcher's zero text says).
#include "common/numbers.h"
#include "common/shell_interface.h"
#include "form/form_tables.h"
#include "form/lookups.h"
#include "form/values.h"
#include "platform/launcher.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

struct FormValues : ::testing::Test {
    std::vector<uint8_t> block = std::vector<uint8_t>(plat::launcher_block_size, 0);
    void SetUp() override {
        block[block_marker] = shell_marker_value;
        block[block_identifier] = program_identifier;
        set_zero_text("0");
        plat::set_launcher_block_for_test(block.data());
        check_launcher_block(program_identifier);
    }
    // Screen text of zero-text entry 0.
    void set_zero_text(const char* text) {
        uint8_t* entry = block.data() + block_settings + ls::zero_texts;
        std::memset(entry, 0, 8);
        std::memcpy(entry, text, std::strlen(text));
    }
    // Fills every value to its full width.
    static void fill_all() {
        for (int i = 0; i < value_count; ++i) {
            field_def* f = value_field(i);
            std::memset(f->value, 'x', static_cast<size_t>(f->width));
            f->value[f->width] = 0;
        }
    }
};

TEST_F(FormValues, EveryFieldGetsAnEmptyBufferOfWidthPlusOne) {
    alloc_values();
    std::vector<char*> first;
    for (int i = 0; i < value_count; ++i) {
        field_def* f = value_field(i);
        ASSERT_NE(nullptr, f->value) << i;
        EXPECT_STREQ("", f->value) << i;
        first.push_back(f->value);
    }
    // The whole width and its NUL fit (the sanitizer stops any write past a buffer).
    fill_all();
    for (int i = 0; i < value_count; ++i)
        EXPECT_EQ(static_cast<size_t>(value_field(i)->width), std::strlen(value_field(i)->value));
    // A second call keeps the buffers and what they hold.
    alloc_values();
    for (int i = 0; i < value_count; ++i) EXPECT_EQ(first[i], value_field(i)->value) << i;
    EXPECT_EQ(std::string(15, 'x'), find_field("A-1-1")->value);

    free_values();
    for (int i = 0; i < value_count; ++i) EXPECT_EQ(nullptr, value_field(i)->value) << i;
    free_values(); // nothing left to release
}

TEST_F(FormValues, ANewReportIsEmptyExceptTheAmountDue) {
    alloc_values();
    fill_all();
    parse_number("+12K", 4); // entry flags of an earlier entry must not shape the zero
    for (int s = 0; s < screen_count; ++s) clear_values(s);
    for (int i = 0; i < value_count; ++i) {
        const field_def* f = value_field(i);
        if (i == value_index("E-1-21"))
            EXPECT_STREQ("      0.00", f->value);
        else
            EXPECT_STREQ("", f->value) << i;
    }
}

TEST_F(FormValues, ClearingOneScreenLeavesTheOthers) {
    set_zero_text("NIL");
    alloc_values();
    fill_all();
    clear_values(6); // the invoice
    for (int i = 0; i < value_count; ++i) {
        const field_def* f = value_field(i);
        if (i == value_index("E-1-21"))
            EXPECT_STREQ("       NIL", f->value);
        else if (i >= 34 && i < 69)
            EXPECT_STREQ("", f->value) << i;
        else
            EXPECT_EQ(static_cast<size_t>(f->width), std::strlen(f->value)) << i;
    }
    clear_values(-1); // no such screen: nothing changes
    clear_values(screen_count);
    EXPECT_EQ(std::string(15, 'x'), find_field("A-1-1")->value);
}

TEST_F(FormValues, ClearingWithoutBuffersDoesNothing) {
    for (int s = 0; s < screen_count; ++s) clear_values(s);
    for (int i = 0; i < value_count; ++i) EXPECT_EQ(nullptr, value_field(i)->value) << i;
}

} // namespace
