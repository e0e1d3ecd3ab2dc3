// Typing any text into any TEXT field of the form: the buffer reads back as the text as far
// as the field can show it, every character it cannot show is refused with the bell, and the
// screen shows the buffer's characters in order, run after run; so it does after more is
// typed in front of it and taken out again.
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
        EXPECT_EQ(shown_end(), static_cast<int>(text.size()));
        EXPECT_EQ(shown_text(), text);
    }
    // The buffer holds `typed` less the characters refused, one bell for each; a refusal
    // comes only when the field is nearly full.
    static void expect_taken(const std::string& typed, int bells_before) {
        const std::string held = line();
        size_t j = 0;
        for (size_t i = 0; i < typed.size() && j < held.size(); ++i)
            if (typed[i] == held[j]) ++j;
        EXPECT_EQ(j, held.size()) << "the buffer holds what was not typed";
        const int refused = static_cast<int>(typed.size() - held.size());
        EXPECT_EQ(bells() - bells_before, refused);
        if (refused > 0) {
            EXPECT_GT(static_cast<int>(held.size()), text_editor().capacity * 3 / 4);
        }
        expect_shown_in_order(held);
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
                int before = bells();
                type(keys_of(text), fast, 0);
                expect_taken(text, before);
                const std::string taken = line();
                EXPECT_EQ(text_editor().cursor, static_cast<int>(taken.size()));

                // Then more typed at the front, in the middle of the flowed text.
                const std::string front = random_text(rng, 1 + static_cast<int>(rng() % 12));
                before = bells();
                type(keys_of(front), !fast, 0);
                const std::string grown = line();
                ASSERT_GE(grown.size(), taken.size());
                EXPECT_EQ(grown.substr(grown.size() - taken.size()), taken);
                expect_taken(front + taken, before);

                // And taken out again, so that the words below move back up.
                const size_t added = grown.size() - taken.size();
                std::vector<uint16_t> dels(added, round % 3 ? key_del : key_backspace);
                type(dels, fast, round % 3 ? 0 : static_cast<int>(added));
                EXPECT_EQ(line(), taken);
                expect_shown_in_order(taken);
                if (HasFailure()) return;
            }
        }
    }
    EXPECT_GT(fields, 150); // every TEXT field of the twelve screens
}

} // namespace
