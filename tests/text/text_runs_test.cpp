// SCREEN_CONVERT: the run tables of the form's layouts, the capacity and the overflow limit,
// and the layout that needs too many continuation entries.
#include "text_fixture.h"

#include <string>
#include <vector>

namespace {

struct run_case {
    const char* field;
    int capacity;
    int limit;
    // Runs in screen order as (row, column, length).
    std::vector<std::vector<int>> runs;
};

using TextRuns = TextFixture;

TEST_F(TextRuns, FormLayoutsBecomeRunsInScreenOrder) {
    const run_case cases[] = {
        // first line shown whole on one row: no run A in entry 0
        {"C-2-6", 199, 65, {{14, 21, 39}, {15, 20, 40}, {16, 20, 40}, {17, 20, 40}, {18, 20, 40}}},
        // 80 characters shown as two rows of 40
        {"C-1-3", 160, 65, {{8, 20, 40}, {9, 20, 40}, {10, 20, 40}, {11, 20, 40}}},
        // the last continuation row takes what is left of the capacity
        {"B-1-1", 165, 73, {{8, 17, 51}, {9, 11, 57}, {10, 11, 57}}},
        {"B-2-3", 148, 73, {{13, 34, 34}, {14, 11, 57}, {15, 11, 57}}},
        {"D-1-5", 80, 65, {{16, 20, 40}, {17, 20, 40}}},
        // a one-line field: one run B, no limit of its own
        {"A-1-2", 33, 77, {{10, 27, 33}}},
    };
    for (const run_case& c : cases) {
        SCOPED_TRACE(c.field);
        SCREEN_CONVERT(layout_of(c.field));
        std::vector<std::vector<int>> runs;
        for (int r = first_run(); r != no_run; r = next_run(r))
            runs.push_back({run_row(r), run_col(r), run_length(r)});
        EXPECT_EQ(runs, c.runs);
        EXPECT_EQ(text_editor().capacity, c.capacity);
        EXPECT_EQ(text_editor().limit_col, c.limit);
        // The entry after the last is the end entry.
        const run_entry& end = text_editor().runs[text_editor().entries];
        EXPECT_EQ(end.a_len + end.b_len, 0);
        EXPECT_EQ(text_editor().entry, 0);
    }
}

TEST_F(TextRuns, AddendumLineIsOneRowOf78) {
    SCREEN_CONVERT(layout_def{78, 17, 1, 78, 78, 15, 1, 78, 78});
    EXPECT_EQ(first_run(), 1); // run B of entry 0
    EXPECT_EQ(next_run(first_run()), no_run);
    EXPECT_EQ(run_row(1), 17);
    EXPECT_EQ(run_col(1), 1);
    EXPECT_EQ(run_length(1), 78);
}

using TextRunsFatal = TextFatalFixture;

TEST_F(TextRunsFatal, TenContinuationEntriesFitAndElevenDoNot) {
    // Entry 0 holds 40; ten continuation entries of two rows of 4 hold 80 more.
    layout_def fits{120, 2, 20, 40, 40, 3, 20, 4, 4};
    SCREEN_CONVERT(fits);
    EXPECT_EQ(text_editor().entries, 11);
    EXPECT_EQ(run_row(2 * 10 + 1), 22); // the last continuation's run B
    layout_def too_large = fits;
    too_large.total = 121;
    EXPECT_EXIT(SCREEN_CONVERT(too_large), ::testing::ExitedWithCode(exit_internal), "");
    EXPECT_EQ(message_line(), "SCREEN_CONVERT: Text field too large");
    // A layout whose continuation rows hold nothing can never reach its capacity.
    layout_def no_rows{41, 2, 20, 40, 40, 3, 20, 0, 0};
    EXPECT_EXIT(SCREEN_CONVERT(no_rows), ::testing::ExitedWithCode(exit_internal), "");
}

} // namespace
