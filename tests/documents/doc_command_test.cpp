// The F6 command language in TEXT fields: inserting documents by number, saving a field or
// its group, the feedback in the field's text, the states that end a command, the number
// list's limits, scraps by number and from the list, and the claims on the files.
#include "store_fixture.h"

#include "documents/field_groups.h"
#include "documents/number_list.h"
#include "platform/session.h"

namespace {

using namespace store;

constexpr const char* lender = "A-1-3"; // 29 characters

struct command_test : store_test {};

TEST_F(command_test, f6_numbers_enter_fills_the_field_with_the_documents_in_order) {
    put_docs("A-1-3.KVD",
             {{"First Bank"}, {"two"}, {"Third National"}, {"four"}, {"Fifth Savings and Loan"}});
    // The hook runs before each key is read and overwrites this string, so what stays is the text
    // as it stood when Enter was about to be read.
    std::string shown;
    // Before Enter the field shows the command: "~" for F6 and the digits typed.
    keys.before_read = [&] { shown = text_editor().line; };
    std::vector<uint16_t> k{key_f6};
    for (uint16_t c : typed("3,5")) k.push_back(c);
    k.push_back(key_enter);
    // A command that fills the field hands back key_f6 instead of the Enter that completed it. The
    // Enter that moves the form on is queued in the pushback instead. "Third National", a space
    // and the first 14 characters of document 5 make 14 + 1 + 14 = 29, so the cut leaves a space
    // at the end.
    EXPECT_EQ(edit(lender, k), key_f6);
    EXPECT_EQ(shown, "~3,5");
    // Document 3, a space and document 5, cut to the field's 29 characters.
    EXPECT_EQ(value(lender), "Third National Fifth Savings ");
    EXPECT_EQ(text_editor().doc_command, 0);
    // The pushback's top is the index of its last key: 0 means one key waits, -1 none.
    EXPECT_EQ(row_text(24, 50, 22), std::string(22, ' ')); // the status is cleared
    // One Enter takes the form editor past the filled field.
    EXPECT_EQ(pushback().top, 0);
    EXPECT_EQ(pushback().key[0], key_enter);
}

TEST_F(command_test, missing_documents_in_the_list_are_skipped) {
    put_docs("A-1-3.KVD", {{"one"}, deleted, {"three"}});
    set(lender, "old text");
    std::vector<uint16_t> k{key_f6};
    for (uint16_t c : typed("9,2,3")) k.push_back(c);
    k.push_back(key_enter);
    // The old text is replaced, and no space stands in front of "three": the separator goes
    // between documents actually placed, not between the numbers typed.
    edit(lender, k);
    // 9 is not there, 2 is a deleted one (empty strings): 3 is the first document placed.
    EXPECT_EQ(value(lender), "three");
}

TEST_F(command_test, f6_f6_number_enter_appends_beyond_the_count_and_shows_the_number) {
    put_docs("A-1-3.KVD", {{"a"}, {"b"}, {"c"}});
    set(lender, "Lender Four");
    // The file holds three documents, so 7 names none of them. The text is appended as number 4,
    // and the feedback shows the number given, not the one typed.
    edit(lender, {key_f6, key_f6, '7', key_enter});
    EXPECT_EQ(all("A-1-3.KVD"), (std::vector<doc>{{"a"}, {"b"}, {"c"}, {"Lender Four"}}));
    EXPECT_EQ(row_text(24, 50, 16), "<Doc saved as 4>");
    EXPECT_EQ(colour(24, 50), 6);
    EXPECT_EQ(value(lender), "Lender Four"); // the feedback went again
    // A save queues no Enter, so the form stays on this field, while filling a field moves on.
    EXPECT_EQ(pushback().top, -1);
}

TEST_F(command_test, a_save_replaces_the_number_typed_or_adds_a_new_document) {
    put_docs("A-1-3.KVD", {{"a"}, {"b"}, {"c"}});
    // The file is not reset between rows: each expected list contains what the rows above it
    // wrote, so rows cannot be reordered or removed on their own. An existing number replaces that
    // document; no number, a third F6 in place of Enter, and 0 each add a new one at the end.
    struct row {
        std::vector<uint16_t> keys;
        std::vector<doc> after;
    } rows[] = {
        {{key_f6, key_f6, '2', key_enter}, {{"a"}, {"new"}, {"c"}}},
        {{key_f6, key_f6, key_enter}, {{"a"}, {"new"}, {"c"}, {"new"}}},
        {{key_f6, key_f6, key_f6}, {{"a"}, {"new"}, {"c"}, {"new"}, {"new"}}},
        {{key_f6, key_f6, '0', key_enter}, {{"a"}, {"new"}, {"c"}, {"new"}, {"new"}, {"new"}}},
    };
    for (const row& r : rows) {
        set(lender, "new");
        edit(lender, r.keys);
        EXPECT_EQ(all("A-1-3.KVD"), r.after);
    }
}

TEST_F(command_test, the_client_block_is_saved_and_applied_as_a_group_of_six) {
    const char* ids[] = {"F-1-2", "F-1-3", "F-1-4", "F-1-5", "F-1-6", "F-1-7", "F-1-8"};
    const char* texts[] = {"Attn: Bob",   "Acme Bank", "1 Main St", "Suite 2",
                           "Springfield", "Dear Bob",  "Closing"};
    // The seventh field, F-1-8, is filled as well, so that a group reaching one field too far
    // would show up as a seventh string in the saved document.
    for (int k = 0; k < 7; ++k) set(ids[k], texts[k]);
    edit("F-1-2", {key_f6, key_f6, key_enter});
    EXPECT_EQ(all("F-1-2.KVD"), (std::vector<doc>{{"Attn: Bob", "Acme Bank", "1 Main St", "Suite 2",
                                                   "Springfield", "Dear Bob"}}));
    // Document 2 has seven strings for a group of six fields. The surplus "G" must be dropped and
    // not run on into F-1-8.
    put_docs("F-1-2.KVD", {{"x"}, {"A", "B", "C", "D", "E", "F", "G"}});
    for (int k = 0; k < 7; ++k) set(ids[k], "");
    edit("F-1-2", {key_f6, '2', key_enter});
    const char* filled[] = {"A", "B", "C", "D", "E", "F", ""}; // F-1-8 is no part of it
    for (int k = 0; k < 7; ++k) EXPECT_EQ(value(ids[k]), filled[k]) << ids[k];
    // Applying a document to this block also records its number in the report. The appraiser block
    // keeps its number in a separate member.
    EXPECT_EQ(report().client_doc, 2);
    EXPECT_EQ(pushback().top, 5); // six Enters take the editor to F-1-8
    // A field inside the group has documents of its own, of one string.
    EXPECT_EQ(group_size("F-1-4"), 1);
}

TEST_F(command_test, the_appraiser_block_records_its_number) {
    put_docs("D-1-4.KVD", {{"R. Roe", "certified"}});
    edit("D-1-4", {key_f6, '1', key_enter});
    EXPECT_EQ(value("D-1-4"), "R. Roe");
    EXPECT_EQ(value("D-1-5"), "certified");
    EXPECT_EQ(report().appr_doc, 1);
    // The client number stays at 0, which shows that each block's number is set without touching
    // the other's.
    EXPECT_EQ(report().client_doc, 0);
}

TEST_F(command_test, in_insert_mode_a_one_string_document_goes_in_at_the_cursor) {
    put_docs("A-1-3.KVD", {{"big "}, {"old"}});
    set(lender, "The bank");
    apply_result r{};
    // The cursor starts at 4, between "The " and "bank". Document 1 ends in a space of its own and
    // the separator adds another, hence the two spaces before "old".
    edit(lender, {key_f6, '1', ',', '2', key_enter}, 4, &r);
    // The first at the cursor, the second after a space; the cursor after both.
    EXPECT_EQ(value(lender), "The big  oldbank");
    // The start position 4, plus 4 for "big ", 1 for the separator and 3 for "old", gives 12.
    EXPECT_EQ(r.text_start, 12);
    // Inserting at the cursor queues no Enter: the user goes on editing in the same field.
    EXPECT_EQ(pushback().top, -1);
}

TEST_F(command_test, keys_that_a_state_does_not_name_end_the_command_and_are_lost) {
    put_docs("A-1-3.KVD", {{"doc"}});
    struct row {
        const char* name;
        std::vector<uint16_t> keys;
    } rows[] = {
        {"a letter after F6", {key_f6, 'x'}},
        {"Backspace with no number", {key_f6, key_f6, key_backspace}},
        {"a comma after F6 F6", {key_f6, key_f6, ','}},
        {"Tab while numbers are typed", {key_f6, '1', key_tab}},
    };
    for (const row& r : rows) {
        set(lender, "kept");
        std::vector<uint16_t> k = r.keys;
        k.push_back(key_enter); // hands the field back: nothing of the command is left
        // The cursor is at the end of "kept", so a key that leaked through to the text editor
        // would add a letter or delete the "t". Getting key_enter back, not key_f6, shows that the
        // final Enter was handled as an ordinary key and not as the end of a command.
        EXPECT_EQ(edit(lender, k, 4), key_enter) << r.name;
        EXPECT_EQ(value(lender), "kept") << r.name;
        EXPECT_EQ(text_editor().doc_command, 0) << r.name;
        // After F6 F6 a command still active would take the final Enter as a save and add "kept"
        // to the file.
        EXPECT_EQ(all("A-1-3.KVD"), (std::vector<doc>{{"doc"}})) << r.name;
    }
}

TEST_F(command_test, backspace_takes_back_the_last_number_and_its_echo) {
    put_docs("A-1-3.KVD", {{"one"}, {"two"}});
    std::vector<std::string> shown;
    keys.before_read = [&] { shown.push_back(text_editor().line); };
    edit(lender, {key_f6, '1', '2', key_backspace, key_backspace, '2', key_enter});
    // One entry for each of the seven keys, taken before the key is read: the first is the empty
    // field before F6, the last the "~2" that Enter then acts on.
    EXPECT_EQ(shown, (std::vector<std::string>{"", "~", "~1", "~12", "~1", "~", "~2"}));
    EXPECT_EQ(value(lender), "two");
}

TEST_F(command_test, a_field_too_full_for_the_feedback_loses_no_character) {
    // The hooks keep pointers to the text and the cursor, so both are static and outlive the test
    // body.
    static char line[1000];
    static int cursor = 998;
    std::memset(line, 'a', 998);
    line[998] = 0;
    auto& h = documents_hooks();
    h.line = line;
    h.cursor = &cursor;
    h.redisplay = [](int) {};
    uint16_t k = key_f6;
    // done means that the command consumed the key, even though the full text has no room for its
    // echo.
    EXPECT_EQ(document_key(k), doc_key_result::done);
    k = '1';
    EXPECT_EQ(document_key(k), doc_key_result::done);
    k = key_backspace; // no echo to take back: the text editor must not see it
    EXPECT_EQ(document_key(k), doc_key_result::done);
    k = key_esc;
    document_key(k);
    // Taking back echoes that were never written would eat real characters: neither Backspace nor
    // the end of the command may shorten the text or move the cursor.
    EXPECT_EQ(std::string(line), std::string(998, 'a'));
    EXPECT_EQ(cursor, 998);
    EXPECT_FALSE(doc_command_active());
}

TEST_F(command_test, the_number_list_keeps_to_its_limits) {
    // A digit is refused when it would take the current number above 512: 513 stops at 51, and
    // 99999 at 99 because 999 is too large. The whole list holds at most 40 characters. In the
    // last row "1," to "9," take 18 and "10," to "16," take 21, so one place is left for the 1 of
    // 17. A refused character is dropped and the list stays as it was.
    struct row {
        std::string typed;
        std::string kept;
    } rows[] = {
        {"512", "512"},
        {"513", "51"},
        {"99999", "99"},
        {"3,5,600", "3,5,60"},
        {std::string(200, '1'), "111"},
        {std::string(100, ','), std::string(40, ',')},
        {"1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20",
         "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,1"},
    };
    for (const row& r : rows) {
        number_list l;
        for (char c : r.typed) number_list_add(l, c);
        EXPECT_EQ(std::string(l.text), r.kept) << r.typed;
        EXPECT_LE(l.length, number_list_max);
    }
    number_list l;
    for (char c : std::string(",3,,5")) number_list_add(l, c);
    // Each number takes at least one character of the list, so an array of this size is large
    // enough for any list.
    int n[number_list_max];
    // Empty entries between commas are skipped here, so ",3,,5" gives two numbers.
    // number_list_first, in contrast, does not look past the leading comma and answers 0.
    ASSERT_EQ(number_list_numbers(l, n, number_list_max), 2);
    EXPECT_EQ(n[0], 3);
    EXPECT_EQ(n[1], 5);
    EXPECT_EQ(number_list_first(l), 0); // the list starts with no number
}

TEST_F(command_test, a_number_list_typed_in_the_field_stops_at_its_limit) {
    put_docs("A-1-3.KVD", {{"one"}});
    size_t longest = 0;
    keys.before_read = [&] { longest = std::max(longest, std::strlen(text_editor().line)); };
    std::vector<uint16_t> k{key_f6};
    // The keys repeat as "11,", so no number comes near 512 and the length limit alone stops the
    // list. Characters past the limit are swallowed without ending the command, which is why Esc
    // is still needed.
    for (int i = 0; i < 200; ++i) k.push_back(i % 3 == 2 ? ',' : '1');
    k.push_back(key_esc); // ends the command, and is lost
    k.push_back(key_enter);
    edit(lender, k);
    EXPECT_EQ(longest, 41u); // "~" and 40 characters of the list
    EXPECT_EQ(value(lender), "");
}

TEST_F(command_test, groups_of_the_form) {
    struct row {
        const char* id;
        int size;
    } rows[] = {{"F-1-2", 6}, {"F-1-3", 4}, {"A-1-5", 2}, {"D-1-4", 2},
                {"C-1-3", 1}, {"A-1-4", 1}, {"X-1-1", 0}, {"", 0}};
    // A field that starts no larger group counts as a group of one, and an id that is not in the
    // form gives 0. F-1-3 lies inside the group of F-1-2 but starts a smaller one of its own.
    for (const row& r : rows) EXPECT_EQ(group_size(r.id), r.size) << r.id;
}

TEST_F(command_test, the_status_tells_the_three_states_of_a_file) {
    folder("n/DOC");
    plat::map_drive('N', (root / "n").string(), true);
    set_location(DOCPATH, "N:", "\\DOC\\");
    set_document_field("A-1-3");
    char path[path_buffer_size];
    ASSERT_TRUE(doc_file_path(doc_kind::documents, path));
    EXPECT_STREQ(path, "N:\\DOC\\A-1-3.KVD");

    // A file that does not exist yet still counts as usable, because a save can create it.
    EXPECT_EQ(show_doc_status(doc_kind::documents, path), doc_file_state::none);
    EXPECT_EQ(row_text(24, 50, 22), "No documents available");
    EXPECT_TRUE(doc_file_usable(doc_kind::documents));

    put("n/DOC/A-1-3.KVD", file_bytes({{"a"}}));
    // Showing the status of an available file also claims it by setting the hidden attribute. The
    // second call finds that attribute and must recognise it as this station's own, or the station
    // would lock itself out.
    EXPECT_EQ(show_doc_status(doc_kind::documents, path), doc_file_state::available);
    // The messages are padded to 22 characters so that a shorter one fully covers a longer one
    // shown before it.
    EXPECT_EQ(row_text(24, 50, 22), "Documents available   ");
    EXPECT_EQ(show_doc_status(doc_kind::documents, path), doc_file_state::available)
        << "this station's own claim";
    // The claim has to be given up before the attribute is set by hand below; otherwise the hidden
    // attribute would still count as this station's own.
    release_doc_claims();

    // Another station's claim: the hidden attribute set by someone else.
    ASSERT_EQ(plat::dos_set_attr(path, plat::attr_hidden), plat::dos_ok);
    EXPECT_EQ(show_doc_status(doc_kind::documents, path), doc_file_state::in_use);
    EXPECT_EQ(row_text(24, 50, 22), "Documents in use      ");
    EXPECT_FALSE(doc_file_usable(doc_kind::documents));
    EXPECT_EQ(colour(24, 50), 6);

    char scraps[path_buffer_size];
    // Scraps share one file in the document folder, whatever field is current, while documents
    // have a file named after the field.
    ASSERT_TRUE(doc_file_path(doc_kind::scraps, scraps));
    EXPECT_STREQ(scraps, "N:\\DOC\\SCRAP.KVD");
    show_doc_status(doc_kind::scraps, scraps);
    EXPECT_EQ(row_text(24, 50, 22), "No scraps available   ");
}

TEST_F(command_test, a_file_in_use_by_another_station_is_not_written) {
    folder("n/DOC");
    plat::map_drive('N', (root / "n").string(), true);
    set_location(DOCPATH, "N:", "\\DOC\\");
    std::string before = file_bytes({{"theirs"}});
    put("n/DOC/A-1-3.KVD", before);
    // The attribute is set directly, not through a claim, so the program must take it for another
    // station's.
    ASSERT_EQ(plat::dos_set_attr("N:\\DOC\\A-1-3.KVD", plat::attr_hidden), plat::dos_ok);
    set(lender, "mine");
    std::string status;
    keys.before_read = [&] { status = row_text(24, 50, 22); };
    edit(lender, {key_f6, key_f6, key_enter});
    EXPECT_EQ(status, "Documents in use      ");
    EXPECT_EQ(get("n/DOC/A-1-3.KVD"), before);
    // The file holds one document, so a save that went through would have reported number 2.
    EXPECT_NE(row_text(24, 50, 16), "<Doc saved as 2>");
    // Reading stays possible.
    set(lender, "");
    edit(lender, {key_f6, '1', key_enter});
    EXPECT_EQ(value(lender), "theirs");
}

TEST_F(command_test, a_claim_taken_in_a_field_is_held_until_it_is_given_up) {
    folder("n/DOC");
    plat::map_drive('N', (root / "n").string(), true);
    set_location(DOCPATH, "N:", "\\DOC\\");
    set(lender, "first");
    edit(lender, {key_f6, key_f6, key_enter}); // creates the file, claimed
    uint8_t attr = 0;
    ASSERT_EQ(plat::dos_get_attr("N:\\DOC\\A-1-3.KVD", attr), plat::dos_ok);
    EXPECT_TRUE(attr & plat::attr_hidden);
    set(lender, "second");
    edit(lender, {key_f6, key_f6, key_enter}); // this station's claim: still usable
    // Number 2 shows that the second save went through, although the first had left the file
    // hidden.
    EXPECT_EQ(row_text(24, 50, 16), "<Doc saved as 2>");
    release_doc_claims();
    ASSERT_EQ(plat::dos_get_attr("N:\\DOC\\A-1-3.KVD", attr), plat::dos_ok);
    EXPECT_FALSE(attr & plat::attr_hidden);
}

TEST_F(command_test, a_scrap_goes_in_at_the_cursor_by_number_or_from_the_list) {
    put_docs("SCRAP.KVD", {{"ONE"}, {"TWO"}});
    set(lender, "ab");
    apply_result r{};
    // Inserting a scrap keeps the editor in the field and queues nothing. The first Enter
    // completes the command and the second leaves the field, so key_enter comes back here.
    EXPECT_EQ(edit(lender, {key_shift_f6, '2', key_enter, key_enter}, 1, &r), key_enter);
    EXPECT_EQ(value(lender), "aTWOb");
    EXPECT_EQ(text_editor().cursor, 1); // in front of the scrap
    std::string title;
    // The screen is captured again before each key until it contains "VIEW"; from then on the
    // capture is kept, so closing the list does not overwrite it.
    keys.before_read = [&] {
        if (title.find("VIEW") == std::string::npos) title = screen_text();
    };
    // Enter without a number opens the list, 1 and Enter pick from it, and the last Enter leaves
    // the field.
    edit(lender, {key_shift_f6, key_enter, '1', key_enter, key_enter}, 0);
    EXPECT_NE(title.find("VIEW SCRAPS, 2 Available"), std::string::npos) << title;
    EXPECT_EQ(value(lender), "ONEaTWOb");
    // A level of -1 means that no window is open: the list has closed behind itself.
    EXPECT_EQ(windows().level, -1);
}

TEST_F(command_test, scrap_marks_go_through_the_marking_states) {
    int marks[2] = {-1, -1};
    // The two hooks below capture nothing, so they reach the marks through a static pointer.
    static int* seen = marks;
    auto& h = documents_hooks();
    h.set_scrap_mark = [](int which) { seen[which] = text_editor().cursor; };
    // -2 stands for marks that were cleared, which keeps them apart from -1, marks never set.
    h.clear_scrap_marks = [] { seen[0] = seen[1] = -2; };
    set(lender, "abcdefgh");
    // Alt-F6 at 1, two moves right, Alt-F6 at 3, then Enter: "bcd" saved as the first scrap.
    std::string shown;
    keys.before_read = [&] {
        if (shown.empty() && marks[1] >= 0)
            shown = std::to_string(marks[0]) + "," + std::to_string(marks[1]);
    };
    // Both marked characters belong to the scrap: indexes 1 to 3 of "abcdefgh" give "bcd". The
    // first Enter saves it and the second leaves the field.
    edit(lender, {key_alt_f6, key_right, key_right, key_alt_f6, key_enter, key_enter}, 1);
    EXPECT_EQ(shown, "1,3"); // as Enter was read
    EXPECT_EQ(marks[0], -2);
    EXPECT_EQ(value(lender), "abcdefgh");
    EXPECT_EQ(all("SCRAP.KVD"), (std::vector<doc>{{"bcd"}}));
    EXPECT_EQ(row_text(24, 50, 18), "<Scrap saved as 1>");
    EXPECT_EQ(colour(24, 50), 6);
    // Shift-F6 F6 F6 marks with no first mark; Alt-F6 sets it.
    marks[0] = marks[1] = -1;
    edit(lender, {key_shift_f6, key_f6, key_f6, key_right, key_alt_f6, key_esc}, 2);
    EXPECT_EQ(marks[0], -2); // Esc removed the marks again
    EXPECT_EQ(value(lender), "abcdefgh");

    // Up at index 0 takes the cursor out of the field while marking: the next field ends
    // the command.
    marks[0] = marks[1] = -1;
    EXPECT_EQ(edit(lender, {key_alt_f6, key_up}, 0), key_up);
    // The command outlives the call: its status is still on the screen after the Up key has been
    // handed back.
    EXPECT_EQ(row_text(24, 50, 22), "Scraps available      ");
    EXPECT_EQ(edit("A-1-2", {'x', key_enter}), key_enter);
    // The "x" is typed into the new field. It is not swallowed like a key that ends a command
    // within its own field.
    EXPECT_EQ(value("A-1-2"), "x");
    EXPECT_EQ(text_editor().doc_command, 0);
    EXPECT_EQ(marks[0], -2);
    EXPECT_EQ(row_text(24, 50, 22), std::string(22, ' '));
    EXPECT_EQ(all("SCRAP.KVD"), (std::vector<doc>{{"bcd"}}));
}

TEST_F(command_test, a_scrap_between_marks_at_twelve_and_four_holds_characters_four_to_twelve) {
    put_docs("SCRAP.KVD", {{"one"}, {"two"}});
    set(lender, "0123456789abcdefgh");
    std::vector<uint16_t> k{key_alt_f6};
    // Eight moves left take the cursor from 12 to 4, so the second mark lies before the first. The
    // marks are put in order before the text is taken, and both ends count: 12 - 4 + 1 = 9
    // characters.
    for (int i = 0; i < 8; ++i) k.push_back(key_left);
    k.insert(k.end(), {key_alt_f6, key_enter, key_enter});
    edit(lender, k, 12);
    EXPECT_EQ(all("SCRAP.KVD"), (std::vector<doc>{{"one"}, {"two"}, {"456789abc"}}));
    EXPECT_EQ(row_text(24, 50, 18), "<Scrap saved as 3>");
    // With a number: in place of that scrap. The digits are not shown in the text.
    std::string text;
    keys.before_read = [&] { text = text_editor().line; };
    // The marks at 16 and 17 cover "gh", the last two characters, and the 1 typed before Enter
    // names the scrap to replace.
    edit(lender, {key_alt_f6, key_right, key_alt_f6, '1', key_enter, key_enter}, 16);
    EXPECT_EQ(text, "0123456789abcdefgh");
    EXPECT_EQ(all("SCRAP.KVD"), (std::vector<doc>{{"gh"}, {"two"}, {"456789abc"}}));
    EXPECT_EQ(row_text(24, 50, 18), "<Scrap saved as 1>");
}

TEST_F(command_test, a_scrap_file_in_use_elsewhere_saves_nothing_and_beeps) {
    folder("n/DOC");
    plat::map_drive('N', (root / "n").string(), true);
    set_location(DOCPATH, "N:", "\\DOC\\");
    const std::string before = file_bytes({{"theirs"}});
    put("n/DOC/SCRAP.KVD", before);
    ASSERT_EQ(plat::dos_set_attr("N:\\DOC\\SCRAP.KVD", plat::attr_hidden), plat::dos_ok);
    set(lender, "mine");
    // The bell count belongs to the session, so the test compares it with its value before the
    // command and expects exactly one more.
    const int bells = static_cast<int>(plat::session().bells);
    edit(lender, {key_alt_f6, key_right, key_alt_f6, key_enter, key_enter}, 0);
    EXPECT_EQ(static_cast<int>(plat::session().bells), bells + 1);
    EXPECT_EQ(get("n/DOC/SCRAP.KVD"), before);
    // The refused save must not show the feedback of a successful one.
    EXPECT_NE(row_text(24, 50, 6), "<Scrap");
}

} // namespace
