// Values taken into the form as if typed: the field actions run on the field's own screen,
// the undo copy is the value before, nothing is drawn for a screen not on show, and the
// editor goes back to its place with the page drawn again.
#include "editor/edit_loop.h"
#include "editor/editor_fixture.h"
#include "editor/extracted_values.h"

namespace {

using Extracted = EditorTest;

TEST_F(Extracted, AValueRunsTheFieldsActionsOnItsOwnScreen) {
    set("B-1-4", "200");
    set("B-2-2", "30");
    set("B-2-4", "4");
    show(1); // B-1 on show
    const editor_place kept = keep_editor_place();
    auto before = video_copy();
    // B-1-2 of screen B-1, the screen on show; then B-2-4 of B-2, which is not.
    take_value_as_entered(1, 1, "       1500", true);
    EXPECT_EQ(value("B-1-2"), "       1500");
    EXPECT_EQ(value("B-2-5"), "       1734"); // the cost total followed
    EXPECT_EQ(text(12, 67, 11), "       1500");
    before = video_copy();
    take_value_as_entered(2, 3, "          6", false);
    EXPECT_EQ(value("B-2-5"), "       1736");
    EXPECT_EQ(before, video_copy()); // nothing drawn for B-2
    // An unchanged value computes nothing.
    set("B-2-2", "1030");
    take_value_as_entered(2, 3, "          6", false);
    EXPECT_EQ(value("B-2-5"), "       1736");

    back_to_place(kept, false);
    EXPECT_EQ(editor().page_letter, 'B');
    EXPECT_EQ(editor().screen_number, 0);
    EXPECT_EQ(editor().field, kept.field);
    EXPECT_TRUE(editor().screen_output);
}

TEST_F(Extracted, AValueIsCutToItsFieldsWidth) {
    take_value_as_entered(0, 5, "1234567890", false); // A-1-6: six characters
    EXPECT_EQ(value("A-1-6"), "123456");
}

TEST_F(Extracted, BackToThePlaceDrawsThePageAgainWithItsCurrentField) {
    show(0);
    editor().field = 2;
    std::strcpy(editor().undo_text, "undo");
    const editor_place kept = keep_editor_place();
    take_value_as_entered(1, 0, "Elsewhere", false);
    take_value_as_entered(0, 2, "First National", true);
    clear_screen(11);
    back_to_place(kept, true);
    EXPECT_EQ(editor().page_letter, 'A');
    EXPECT_EQ(editor().field, 2);
    EXPECT_STREQ(editor().undo_text, "undo");
    EXPECT_EQ(edit_loop().field_id, std::string("A-1-3"));
    EXPECT_EQ(text(0, 0, 5), "A-1-3");
    const field_def& f = *find_field("A-1-3");
    EXPECT_EQ(text(f.vrow, f.vcol, 14), "First National");
    EXPECT_EQ(colour(f.lrow, f.lcol), 5); // the current field's label
}

} // namespace
