// Random editing in the addendum editor: whatever keys are typed, on sections with rulers and
// marks and with the pool nearly full or not, every section stays a sound chain, no line is
// lost from the pool, no line grows past 78 characters and rulers keep their 78 cells.
#include "addendum/addendum_editor_fixture.h"

#include <random>

namespace {

const std::vector<uint16_t> editing_keys = {
    key_enter,     key_del,        key_backspace, key_ctrl('G'), key_ctrl('T'), key_ctrl('Y'),
    key_left,      key_right,      key_up,        key_down,      key_home,      key_end,
    key_pgup,      key_pgdn,       key_ctrl_home, key_ctrl_end,  key_ctrl_pgup, key_ctrl_pgdn,
    key_ctrl_left, key_ctrl_right, key_alt_i,     key_alt_m,     key_alt_c,     key_tab,
    key_ctrl('B'), key_alt_t,      key_ins,       key_ctrl('E'), key_ctrl('X'), key_ctrl('N'),
};

std::vector<uint16_t> random_keys(std::mt19937& rng, int n) {
    const std::string letters = "abcdlrdLRD -.,0123456789";
    std::vector<uint16_t> out;
    std::uniform_int_distribution<int> pick(0, 99);
    for (int i = 0; i < n; ++i) {
        const int p = pick(rng);
        if (p < 60) {
            out.push_back(static_cast<uint8_t>(letters[rng() % letters.size()]));
        } else {
            out.push_back(editing_keys[rng() % editing_keys.size()]);
        }
    }
    return out;
}

std::vector<text_line> random_section(std::mt19937& rng) {
    std::vector<text_line> lines;
    const int n = 1 + static_cast<int>(rng() % 14);
    for (int i = 0; i < n; ++i) {
        const int kind = static_cast<int>(rng() % 10);
        if (kind == 0) {
            std::string ruler = ruler_text;
            ruler[rng() % 78] = "LRD"[rng() % 3];
            lines.push_back({ruler, line_ruler});
            continue;
        }
        std::string text;
        const int words = static_cast<int>(rng() % 12);
        for (int w = 0; w < words; ++w)
            text += std::string(1 + rng() % 9, static_cast<char>('a' + rng() % 26)) + " ";
        if (text.size() > 77) text.resize(77);
        uint8_t flags = 0;
        if (rng() % 3 == 0) flags |= line_para_end;
        if (rng() % 5 == 0) flags |= line_mark_a;
        if (rng() % 5 == 0) flags |= line_mark_b;
        if (rng() % 6 == 0) flags |= line_default;
        lines.push_back({text, flags});
    }
    return lines;
}

using EditorProperty = AddendumEditorTest;

TEST_F(EditorProperty, AnyKeysKeepTheSectionsSoundAndThePoolWhole) {
    for (unsigned seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        release_pool();
        ASSERT_TRUE(create_pool());
        std::mt19937 rng(seed);
        const auto lines = random_section(rng);
        build(test_section, lines);
        // Every third run leaves only a few lines free.
        if (seed % 3 == 0) {
            const int keep_free = static_cast<int>(rng() % 6);
            build(0, std::vector<text_line>(pool_lines - lines.size() - keep_free, {"x", 0}));
        }
        edit(random_keys(rng, 400), static_cast<int>(rng() % lines.size()));
        expect_sound_pool();
        for (const text_line& l : section()) {
            if (l.flags & line_ruler) {
                EXPECT_EQ(l.text.size(), 78u);
            }
        }
        EXPECT_GE(current_index(), 0); // the editor ended on a line of its section
        if (HasFailure()) break;
    }
}

} // namespace
