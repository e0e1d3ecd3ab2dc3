// Text typed into the addendum editor comes back whole: whatever words, spaces, hyphens and
// Alt-T dates are typed, with a space, a hyphen, a date or a letter landing on every column
// of a line, the section saved to the addendum file and read back holds exactly the typed
// text once its lines are joined by the wrap rule, in one paragraph that ends on its last line.
#include "addendum/addendum_editor_fixture.h"
#include "form/addendum_file.h"
#include "form/report_file.h"
#include "platform/dos_files.h"

#include <filesystem>
#include <random>

namespace {

namespace fs = std::filesystem;

// The lines of one paragraph as one text: a line break stands for one space, except after
// a line that ends in a space or a hyphen.
std::string joined(const std::vector<text_line>& lines) {
    std::string s;
    for (const text_line& l : lines) {
        if (!s.empty() && !l.text.empty() && s.back() != ' ' && s.back() != '-') s += ' ';
        s += l.text;
    }
    return s;
}

// What one run types: the keys and the text they make.
struct typing {
    std::vector<uint16_t> keys;
    std::string text;
    void type(const std::string& s) {
        keys.insert(keys.end(), s.begin(), s.end());
        text += s;
    }
    void date() {
        keys.push_back(key_alt_t);
        text += today_date();
    }
    bool ends_in_space() const { return !text.empty() && text.back() == ' '; }
};

std::string word(std::mt19937& rng, int len) {
    std::string w;
    for (int i = 0; i < len; ++i) w += static_cast<char>('a' + rng() % 26);
    return w;
}

// Words of one to nine letters with single spaces between them, `n` characters in all and
// ending in a letter (when n > 0).
std::string filler(std::mt19937& rng, int n) {
    std::string s;
    while (static_cast<int>(s.size()) < n) {
        int room = n - static_cast<int>(s.size());
        if (!s.empty()) {
            if (room == 1) { // no room for a space and a letter: lengthen the last word
                s += 'z';
                break;
            }
            s += ' ';
            --room;
        }
        s += word(rng, std::min(room, 1 + static_cast<int>(rng() % 9)));
    }
    return s;
}

// Some lines more of words, hyphenated words and dates, so that the later wraps fall on
// other columns. One space at a time, none beside a hyphen.
void go_on(std::mt19937& rng, typing& t) {
    const bool date_leads_with_space = today_date()[0] == ' ';
    for (int i = 0; i < 30; ++i) {
        const int kind = static_cast<int>(rng() % 8);
        if (kind == 0 && !(date_leads_with_space && t.ends_in_space())) {
            t.date();
        } else if (kind == 1) {
            t.type(word(rng, 1 + static_cast<int>(rng() % 6)) + "-" +
                   word(rng, 1 + static_cast<int>(rng() % 6)));
        } else {
            t.type(word(rng, 1 + static_cast<int>(rng() % 11)));
        }
        t.type(" ");
    }
    t.type(word(rng, 3)); // the text ends in a letter
}

enum class token { space, hyphen, date, letter };

struct TypedText : AddendumEditorTest {
    fs::path root;

    void SetUp() override {
        AddendumEditorTest::SetUp();
        std::string tmpl = (fs::temp_directory_path() / "typed_text_XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        root = tmpl;
        fs::create_directories(root / "c" / "ADD");
        plat::reset_dos_files();
        plat::map_drive('C', (root / "c").string(), false);
        plat::session().current_drive = 2;
        std::memcpy(&setting(ls::form_code), "KVT", 4);
        for (location_id k : {ADDPATH, DEFPATH}) {
            char* entry = reinterpret_cast<char*>(&setting(ls::location + ls::location_size * k));
            std::memcpy(entry, "C:", 2);
            std::memcpy(entry + ls::location_dir, "\\ADD\\", 5);
        }
        reset_report_file();
        set_report_name("TYPED.KVT");
        report().free_space = [](char) { return int32_t{0x7FFFFFFF}; };
    }
    void TearDown() override {
        reset_report_file();
        plat::reset_dos_files();
        fs::remove_all(root);
        AddendumEditorTest::TearDown();
    }

    // Types `t` into an empty section, saves the addendum file and reads it back.
    void type_and_read_back(const typing& t) {
        release_pool();
        ASSERT_TRUE(create_pool());
        build(test_section, {{"", line_para_end}});
        edit(t.keys);
        expect_sound_pool();
        save_addendum();
        release_pool();
        ASSERT_TRUE(create_pool());
        load_addendum(addendum_of_report, -1, nullptr);
    }
};

TEST_F(TypedText, ReadsBackFromTheAddendumFileAsTyped) {
    const token tokens[] = {token::space, token::hyphen, token::date, token::letter};
    const char* names[] = {"space", "hyphen", "date", "letter"};
    for (int col = 0; col < 78; ++col) {
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE(std::string(names[k]) + " at column " + std::to_string(col));
            std::mt19937 rng(static_cast<unsigned>(col * 4 + k + 1));
            typing t;
            // A hyphen or a space comes after a letter; a date also after a space.
            const bool after_space =
                tokens[k] == token::date && col > 0 && rng() % 2 && today_date()[0] != ' ';
            t.type(filler(rng, after_space ? col - 1 : col));
            if (after_space) t.type(" ");
            switch (tokens[k]) {
            case token::space: t.type(col > 0 ? " " + word(rng, 2) + " next" : " next"); break;
            case token::hyphen: t.type("-" + word(rng, 4)); break;
            case token::date: t.date(); break;
            case token::letter: t.type(word(rng, 1)); break;
            }
            t.type(" ");
            go_on(rng, t);
            type_and_read_back(t);

            const std::vector<text_line> lines = section();
            EXPECT_EQ(joined(lines), t.text);
            for (size_t i = 0; i < lines.size(); ++i) {
                EXPECT_LE(lines[i].text.size(), 77u) << "line " << i;
                EXPECT_EQ(lines[i].flags, i + 1 == lines.size() ? line_para_end : 0)
                    << "line " << i;
            }
            if (HasFailure()) return;
        }
    }
}

} // namespace
