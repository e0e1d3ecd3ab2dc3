// Documents and scraps put into an addendum section with F6 and Shift-F6: the number list on
// the window's bottom row, the list window, the line split at the cursor, the text wrapped
// onto new lines at a space or a hyphen (or column 77), and a pool that runs out.
#include "store_fixture.h"

#include "documents/addendum_documents.h"
#include "form/line_pool.h"

namespace {

using namespace store;

struct addendum_test : store_test {
    int section = find_section("B-1-1");

    void SetUp() override {
        store_test::SetUp();
        ASSERT_TRUE(create_pool());
    }
    void TearDown() override {
        release_pool();
        store_test::TearDown();
    }

    // A section of lines with these texts (the last one ends the paragraph).
    int16_t lines(std::vector<std::string> texts) {
        int16_t prev = no_line, first = no_line;
        for (const std::string& t : texts) {
            int16_t n = alloc_line();
            line_record& r = *pool_line(n);
            std::snprintf(r.text, sizeof r.text, "%s", t.c_str());
            r.prev = prev;
            if (prev != no_line) pool_line(prev)->next = n;
            if (first == no_line) first = n;
            prev = n;
        }
        pool_line(prev)->flags = line_para_end;
        pool().head[section] = first;
        return first;
    }
    // The section's texts and, after each, "|" when it ends a paragraph.
    std::vector<std::string> texts() const {
        std::vector<std::string> v;
        for (int16_t n = pool().head[section]; n != no_line; n = pool_line(n)->next) {
            const line_record& r = *pool_line(n);
            v.push_back(std::string(r.text) + ((r.flags & line_para_end) ? "|" : ""));
            if (r.next != no_line) {
                EXPECT_EQ(pool_line(r.next)->prev, n);
            }
        }
        return v;
    }
    int insert(bool scraps, addendum_cursor& at, std::vector<uint16_t> k) {
        keys.keys.insert(keys.keys.end(), k.begin(), k.end());
        return insert_documents(scraps, at);
    }
};

TEST_F(addendum_test, a_document_goes_in_at_the_cursor_and_the_rest_of_the_line_follows_it) {
    put_docs("B-1-1.KVD", {{"middle"}, {"more"}});
    addendum_cursor at{section, lines({"Start end"}), 6, 14};
    EXPECT_EQ(insert(false, at, {'1', ',', '2', key_enter}), 0);
    // The second document after a space; the rest of the line on a line of its own, which
    // takes the paragraph end.
    EXPECT_EQ(texts(), (std::vector<std::string>{"Start middle more", "end|"}));
    EXPECT_EQ(at.col, 17);
    EXPECT_EQ(at.line, pool().head[section]);
    EXPECT_EQ(windows().level, -1);
}

TEST_F(addendum_test, a_long_text_is_wrapped_onto_new_lines) {
    std::string words;
    while (words.size() < 150) words += "word" + std::to_string(words.size()) + " ";
    words.pop_back();
    struct row {
        const char* name;
        std::string text;
        std::vector<std::string> lines;
    } rows[] = {
        {"at the last space", words, {}},
        {"no space: cut at column 77",
         std::string(100, 'x'),
         {std::string(77, 'x'), std::string(23, 'x') + "|"}},
        {"a hyphen starts the new line",
         std::string(70, 'a') + "-bbbbbbbbbbbb",
         {std::string(70, 'a'), "-bbbbbbbbbbbb|"}},
    };
    for (const row& r : rows) {
        release_pool();
        ASSERT_TRUE(create_pool());
        put_docs("B-1-1.KVD", {{r.text}});
        addendum_cursor at{section, lines({""}), 0, 20};
        int moved = insert(false, at, {'1', key_enter});
        std::vector<std::string> got = texts();
        std::string joined;
        for (const std::string& t : got) {
            EXPECT_LE(t.size(), 78u) << r.name;
            joined += (joined.empty() ? "" : " ") + t;
        }
        if (r.lines.empty()) {
            EXPECT_EQ(joined, r.text + "|") << r.name; // spaces dropped at the breaks only
            for (size_t i = 0; i + 1 < got.size(); ++i) EXPECT_LE(got[i].size(), 77u) << r.name;
        } else {
            EXPECT_EQ(got, r.lines) << r.name;
        }
        EXPECT_EQ(moved, static_cast<int>(got.size()) - 1) << r.name;
        EXPECT_EQ(at.col, static_cast<int>(std::strlen(pool_line(at.line)->text))) << r.name;
        EXPECT_EQ(pool_line(at.line)->next, no_line) << r.name;
    }
}

TEST_F(addendum_test, a_pool_that_runs_out_stops_the_text_there) {
    put_docs("B-1-1.KVD", {{std::string(300, 'y')}});
    addendum_cursor at{section, lines({""}), 0, 14};
    while (alloc_line() != no_line) {
    }
    insert(false, at, {'1', key_enter});
    EXPECT_EQ(texts(), (std::vector<std::string>{std::string(77, 'y') + "|"}));
}

TEST_F(addendum_test, enter_without_a_number_opens_the_list_and_esc_inserts_nothing) {
    put_docs("B-1-1.KVD", {{"one"}, {"two"}});
    std::string label, list;
    keys.before_read = [&] {
        if (label.empty()) label = row_text(24, 1, 21);
        if (list.empty() &&
            screen_text().find("VIEW DOCUMENTS (B-1-1), 2 Available") != std::string::npos)
            list = "shown";
    };
    addendum_cursor at{section, lines({"x"}), 1, 20};
    EXPECT_EQ(insert(false, at, {key_enter, '2', key_enter}), 0);
    EXPECT_EQ(label, "Documents Available: ");
    EXPECT_EQ(list, "shown");
    EXPECT_EQ(texts(), (std::vector<std::string>{"xtwo|"}));

    addendum_cursor again{section, pool().head[section], 0, 20};
    EXPECT_EQ(insert(false, again, {'1', 'q', key_esc}), -1);
    EXPECT_EQ(texts(), (std::vector<std::string>{"xtwo|"}));
}

TEST_F(addendum_test, shift_f6_inserts_scraps) {
    put_docs("SCRAP.KVD", {{"scrap one"}});
    std::string label;
    keys.before_read = [&] { label = row_text(24, 1, 21); };
    addendum_cursor at{section, lines({"ab"}), 1, 20};
    insert(true, at, {'1', key_enter});
    EXPECT_EQ(label, "   Scraps Available: ");
    EXPECT_EQ(texts(), (std::vector<std::string>{"ascrap one", "b|"}));
}

TEST_F(addendum_test, a_missing_file_says_so_and_nothing_else_happens) {
    addendum_cursor at{section, lines({"text"}), 2, 20};
    EXPECT_EQ(insert(false, at, {}), -1);
    EXPECT_EQ(row_text(24, 10, 22), "No Documents Available");
    EXPECT_EQ(texts(), (std::vector<std::string>{"text|"}));
    EXPECT_EQ(keys.reads, 0);
}

TEST_F(addendum_test, the_list_window_keeps_clear_of_the_current_row) {
    put_docs("B-1-1.KVD", {{"one"}});
    int bottom = -1;
    keys.before_read = [&] {
        for (int r = 0; r < 24; ++r)
            if (row_text(r, 4, 1) == "\xC0") bottom = r; // the box's lower left corner
    };
    addendum_cursor at{section, lines({"x"}), 0, 18};
    insert(false, at, {key_enter, key_esc});
    EXPECT_EQ(bottom, 16); // two rows above the current row
    // And the form field's place is the form field's again.
    set_document_field("A-1-1");
    addendum_cursor back{section, pool().head[section], 0, 18};
    insert(false, back, {key_esc});
    EXPECT_STREQ(document_store().field, "A-1-1");
    EXPECT_EQ(document_store().field_row, 8);
}

} // namespace
