// Typing any text into any TEXT field of the form: the buffer reads back as the text, and the
// screen shows the text's characters in order, run after run, as far as the field shows it;
// so it does after more is typed in front of it and taken out again.
#include "text_fixture.h"

#include <random>
#include <string>
#include <vector>

namespace {

// Words of every length (some longer than ten letters, some longer than a row's room to
// the limit) joined by spaces, double spaces and hyphens.
std::string random_text(std::mt19937& rng, int max_len) {
    std::uniform_int_distribution<int> word_len(1, 14), pick(0, 99), letter(0, 25);
    std::string s;
    while (static_cast<int>(s.size()) < max_len) {
        int n = pick(rng) < 8 ? 20 + pick(rng) % 40 : word_len(rng);
        for (int i = 0; i < n; ++i) s += static_cast<char>('a' + letter(rng));
        int sep = pick(rng);
        s += sep < 70 ? " " : sep < 85 ? "-" : sep < 95 ? "  " : ". ";
    }
    s.resize(static_cast<size_t>(max_len));
    return s;
}

struct TextProperty : TextFixture {
    // Types `keys` then Enter, quickly (keys waiting while the field is drawn) or slowly.
    static void type(const std::vector<uint16_t>& keys, bool fast, int start) {
        reset_pushback();
        std::vector<uint16_t> k = keys;
        k.push_back(key_enter);
        if (fast) {
            fake_keys src;
            src.keys.assign(k.begin(), k.end());
            EDIT_TEXT(start, 0);
        } else {
            slow_keys src;
            src.keys.assign(k.begin(), k.end());
            EDIT_TEXT(start, 0);
        }
    }
    static void expect_shown_in_order(const std::string& text) {
        const int shown = shown_end();
        EXPECT_LE(shown, static_cast<int>(text.size()));
        EXPECT_EQ(shown_text(), text.substr(0, static_cast<size_t>(shown)));
        // Whatever the field could not show stands past its last run.
        if (shown < static_cast<int>(text.size())) {
            EXPECT_GT(shown, text_editor().capacity * 3 / 4);
        }
    }
};

TEST_F(TextProperty, TypedTextReadsBackAndShowsInOrder) {
    std::mt19937 rng(4711);
    int fields = 0;
    for (int s = 0; s < screen_count; ++s) {
        for (int n = 1; n <= field_count(s); ++n) {
            const field_def& f = screen_table()[s].fields[n - 1];
            if (kind_of(f) != TEXT) continue;
            char id[field_id_size];
            field_id(s, n, id, sizeof id);
            ++fields;
            for (int round = 0; round < 3; ++round) {
                SCOPED_TRACE(std::string(id) + " round " + std::to_string(round));
                plat::reset_private_session();
                const layout_def l = layout_of(id);
                SCREEN_CONVERT(l);
                INIT_TEXT(nullptr);
                const bool fast = round % 2 == 1;
                std::uniform_int_distribution<int> len(1, l.total + 20);
                std::string text = random_text(rng, len(rng));
                if (text[0] == ' ') text[0] = 'x'; // Enter would blank the field
                type(keys_of(text), fast, 0);
                EXPECT_EQ(line(), text);
                EXPECT_EQ(text_editor().cursor, static_cast<int>(text.size()));
                expect_shown_in_order(text);

                // Then more typed at the front, in the middle of the flowed text.
                const std::string front = random_text(rng, 1 + static_cast<int>(rng() % 12));
                type(keys_of(front), !fast, 0);
                EXPECT_EQ(line(), front + text);
                expect_shown_in_order(front + text);

                // And taken out again, so that the words below move back up.
                std::vector<uint16_t> dels(front.size(), round % 3 ? key_del : key_backspace);
                type(dels, fast, round % 3 ? 0 : static_cast<int>(front.size()));
                EXPECT_EQ(line(), text);
                expect_shown_in_order(text);
                if (HasFailure()) return;
            }
        }
    }
    EXPECT_GT(fields, 150); // every TEXT field of the twelve screens
}

} // namespace
