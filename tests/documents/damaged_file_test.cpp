// Writes to damaged document files: a header count above or below the documents present, a
// last document without its end, and a table of generated malformed files (a fuzz-style
// robustness check of the reader and writer). After every write the number reported reads
// the new text back and no other document reads differently.
#include "documents/document_file.h"

#include "common/fake_keys.h"
#include "common/screen.h"
#include "common/windows.h"
#include "platform/dos_fixture.h"

#include <random>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

using doc = std::vector<std::string>;

constexpr char doc_path[] = "C:\\F-1-2.KVD";
constexpr char doc_host[] = "c/F-1-2.KVD";

std::string header(int count, int version = 511) {
    std::string s;
    s += static_cast<char>(version & 0xFF);
    s += static_cast<char>(version >> 8);
    s += static_cast<char>(count & 0xFF);
    s += static_cast<char>(count >> 8);
    return s;
}

class damaged_file_test : public dos_tree {
  protected:
    fake_keys keys;

    void SetUp() override {
        dos_tree::SetUp();
        reset_document_file();
        reset_screen();
        reset_window_stack();
        // The wrong-version message waits for a key.
        keys.before_read = [this] {
            if (keys.keys.empty()) keys.keys.push_back(0x0D);
        };
    }
    void TearDown() override {
        reset_document_file();
        dos_tree::TearDown();
    }

    static int write(const doc& d, int n) {
        std::vector<const char*> p;
        for (const std::string& t : d) p.push_back(t.c_str());
        p.push_back(nullptr);
        return write_doc(doc_path, p.data(), n);
    }
    static doc read(int n) {
        char** r = read_doc(doc_path, n);
        if (!r) return {"<none>"};
        doc d;
        for (char** p = r; *p; ++p) d.push_back(*p);
        free_doc(r);
        return d;
    }
    // Every document the header's count lets one read, and one beyond.
    static std::vector<doc> readable() {
        std::vector<doc> v;
        int c = count_docs(doc_path);
        for (int n = 1; n <= c + 1; ++n) {
            doc d = read(n);
            if (d == doc{"<none>"}) break;
            v.push_back(d);
        }
        return v;
    }

    // Writes `d` as number n and checks the promise of every write: the number answered
    // reads `d` back, every other document that read back before reads the same, and the
    // count is where the documents end.
    void check_write(const doc& d, int n, const std::string& name) {
        std::vector<doc> before = readable();
        std::string bytes = get(doc_host);
        int index = write(d, n);
        if (index < 0) {
            EXPECT_EQ(get(doc_host), bytes) << name << ": a refused write changed the file";
            return;
        }
        std::vector<doc> after = readable();
        ASSERT_LT(static_cast<size_t>(index), after.size()) << name;
        doc kept(d.begin(), d.begin() + std::min<size_t>(d.size(), max_doc_strings));
        EXPECT_EQ(after[static_cast<size_t>(index)], kept) << name << ": number " << index + 1;
        for (size_t i = 0; i < before.size(); ++i)
            if (static_cast<int>(i) != index) {
                ASSERT_LT(i, after.size()) << name << ": document " << i + 1 << " lost";
                EXPECT_EQ(after[i], before[i]) << name << ": document " << i + 1 << " changed";
            }
        EXPECT_EQ(count_docs(doc_path), static_cast<int>(after.size())) << name;
        EXPECT_EQ(static_cast<int>(after.size()),
                  std::max(static_cast<int>(before.size()), index + 1))
            << name;
    }
};

TEST_F(damaged_file_test, an_append_gets_the_number_that_reads_it_back) {
    struct row {
        const char* name;
        std::string content;
        int reported;
        std::string expected; // the file afterwards
    } rows[] = {
        {"count higher than the documents present",
         header(5) + "a\0\x1A"
                     "b\0\x1A"s,
         3,
         header(3) + "a\0\x1A"
                     "b\0\x1A"
                     "new\0\x1A"s},
        {"count lower than the documents present",
         header(1) + "a\0\x1A"
                     "b\0\x1A"
                     "c\0\x1A"s,
         2,
         header(2) + "a\0\x1A"
                     "new\0\x1A"s},
        {"last document without its end",
         header(2) + "a\0\x1A"
                     "b\0c\0"s,
         3,
         header(3) + "a\0\x1A"
                     "b\0c\0\x1A"
                     "new\0\x1A"s},
        {"last string without its end",
         header(2) + "a\0\x1A"
                     "bro"s,
         3,
         header(3) + "a\0\x1A"
                     "bro\0\x1A"
                     "new\0\x1A"s},
        {"count higher and last document open",
         header(9) + "a\0\x1A"
                     "b\0"s,
         3,
         header(3) + "a\0\x1A"
                     "b\0\x1A"
                     "new\0\x1A"s},
        {"no documents behind a count", header(4), 1, header(1) + "new\0\x1A"s},
    };
    for (const row& r : rows) {
        put(doc_host, r.content);
        check_write({"new"}, 0, r.name);
        EXPECT_EQ(write({"again"}, 0) + 1, r.reported + 1) << r.name << ": the next append";
        put(doc_host, r.content);
        EXPECT_EQ(write({"new"}, 0) + 1, r.reported) << r.name;
        EXPECT_EQ(get(doc_host), r.expected) << r.name;
    }
}

TEST_F(damaged_file_test, a_replace_beyond_the_documents_present_appends) {
    // Count 4, two documents: number 4 cannot be read, so writing it appends as number 3.
    put(doc_host, header(4) + "a\0\x1A"
                              "b\0\x1A"s);
    EXPECT_EQ(write({"four"}, 4), 2);
    EXPECT_EQ(read(3), doc{"four"});
    // Replacing inside a file with an open last document keeps that one apart.
    put(doc_host, header(3) + "a\0\x1A"
                              "b\0\x1A"
                              "c"s);
    EXPECT_EQ(write({"B2", "x"}, 2), 1);
    EXPECT_EQ(get(doc_host), header(3) + "a\0\x1A"
                                         "B2\0x\0\x1A"
                                         "c\0\x1A"s);
}

// Malformed files made from sound ones by a seeded generator: cut at any byte, a changed
// count, a dropped or added 1Ah or NUL, stray bytes, a damaged version word.
std::string malformed(std::mt19937& rng, std::string& how) {
    std::uniform_int_distribution<int> small(0, 6);
    int docs = small(rng);
    std::string body;
    for (int d = 0; d < docs; ++d) {
        int strings = 1 + small(rng) % 4;
        for (int s = 0; s < strings; ++s) {
            int len = small(rng) * 2;
            for (int i = 0; i < len; ++i) body += static_cast<char>('a' + (rng() % 26));
            body += '\0';
        }
        body += '\x1A';
    }
    int count = docs;
    int version = 511;
    switch (rng() % 7) {
    case 0:
        count = docs + 1 + static_cast<int>(rng() % 4);
        how = "count high";
        break;
    case 1:
        count = docs > 0 ? static_cast<int>(rng() % static_cast<unsigned>(docs)) : 0;
        how = "count low";
        break;
    case 2:
        if (!body.empty()) body.resize(rng() % body.size());
        how = "cut";
        break;
    case 3:
        for (char& c : body)
            if (c == '\x1A' && rng() % 3 == 0) c = 'z';
        how = "ends dropped";
        break;
    case 4:
        for (char& c : body)
            if (c == '\0' && rng() % 3 == 0) c = '\x1A';
        how = "ends added";
        break;
    case 5:
        if (rng() % 2) version = static_cast<int>(rng() % 1024);
        how = "version";
        break;
    default: how = "sound"; break;
    }
    std::string file = header(count, version) + body;
    if (how == "cut" && rng() % 4 == 0) file.resize(rng() % 4); // a short header
    return file;
}

TEST_F(damaged_file_test, generated_malformed_files_read_and_take_writes_soundly) {
    std::mt19937 rng(20240611);
    for (int i = 0; i < 300; ++i) {
        std::string how;
        std::string content = malformed(rng, how);
        std::string name = "case " + std::to_string(i) + " (" + how + ")";
        put(doc_host, content);
        // Reading never writes.
        for (int n = -1; n <= count_docs(doc_path) + 2; ++n) read(n);
        ASSERT_EQ(get(doc_host), content) << name;
        int n = static_cast<int>(rng() % 5);
        doc d{"w" + std::to_string(i)};
        if (rng() % 3 == 0) d.push_back("");
        check_write(d, n, name + " writing " + std::to_string(n));
        if (::testing::Test::HasFailure()) break;
    }
}

} // namespace
