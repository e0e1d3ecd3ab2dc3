// The list windows: their geometry by field, paging, choosing, deleting, renumbering,
// alphabetizing, searching without regard to case, printing through the document printing
// program, and a file without documents.
#include "store_fixture.h"

#include "common/common_hooks.h"
#include "documents/view_documents.h"
#include "documents/view_geometry.h"

#include <sys/stat.h>

namespace {

using namespace store;

// Runs the list window against a real document file with a scripted keyboard. Each test queues the
// keys, `view_documents` consumes them, and `keys.before_read` looks at the screen before a key is
// taken, so a snapshot shows the effect of the key before it. A script has to end with a key that
// closes the list, such as Esc or Enter.
struct view_test : store_test {
    // Lists the documents of field `id` with `k` as the keys; answers the number chosen.
    int view(const char* id, std::vector<uint16_t> k, bool scraps = false) {
        // `doc_file_path` is given no field, so the field must be set first for the path to name
        // its file.
        set_document_field(id);
        // The keys are appended, so any that an earlier call left unread would be taken first by
        // this one.
        keys.keys.insert(keys.keys.end(), k.begin(), k.end());
        char path[path_buffer_size];
        EXPECT_TRUE(doc_file_path(scraps ? doc_kind::scraps : doc_kind::documents, path));
        int n = view_documents(path, scraps);
        EXPECT_EQ(windows().level, -1) << "the window is taken off again";
        return n;
    }
    // The texts count from 1, as the list numbers its entries.
    static std::vector<doc> numbered(int n) {
        std::vector<doc> v;
        for (int i = 1; i <= n; ++i) v.push_back({"text " + std::to_string(i)});
        return v;
    }
};

TEST_F(view_test, the_window_is_sized_and_placed_by_the_field) {
    struct row {
        const char* field;
        bool scraps;
        int left, right, top, bottom, rows, per_page, margin;
    } rows[] = {
        {"A-1-1", false, 20, 59, 9, 23, 1, 12, 2}, // one line of 15: at least 40 wide
        {"A-1-3", true, 9, 70, 13, 23, 3, 2, 3},   // scraps: 62 wide, three rows each
        {"F-1-2", false, 4, 74, 5, 23, 7, 2, 3},   // six fields of 62, one below the other
        {"C-1-3", false, 13, 66, 9, 23, 5, 2, 3},  // rows of 40
        {"B-1-1", false, 4, 74, 9, 23, 3, 4, 2},   // rows of 57
        {"C-2-6", false, 13, 66, 0, 12, 5, 2, 2},  // below the middle: above the field
        {"D-1-4", false, 13, 66, 1, 13, 4, 2, 3},  // no higher than two entries need
    };
    // For A-1-1 the last text row is 9 + 2 + 1 * 12 - 1 = 22, one above the bottom at 23; for
    // C-2-6 it is 0 + 2 + 5 * 2 - 1 = 11, one above 12.
    for (const row& r : rows) {
        const field_def* f = find_field(r.field);
        ASSERT_NE(f, nullptr) << r.field;
        view_geometry g = list_geometry(r.scraps, r.field, f->vrow);
        EXPECT_EQ(g.left, r.left) << r.field;
        EXPECT_EQ(g.right, r.right) << r.field;
        EXPECT_EQ(g.top, r.top) << r.field;
        EXPECT_EQ(g.bottom, r.bottom) << r.field;
        EXPECT_EQ(g.rows, r.rows) << r.field;
        EXPECT_EQ(g.per_page, r.per_page) << r.field;
        EXPECT_EQ(g.margin, r.margin) << r.field;
        // Every entry stays inside the box.
        EXPECT_LT(g.top + g.margin + g.rows * g.per_page - 1, g.bottom) << r.field;
        for (int k = 0; k < g.parts; ++k)
            EXPECT_LE(g.left + entry_text_col + g.part[k].next, g.right) << r.field;
    }
}

TEST_F(view_test, an_entry_shows_its_number_and_strings) {
    put_docs("F-1-2.KVD", {{"Attn: Bob", "Acme Bank", "1 Main St", "Suite 2", "Town", "Dear"}});
    std::string shown, first, last;
    int number_colour = -1;
    // The box for F-1-2 has its left edge at 4 and its top at 5 with a margin of 3, so the first
    // entry starts at row 8, column 5. The number and its colon take five columns, which puts the
    // text at column 10, and the sixth string lands on row 13.
    keys.before_read = [&] {
        shown = screen_text();
        first = row_text(8, 5, 14);
        last = row_text(13, 10, 4);
        number_colour = colour(8, 5);
    };
    EXPECT_EQ(view("F-1-2", {key_esc}), 0);
    EXPECT_NE(shown.find("VIEW DOCUMENTS (F-1-2), 1 Available"), std::string::npos) << shown;
    EXPECT_EQ(first, "  1: Attn: Bob");
    EXPECT_EQ(last, "Dear");
    EXPECT_EQ(number_colour, 1);
    EXPECT_NE(shown.find("Enter Document Number:"), std::string::npos);
}

TEST_F(view_test, a_long_text_flows_over_the_rows_of_its_layout) {
    // C-1-3 shows rows of 40 characters, four of them.
    std::string text = "The furnace and the water heater are installed and were seen working "
                       "on the day of the inspection.";
    put_docs("C-1-3.KVD", {{text}});
    std::vector<std::string> rows;
    // Text starts at row 9 + 3 = 12 and column 13 + 1 + 5 = 19. The first row breaks after "are"
    // at 36 characters, because "installed" would need 46.
    keys.before_read = [&] {
        for (int r = 12; r < 15; ++r) rows.push_back(row_text(r, 19, 40));
    };
    view("C-1-3", {key_esc});
    // Three rows are noted per key, so this also shows that the single Esc was the one key read.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], "The furnace and the water heater are    ");
    EXPECT_EQ(rows[1], "installed and were seen working on the  ");
    EXPECT_EQ(rows[2], "day of the inspection.                  ");
}

TEST_F(view_test, pages_move_by_the_entries_a_page_holds) {
    put_docs("A-1-1.KVD", numbered(30));
    std::vector<std::string> firsts; // the first entry's number after each key
    keys.before_read = [&] { firsts.push_back(row_text(11, 21, 4)); };
    // With 12 entries a page, 30 documents make pages starting at 1, 13 and 25. PgDn on the last
    // page stays there, and ^E on the first does too. Typing 17 moves nothing until V, which shows
    // the page holding it, the one from 13.
    view("A-1-1", {key_pgdn, key_pgdn, key_pgdn, key_pgup, key_home, key_end, '1', '7', 'V', key_up,
                   5 /* ^E */, key_f9, key_esc});
    EXPECT_EQ(firsts,
              (std::vector<std::string>{"  1:", " 13:", " 25:", " 25:", " 13:", "  1:", " 25:",
                                        " 25:", " 25:", " 13:", "  1:", "  1:", " 13:"}));
}

TEST_F(view_test, enter_chooses_the_first_number_typed_and_esc_chooses_none) {
    put_docs("A-1-1.KVD", numbered(3));
    EXPECT_EQ(view("A-1-1", {'3', ',', '1', key_enter}), 3);
    EXPECT_EQ(view("A-1-1", {'2', key_esc}), 0);
    EXPECT_EQ(view("A-1-1", {key_enter}), 0);
    // The third 9 is not taken, so Backspace turns 99 into 9. The answer is the number as typed: 9
    // comes back although the file holds three documents.
    EXPECT_EQ(view("A-1-1", {'9', '9', '9', key_backspace, key_enter}), 9); // 999 refused
}

TEST_F(view_test, deleted_documents_keep_their_numbers_until_renumbered) {
    put_docs("A-1-1.KVD", {{"one"}, {"two"}, {"three"}, {"four"}});
    std::vector<std::string> seen;
    // A snapshot is added before every key, so the last one, taken before Esc, shows the list
    // after Del.
    keys.before_read = [&] { seen.push_back(screen_text()); };
    view("A-1-1", {'2', ',', '3', key_del, key_esc});
    EXPECT_EQ(all("A-1-1.KVD"), (std::vector<doc>{{"one"}, deleted, deleted, {"four"}}));
    // After the deletion entries 2 and 3 are blank (the list starts on row 11, column 21).
    const std::string& after = seen.back();
    // A row in `screen_text` is 81 characters with its newline, so row 11, column 21 is at 11 * 81
    // + 21 = 912. The 38 characters are the inside of the box, columns 21 to 58.
    auto line = [&](int r) { return after.substr(static_cast<size_t>(r) * 81 + 21, 38); };
    EXPECT_EQ(line(11), "  1: one" + std::string(30, ' '));
    EXPECT_EQ(line(12), "  2:" + std::string(34, ' '));
    EXPECT_EQ(line(13), "  3:" + std::string(34, ' '));
    EXPECT_EQ(line(14), "  4: four" + std::string(29, ' '));

    std::string question;
    keys.before_read = [&] {
        if (question.empty() && row_text(12, 25, 3) == "Ren") question = row_text(12, 25, 27);
    };
    // The x is no answer and leaves the question open; the Y after it renumbers.
    view("A-1-1", {'r', 'x', 'Y', key_esc});
    EXPECT_EQ(question, "Renumber Documents <Y/N>? N");
    // The two blanked documents are dropped, so "four" moves from number 4 to number 2.
    EXPECT_EQ(all("A-1-1.KVD"), (std::vector<doc>{{"one"}, {"four"}}));
    view("A-1-1", {'R', key_enter, 'r', 'n', key_esc}); // Enter and N cancel
    EXPECT_EQ(all("A-1-1.KVD"), (std::vector<doc>{{"one"}, {"four"}}));
}

TEST_F(view_test, renumbering_a_file_of_deleted_documents_removes_it) {
    put_docs("A-1-1.KVD", {deleted, deleted});
    EXPECT_EQ(view("A-1-1", {'R', 'y', key_esc}), 0);
    // With no document left to keep, the file goes away instead of staying with a count of zero.
    EXPECT_FALSE(exists(host_of("A-1-1.KVD")));
}

TEST_F(view_test, alphabetize_puts_apple_avocado_banana_in_order) {
    put_docs("A-1-1.KVD", {{"apple"}, {"Banana"}, {"avocado"}});
    std::string question;
    keys.before_read = [&] {
        if (question.empty() && row_text(12, 25, 3) == "Alp") question = row_text(12, 25, 30);
    };
    view("A-1-1", {'A', 'Y', key_esc});
    EXPECT_EQ(question, "Alphabetize Documents <Y/N>? N");
    // Letter case is ignored: by byte value "Banana" would come before both lower-case words.
    EXPECT_EQ(all("A-1-1.KVD"), (std::vector<doc>{{"apple"}, {"avocado"}, {"Banana"}}));
}

TEST_F(view_test, the_search_finds_a_string_in_any_letter_case_and_goes_on) {
    put_docs("A-1-3.KVD", {{"Apple pie"}, {"banana split"}, {"Cherry BANANA"}, {"date"}, {"fig"}});
    // The list runs from row 13; entries 2 and 3 are on rows 16 and 17, their numbers at
    // column 21. The colours of those two numbers are noted before each key.
    std::vector<int> found_colour;
    std::string prompt;
    keys.before_read = [&] {
        if (prompt.empty() && row_text(12, 12, 3) == "Doc") prompt = row_text(12, 12, 16);
        // Both colours go into one number, document 2 in the tens and document 3 in the units: 21
        // means that document 2 is the hit and document 3 is plain.
        found_colour.push_back(colour(16, 21) * 10 + colour(17, 21));
    };
    std::vector<uint16_t> k{'f'};
    for (uint16_t c : typed("BaNaNa")) k.push_back(c);
    k.push_back(key_enter);
    k.push_back('n');
    k.push_back('N');
    k.push_back(key_esc);
    view("A-1-3", k);
    EXPECT_EQ(prompt, "Doc Find String:");
    // The hit's number shows in colour index 2: document 2 after Enter, 3 after N, and 3
    // still after the next N, which finds nothing more.
    ASSERT_GE(found_colour.size(), 3u);
    // Snapshots taken while the string was being typed come earlier, so the last three, before n,
    // N and Esc, are compared. The second N does not wrap round to document 2.
    EXPECT_EQ(std::vector<int>(found_colour.end() - 3, found_colour.end()),
              (std::vector<int>{21, 12, 12}));
    // Before the search starts, both numbers have the plain colour.
    EXPECT_EQ(found_colour.front(), 11);
}

TEST_F(view_test, a_search_string_is_kept_to_forty_characters) {
    std::string forty(40, 'X');
    put_docs("A-1-3.KVD", {{"none"}, {"a " + forty + " b"}});
    int number = 0;
    keys.before_read = [&] {
        if (colour(16, 21) == 2) number = 2;
    };
    std::vector<uint16_t> k{'F'};
    // Eighty are typed but the document has forty in a row, so a longer search string would find
    // nothing. The lower-case x also has to match the upper-case X.
    for (int i = 0; i < 80; ++i) k.push_back('x');
    k.push_back(key_enter);
    k.push_back(key_esc);
    view("A-1-3", k);
    EXPECT_EQ(number, 2);
}

TEST_F(view_test, a_file_without_documents_says_so_and_chooses_none) {
    put_docs("A-1-1.KVD", {});
    std::string shown;
    keys.before_read = [&] { shown = screen_text(); };
    // The 5 serves as the key that exits and is not taken as a document number.
    EXPECT_EQ(view("A-1-1", {'5'}), 0);
    EXPECT_NE(shown.find("No documents available."), std::string::npos) << shown;
    EXPECT_NE(shown.find("Press any key to exit"), std::string::npos) << shown;
}

TEST_F(view_test, alt_p_runs_the_document_printing_program_or_says_it_cannot) {
    put_docs("A-1-1.KVD", numbered(2));
    char* entry =
        reinterpret_cast<char*>(settings() + ls::program_entry + 2 * ls::program_entry_size);
    // The entry names PKVT.EXE, yet PRT_DOCS.COM is the program run, found in the entry's
    // directory.
    std::memcpy(entry, "C:", 2);
    std::memcpy(entry + ls::program_dir, "\\KVT\\", 5);
    std::memcpy(entry + ls::program_name, "PKVT.EXE", 8);
    folder("c/KVT");
    std::string box;
    keys.before_read = [&] {
        if (box.empty() && row_text(10, 23, 5) == "Error") box = row_text(10, 23, 33);
    };
    // PRT_DOCS.COM is not in the folder yet, so the error box appears; the space answers it and
    // Esc leaves the list.
    view("A-1-1", {key_alt_p, ' ', key_esc});
    EXPECT_EQ(box, "Error...Cannot Spawn PRT_DOCS.COM");

    // A stand-in program that notes what it was given.
    std::string noted = (root / "printed.txt").string();
    put("c/KVT/PRT_DOCS.COM", "#!/bin/sh\necho \"$@\" > '" + noted + "'\n");
    ::chmod((root / "c/KVT/PRT_DOCS.COM").c_str(), 0755);
    // Emptied so that the hook can catch a box again; it must stay empty this time.
    box.clear();
    view("A-1-1", {key_alt_p, key_esc});
    EXPECT_EQ(box, "");
    // The program receives the bare file name, without drive or directory.
    EXPECT_EQ(get("printed.txt"), "A-1-1.KVD\n");
}

TEST_F(view_test, alt_h_shows_help_screen_three) {
    put_docs("A-1-1.KVD", numbered(1));
    // Static, so that the lambda below can set it without a capture.
    static int asked = 0;
    common_hooks().show_help = [](int screen) { asked = screen; };
    view("A-1-1", {key_alt_h, key_esc});
    EXPECT_EQ(asked, 3);
}

TEST_F(view_test, a_file_in_use_is_listed_but_not_changed) {
    folder("n/DOC");
    plat::map_drive('N', (root / "n").string(), true);
    set_location(DOCPATH, "N:", "\\DOC\\");
    // Stored out of order, so that alphabetizing would change the bytes just as a deletion would.
    std::string before = file_bytes({{"b"}, {"a"}});
    put("n/DOC/A-1-1.KVD", before);
    // The hidden attribute is how a claim shows on the file, so this stands for another station
    // holding it.
    ASSERT_EQ(plat::dos_set_attr("N:\\DOC\\A-1-1.KVD", plat::attr_hidden), plat::dos_ok);
    // Del, R and A do nothing, and the 1 already typed stays in the entry line, so the 2 makes it
    // 12.
    EXPECT_EQ(view("A-1-1", {'1', key_del, 'R', 'A', '2', key_enter}), 12);
    EXPECT_EQ(get("n/DOC/A-1-1.KVD"), before);
}

} // namespace
