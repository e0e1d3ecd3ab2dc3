// Tests of the document file: its bytes on disk, the limits of 512 documents and ten
// strings, replace and append, renumber and alphabetize, and damaged files.
#include "documents/document_file.h"

#include "common/fake_keys.h"
#include "common/keys.h"
#include "common/screen.h"
#include "common/screen_text.h"
#include "common/windows.h"
#include "platform/dos_fixture.h"
#include "platform/video.h"

#include <cstring>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

using doc = std::vector<std::string>;

constexpr char doc_path[] = "C:\\C-1-3.KVD";
// The same file as doc_path, named from the fixture's root directory: put, get and exists take
// this form, while the document functions take the DOS path.
constexpr char doc_host[] = "c/C-1-3.KVD";

// The header and the documents as they lie on disk.
std::string file_bytes(const std::vector<doc>& docs, int version = 511, int count = -1) {
    // A count given by the caller may disagree with docs, which is how the damaged files are made:
    // file_bytes({{"a"}, {"b"}}, 511, 3) promises three documents and holds two.
    if (count < 0) count = static_cast<int>(docs.size());
    std::string s;
    // Both header numbers lie low byte first, so version 511 (0x01FF) becomes FF 01.
    s += static_cast<char>(version & 0xFF);
    s += static_cast<char>(version >> 8);
    s += static_cast<char>(count & 0xFF);
    s += static_cast<char>(count >> 8);
    for (const doc& d : docs) {
        // A zero ends each string, so an empty string still takes a byte: {"A", "", "B"} becomes A
        // 0 0 B 0 1A.
        for (const std::string& t : d) s += t + '\0';
        s += '\x1A';
    }
    return s;
}

// A deleted document on disk is four zero bytes and the end mark. It still counts and keeps its
// number until a renumbering or alphabetizing drops it.
const doc deleted{"", "", "", ""};

// Wraps the C-style calls in vectors of strings, so that a test can write, read back and compare
// documents as values.
class document_file_test : public dos_tree {
  protected:
    // Scripted keys for code that waits for one. before_read runs while the message is still on
    // the screen, so the tests read error texts from there.
    fake_keys keys;

    // The number n counts from 1, and 0 asks for an append; the answer is an index from 0, or -1
    // when nothing was written. A document written at index 4 is therefore read back as number 5.
    static int write(const doc& d, int n, const char* path = doc_path) {
        std::vector<const char*> p;
        for (const std::string& t : d) p.push_back(t.c_str());
        // write_doc is given no length, so the null pointer has to end the list. The pointers lead
        // into d's strings and hold only while d lives.
        p.push_back(nullptr);
        return write_doc(path, p.data(), n);
    }
    // Document n as read back; {"<none>"} when read_doc answers nothing.
    static doc read(int n, const char* path = doc_path) {
        char** r = read_doc(path, n);
        if (!r) return {"<none>"};
        doc d;
        for (char** p = r; *p; ++p) d.push_back(*p);
        // The strings were copied into d above, so the array can be released before returning.
        free_doc(r);
        return d;
    }
    std::vector<doc> all() {
        std::vector<doc> v;
        for (int n = 1, c = count_docs(doc_path); n <= c; ++n) v.push_back(read(n));
        return v;
    }
    static std::string row_text(int row, int col, int n) { return screen_text::cells(row, col, n); }
};

TEST_F(document_file_test, first_writes_create_the_file_byte_for_byte) {
    EXPECT_EQ(write({"ONE"}, 0), 0);
    EXPECT_EQ(write({"A", "", "B"}, 0), 1);
    EXPECT_EQ(write({"Smith & Co"}, 9), 2); // beyond the count: appended
    // The s suffix keeps the zeros inside the literal. It is split after each \x1A because a
    // following A would be read as one more hex digit.
    EXPECT_EQ(get(doc_host), "\xFF\x01\x03\x00"
                             "ONE\0\x1A"
                             "A\0\0B\0\x1A"
                             "Smith & Co\0\x1A"s);
    EXPECT_EQ(count_docs(doc_path), 3);
    EXPECT_EQ(all(), (std::vector<doc>{{"ONE"}, {"A", "", "B"}, {"Smith & Co"}}));
}

TEST_F(document_file_test, numbers_outside_the_file_read_nothing_or_an_empty_document) {
    put(doc_host, file_bytes({{"X"}, {"Y"}}));
    // Zero and negative numbers answer an empty list, not null; a number past the count or a
    // missing file answers null.
    EXPECT_EQ(read(0), doc{});
    EXPECT_EQ(read(-3), doc{});
    EXPECT_EQ(read(3), doc{"<none>"});
    EXPECT_EQ(read(1, "C:\\NONE.KVD"), doc{"<none>"});
    EXPECT_EQ(count_docs("C:\\NONE.KVD"), 0);
}

TEST_F(document_file_test, a_document_holds_one_to_ten_strings) {
    struct row {
        int given, kept;
    } rows[] = {{1, 1}, {4, 4}, {10, 10}, {12, 10}};
    for (const row& r : rows) {
        doc d;
        for (int i = 0; i < r.given; ++i) d.push_back("S" + std::to_string(i));
        int index = write(d, 0);
        ASSERT_GE(index, 0);
        // With 12 strings given, S0 to S9 are expected back and the last two are dropped without
        // an error.
        doc kept(d.begin(), d.begin() + r.kept);
        EXPECT_EQ(read(index + 1), kept) << r.given << " strings";
    }
    EXPECT_EQ(write({"after"}, 0), 4); // the cut document did not disturb the numbering
    EXPECT_EQ(read(5), doc{"after"});
}

TEST_F(document_file_test, the_file_holds_at_most_512_documents) {
    // 512 documents of 20 bytes: finding the last ones crosses several buffer refills.
    std::vector<doc> docs;
    // Starting from 1001 keeps each number at four digits, so the documents are equally long: 4 +
    // 12 + 1 = 17 bytes, and 4 + 512 * 17 = 8708 for the file, more than two fills of 4096.
    for (int i = 1; i <= 512; ++i) docs.push_back({"doc", "number " + std::to_string(1000 + i)});
    put(doc_host, file_bytes(docs));
    std::string before = get(doc_host);
    // In a full file both 0 and 513 mean an append, and both must be refused before a byte is
    // changed.
    EXPECT_EQ(write({"more"}, 0), -1);
    EXPECT_EQ(write({"more"}, 513), -1);
    EXPECT_EQ(get(doc_host), before);
    EXPECT_EQ(write({"last"}, 512), 511); // replacing stays possible
    EXPECT_EQ(read(512), doc{"last"});
    EXPECT_EQ(read(511), (doc{"doc", "number 1511"}));
    EXPECT_EQ(read(300), (doc{"doc", "number 1300"}));
    docs.back() = {"last"};
    EXPECT_EQ(get(doc_host), file_bytes(docs));
    EXPECT_EQ(count_docs(doc_path), 512);
}

TEST_F(document_file_test, replace_moves_the_tail_by_the_change_in_length) {
    struct row {
        const char* name;
        doc replacement;
    } rows[] = {
        {"longer", {"a much longer second text", "and more"}},
        {"shorter", {"2"}},
        {"same", {"BB"}},
        {"deleted", deleted},
    };
    // The old second document takes 10 bytes. {"2"} takes 3, so the third document must end up 7
    // bytes earlier; the longer text takes 36 and puts it 26 bytes later.
    for (const row& r : rows) {
        put(doc_host, file_bytes({{"first"}, {"second", "x"}, {"third"}}));
        EXPECT_EQ(write(r.replacement, 2), 1) << r.name;
        EXPECT_EQ(get(doc_host), file_bytes({{"first"}, r.replacement, {"third"}})) << r.name;
        EXPECT_EQ(read(3), doc{"third"}) << r.name;
    }
}

TEST_F(document_file_test, a_replace_that_cannot_take_the_old_files_place_leaves_it_whole) {
    std::string before = file_bytes({{"first"}, {"second"}});
    put(doc_host, before);
    // The old file is held open when the new one is complete: the exchange is refused.
    static int held = -1;
    // The hook runs between finishing the new file and the exchange. Its lambda captures nothing,
    // so the handle it fills has to be static.
    document_file().before_replace = [](const char*) {
        plat::dos_open(doc_path, plat::open_read | plat::share_deny_none, held);
    };
    EXPECT_EQ(write({"changed"}, 1), -1);
    plat::dos_close(held);
    EXPECT_EQ(get(doc_host), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root / "c"),
                            std::filesystem::directory_iterator()),
              1); // no new file left behind
}

TEST_F(document_file_test, a_replace_keeps_the_hidden_claim) {
    put(doc_host, file_bytes({{"first"}}));
    // A replace puts another file in the old one's place, so the hidden mark survives only if it
    // is carried over.
    ASSERT_EQ(plat::dos_set_attr(doc_path, plat::attr_hidden), plat::dos_ok);
    EXPECT_EQ(write({"second"}, 1), 0);
    uint8_t attr = 0;
    ASSERT_EQ(plat::dos_get_attr(doc_path, attr), plat::dos_ok);
    // Only the hidden bit is looked at; other attribute bits may be set as well.
    EXPECT_TRUE(attr & plat::attr_hidden);
    EXPECT_EQ(read(1), doc{"second"});
}

TEST_F(document_file_test, a_new_file_on_a_shared_locking_drive_is_created_claimed) {
    // The last argument makes D: the shared drive. The same write on C: must leave the hidden mark
    // off, so the claim follows from the drive and not from creating a file.
    plat::map_drive('D', (root / "d").string(), true);
    EXPECT_EQ(write({"net"}, 0, "D:\\SCRAP.KVD"), 0);
    EXPECT_EQ(write({"local"}, 0), 0);
    uint8_t remote = 0, local = 0;
    ASSERT_EQ(plat::dos_get_attr("D:\\SCRAP.KVD", remote), plat::dos_ok);
    ASSERT_EQ(plat::dos_get_attr(doc_path, local), plat::dos_ok);
    EXPECT_TRUE(remote & plat::attr_hidden);
    EXPECT_FALSE(local & plat::attr_hidden);
    EXPECT_EQ(read(1, "D:\\SCRAP.KVD"), doc{"net"});
}

TEST_F(document_file_test, an_open_error_other_than_a_missing_file_stops_the_program) {
    keys.keys = {0x0D, 0x0D};
    // The folder NOWHERE does not exist, which is another error than a missing file in an existing
    // folder, so no new file may be started. EXPECT_EXIT runs the write in a child process, whose
    // exit code 2 is checked.
    EXPECT_EXIT(write({"x"}, 0, "C:\\NOWHERE\\A-1-1.KVD"), ::testing::ExitedWithCode(2), "");
    EXPECT_FALSE(exists("c/NOWHERE"));
}

TEST_F(document_file_test, move_data_shifts_the_tail_in_both_directions) {
    // More than one chunk of the buffer, so that the order of the chunks matters.
    std::string body;
    // The letters repeat every 26 bytes and 4096 leaves 14 over, so a chunk that lands one buffer
    // off does not match.
    for (int i = 0; i < 9000; ++i) body += static_cast<char>('a' + i % 26);
    struct row {
        // Old and new places overlap when the distance is shorter than the tail. A move up by 3
        // has to start with the last chunk, or it would overwrite bytes not yet read; a move down
        // has to start with the first.
        long offset, distance;
    } rows[] = {{10, 5000}, {10, 3}, {6000, -5000}, {100, -1}};
    for (const row& r : rows) {
        put("c/MOVE.BIN", body);
        int h = -1;
        ASSERT_EQ(plat::dos_open("C:\\MOVE.BIN", plat::open_read_write, h), plat::dos_ok);
        move_data(h, r.offset, r.distance);
        plat::dos_close(h);
        std::string got = get("c/MOVE.BIN");
        std::string tail = body.substr(static_cast<size_t>(r.offset));
        // The size is only a lower bound, as a move down may leave old bytes behind the tail: from
        // 6000 by -5000, the 3000 bytes end at 4000 in a file that had 9000.
        ASSERT_GE(got.size(), static_cast<size_t>(r.offset + r.distance) + tail.size());
        EXPECT_EQ(got.substr(static_cast<size_t>(r.offset + r.distance), tail.size()), tail)
            << r.offset << " by " << r.distance;
        // Bytes before both the old and the new start must stay as they were: the first 10 for
        // (10, 3), the first 1000 for (6000, -5000).
        size_t head = static_cast<size_t>(std::min(r.offset, r.offset + r.distance));
        EXPECT_EQ(got.substr(0, head), body.substr(0, head));
    }
}

TEST_F(document_file_test, renumber_drops_deleted_documents) {
    put(doc_host, file_bytes({{"one"}, deleted, {"", "three"}, deleted, {"five"}}));
    EXPECT_EQ(count_docs(doc_path), 5); // deleted documents keep their places
    EXPECT_EQ(read(5), doc{"five"});
    static std::string shown;
    // The box is closed by the time renumber_docs returns, so its text has to be taken while the
    // rewrite still runs.
    document_file().before_replace = [](const char*) { shown = row_text(12, 23, 33); };
    renumber_docs(doc_path);
    // The counter runs over all five documents read, not just the three that are kept.
    EXPECT_EQ(shown, "Renumbering, Please wait...(   5)");
    EXPECT_EQ(get(doc_host), file_bytes({{"one"}, {"", "three"}, {"five"}}));
    EXPECT_FALSE(exists("c/C-1-3.KV$"));
    EXPECT_EQ(windows().level, -1); // the box is gone again
}

TEST_F(document_file_test, renumbering_only_deleted_documents_removes_the_file) {
    put(doc_host, file_bytes({deleted, deleted}));
    // With no document left to keep, the file goes away altogether; no header with a count of 0
    // stays behind.
    renumber_docs(doc_path);
    EXPECT_FALSE(exists(doc_host));
    EXPECT_FALSE(exists("c/C-1-3.KV$"));
}

TEST_F(document_file_test, renumber_leaves_a_file_with_a_bad_header_alone) {
    // Version 510 is one off the valid 511. The deleted document gives a renumbering something to
    // drop, so unchanged bytes show that it stopped at the header.
    std::string bad = file_bytes({deleted, {"kept"}}, 510);
    put(doc_host, bad);
    renumber_docs(doc_path);
    EXPECT_EQ(get(doc_host), bad);
}

TEST_F(document_file_test, a_rewrite_that_cannot_replace_the_file_leaves_it_whole_and_says_so) {
    std::string before = file_bytes({deleted, {"kept"}, {"a first"}});
    static int held = -1;
    // The hook stays set for both rewrites and opens the file anew in each, so each round has to
    // close its handle.
    document_file().before_replace = [](const char*) {
        plat::dos_open(doc_path, plat::open_read | plat::share_deny_none, held);
    };
    struct row {
        void (*rewrite)();
        // The 5 in these error texts is not a document count, as the file holds three; it goes
        // with the refused exchange, while earlier failures show other numbers.
        const char* shown;
    } const rows[] = {
        {[] { renumber_docs(doc_path); }, "Renumbering, Error.........(   5)"},
        {[] { alphabetize_docs(doc_path, 41); }, "Alphabetizing, Error.........(   5)"},
    };
    for (const row& r : rows) {
        put(doc_host, before);
        std::string seen;
        keys.keys = {0x0D};
        keys.before_read = [&] { seen = row_text(12, 23, static_cast<int>(std::strlen(r.shown))); };
        r.rewrite();
        plat::dos_close(held);
        EXPECT_EQ(seen, r.shown);
        EXPECT_EQ(get(doc_host), before);
        EXPECT_FALSE(exists("c/C-1-3.KV$"));
    }
}

TEST_F(document_file_test, alphabetize_orders_by_first_letter_then_by_the_first_string) {
    // Case does not count in the order: apple, APRICOT and avocado sort together ahead of Banana.
    // The deleted document is dropped, so seven documents become six.
    put(doc_host, file_bytes({{"apple", "1"},
                              deleted,
                              {"Banana", "2"},
                              {"", "cherry"}, // ordered by its second string
                              {"avocado", "3"},
                              {"APRICOT"},
                              {"blue"}}));
    // Only the error box may wait for a key; a rewrite that succeeds has to close its box by
    // itself.
    keys.before_read = [] { ADD_FAILURE() << "alphabetize waited for a key"; };
    static std::string shown;
    document_file().before_replace = [](const char*) { shown = row_text(12, 23, 35); };
    alphabetize_docs(doc_path, 41);
    EXPECT_EQ(shown, "Alphabetizing, Please wait...(   7)"); // the counter ends at the count
    EXPECT_EQ(all(), (std::vector<doc>{{"apple", "1"},
                                       {"APRICOT"},
                                       {"avocado", "3"},
                                       {"Banana", "2"},
                                       {"blue"},
                                       {"", "cherry"}}));
    EXPECT_EQ(windows().level, -1);
}

TEST_F(document_file_test, alphabetize_compares_only_the_fields_capacity) {
    put(doc_host, file_bytes({{"abcz"}, {"ABCA"}, {"abb"}}));
    // Compared in full, ABCA would come before abcz, since A sorts ahead of z; the limit of 3
    // hides that fourth letter.
    alphabetize_docs(doc_path, 3); // "abc" and "ABC" tie and keep their order
    EXPECT_EQ(all(), (std::vector<doc>{{"abb"}, {"abcz"}, {"ABCA"}}));
}

TEST_F(document_file_test, alphabetize_errors_are_shown_and_leave_the_file) {
    struct row {
        const char* name;
        std::string content; // empty: no file
        // The number in brackets tells the failures apart: 4 when the file is missing, 3 when the
        // header is cut short, 2 when the version is wrong.
        const char* shown;
    } rows[] = {
        {"no file", "", "Alphabetizing, Error.........(   4)"},
        {"short header", "\xFF\x01"s, "Alphabetizing, Error.........(   3)"},
        {"bad version", file_bytes({{"b"}, {"a"}}, 1), "Alphabetizing, Error.........(   2)"},
    };
    for (const row& r : rows) {
        // The row before may have left its file, and an empty content has to mean that there is
        // none.
        std::filesystem::remove(root / doc_host);
        if (!r.content.empty()) put(doc_host, r.content);
        std::string seen;
        keys.keys = {0x0D};
        keys.before_read = [&] { seen = row_text(12, 23, 35); };
        alphabetize_docs(doc_path, 41);
        EXPECT_EQ(seen, r.shown) << r.name;
        // A failed alphabetizing must not create the missing file either.
        EXPECT_EQ(exists(doc_host), !r.content.empty()) << r.name;
        if (!r.content.empty()) {
            EXPECT_EQ(get(doc_host), r.content) << r.name;
        }
    }
}

TEST_F(document_file_test, damaged_and_short_files_read_what_is_there) {
    // The end mark also ends an open string: in "x\0y\x1Az" the y is kept without its zero, and
    // the z after the mark belongs to no document. The end of the file closes a string and its
    // document in the same way.
    struct row {
        const char* name;
        std::string content;
        int n;
        doc expected;
    } rows[] = {
        {"count beyond the documents", file_bytes({{"a"}, {"b"}}, 511, 3), 3, {"<none>"}},
        {"last document without its end", file_bytes({{"a"}}, 511, 2) + "b\0c\0"s, 2, {"b", "c"}},
        {"string cut by the end of the file", file_bytes({{"a"}}, 511, 2) + "bro"s, 2, {"bro"}},
        {"string cut by the end of the document",
         file_bytes({}, 511, 1) + "x\0y\x1Az\0\x1A"s,
         1,
         {"x", "y"}},
        {"header only", file_bytes({}, 511, 1), 1, {"<none>"}},
        {"short header", "\xFF\x01\x01"s, 1, {"<none>"}},
    };
    for (const row& r : rows) {
        put(doc_host, r.content);
        EXPECT_EQ(read(r.n), r.expected) << r.name;
    }
    // Replacing a last document that lacks its end replaces all of it.
    put(doc_host, file_bytes({{"a"}}, 511, 2) + "b\0c"s);
    // Document 2 runs to the end of the file here, so nothing is left to move behind it, and the
    // new text brings the end mark the old one lacked.
    EXPECT_EQ(write({"new"}, 2), 1);
    EXPECT_EQ(get(doc_host), file_bytes({{"a"}, {"new"}}));
    // A string longer than the reading buffer comes back whole.
    std::string big(5000, 'q');
    put(doc_host, file_bytes({{big, "end"}}));
    EXPECT_EQ(read(1), (doc{big, "end"}));
}

TEST_F(document_file_test, a_wrong_version_is_refused_with_the_message) {
    // 0x0200 is 512, one past the valid version, and differs from it in both bytes.
    std::string bad = file_bytes({{"a"}}, 0x0200);
    put(doc_host, bad);
    EXPECT_EQ(count_docs(doc_path), 0);
    std::vector<std::string> seen;
    // One Enter for the message of the read and one for that of the write; count_docs above just
    // answers 0.
    keys.keys = {0x0D, 0x0D};
    keys.before_read = [&] { seen.push_back(row_text(24, 0, 80)); };
    EXPECT_EQ(read(1), doc{"<none>"});
    EXPECT_EQ(write({"b"}, 0), -1);
    ASSERT_EQ(seen.size(), 2u);
    for (const std::string& s : seen)
        EXPECT_NE(s.find("Error...Bad Document Version Number."), std::string::npos) << s;
    EXPECT_EQ(get(doc_host), bad);
    // A file shorter than its header (its making cut off) holds no documents: a write gives
    // it a whole header.
    put(doc_host, "\xFF"s);
    EXPECT_EQ(write({"b"}, 0), 0);
    EXPECT_EQ(get(doc_host), file_bytes({{"b"}}));
}

} // namespace
