// Fuzz target: any bytes as a PAK file; one that loads (in the page order NORM, or INV for one
// input in three) has every block selected and is built into a new PAK by build-a-PAK. The
// built PAK must load without a fault and give the same blocks: titles, hidden marks, N
// numbers and what a run takes of each command (modifiers are not written); its head must
// read for the menu. A PAK that cannot be written within the line limit must be refused with
// the write warning.
#include "fuzz_support.h"

#include "print/build_pak.h"
#include "print/frame_state.h"
#include "print/menu_state.h"
#include "print/single_page.h"

#include <array>
#include <cstring>

namespace {

constexpr char source_path[] = "C:\\PAK\\F.PAK";
constexpr char built_path[] = "C:\\PAK\\KVT-C.PAK";

struct block_text {
    std::string title;
    int hidden;
    std::array<int, 5> numbers;
    std::vector<std::string> commands;
    bool operator==(const block_text&) const = default;
};

// What a run takes from a command: an A command its first eight values, a P command its page
// and indent; the others all of their text.
std::string used(const char* c) {
    std::string t = c;
    if (t[0] == 'A' && t.size() > 9) t.resize(9);
    if (t[0] == 'P' && t.size() > 3) t.resize(3);
    return t;
}

std::vector<block_text> table_now() {
    std::vector<block_text> out;
    const pak_table_state& t = pak_table();
    for (int j = 0; j < pak_block_count(); ++j) {
        const pak_block& b = t.block[j];
        block_text k{b.title ? b.title : "",
                     b.hidden,
                     {b.ord, b.rep, b.pagetype, b.draft_ptype, b.final_ptype},
                     {}};
        for (int c = 0; c < pak_command_slots && b.com[c]; ++c)
            k.commands.push_back(used(b.com[c]));
        out.push_back(k);
    }
    return out;
}

void show(const char* what, const std::vector<block_text>& v) {
    std::fprintf(stderr, "%s:\n", what);
    for (const auto& b : v) {
        std::fprintf(stderr, "  %c [%s] N %d %d %d %d %d\n", b.hidden ? 'H' : 'T', b.title.c_str(),
                     b.numbers[0], b.numbers[1], b.numbers[2], b.numbers[3], b.numbers[4]);
        for (const auto& c : b.commands) std::fprintf(stderr, "    [%s]\n", c.c_str());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::set_up();
    static bool configured = fuzz::guarded([] { p_init_pcd(); });
    if (!configured) std::abort();
    fuzz::write_file("PAK/F.PAK", data, size);
    std::error_code ec;
    std::filesystem::remove(fuzz_drive::the_drive().root / "PAK/KVT-C.PAK", ec);
    const char order = size % 3 == 0 ? 'I' : 'N';
    st.order_f = order;
    if (fuzz::guarded([] { loadpak(source_path); }) && pak_block_count() > 0) {
        const std::vector<block_text> loaded = table_now();
        single_page_state& s = current_spage();
        for (int j = 0; j < pak_block_count(); ++j) s.block[j] = 1;
        // Build, an empty title, Return.
        push_key(key_enter);
        push_key('Y');
        print_frame().message_text[0] = 0;
        fuzz::require(fuzz::guarded([] { build_a_pak(); }), "build-a-PAK ends");
        reset_pushback();
        st.order_f = order;
        // A PAK whose lines cannot all be written within the line limit (a string holding the
        // byte that separates strings takes two more) is refused with the write warning, and
        // nothing is written.
        if (!std::filesystem::exists(fuzz_drive::the_drive().root / "PAK/KVT-C.PAK", ec)) {
            fuzz::require(std::strstr(print_frame().message_text, "file write error") != nullptr,
                          "a PAK not built was refused with the warning");
            reset_pushback();
            reset_print_menus();
            fuzz::tidy_up();
            return 0;
        }
        fuzz::require(fuzz::guarded([] { loadpak(built_path); }), "the built PAK loads");
        const std::vector<block_text> built = table_now();
        if (built != loaded) {
            show("loaded", loaded);
            show("built", built);
        }
        fuzz::require(built == loaded, "the built PAK holds the blocks selected");
        fuzz::require(fuzz::guarded([] {
                          int16_t printer = 0;
                          heap_release(read_pak_title(built_path, printer));
                      }),
                      "the built PAK's head reads");
    }
    reset_pushback();
    reset_print_menus();
    fuzz::tidy_up();
    return 0;
}
