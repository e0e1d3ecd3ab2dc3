// The fault and crash loops over build-a-PAK writing the selected pages over an earlier PAK
// of the target letter: after each run the PAK holds its old or its new bytes (never cut
// short, which would end the program when it is next loaded), the menu offers the letter only
// when the new PAK is in place, nothing but the new file of an unfinished build lies beside
// it, which the next build removes, and a PAK that kept its old bytes was a failure the user
// was shown (the warning, or the error box that ends the program).
#include "menu_fixture.h"

#include "platform/fault_sweep.h"
#include "print/build_pak.h"
#include "print/pak_run.h"
#include "print/single_page.h"

#include <set>

namespace {

namespace fs = std::filesystem;

const char* const old_pak =
    "V 071387\nT An earlier custom PAK\nT Old page\nN 1 1 0 0 0\nP 9 0\n*\n";

// A fault that no run comes to: the operation in a child of its own, as it runs unhurt.
plat::fault_setting never() {
    plat::fault_setting f;
    f.any = true;
    f.nth = 1L << 40;
    f.error = EIO;
    return f;
}

struct BuildPakFaults : MenuTest {
    std::string new_bytes;
    std::set<std::string> first_names; // the PAK folder's files besides the target
    bool keep_files = false;           // the next build runs over what a run left

    void SetUp() override {
        MenuTest::SetUp();
        // Blocks enough for the PAK to take several of the file's buffers.
        write("PAK/KVT-A.PAK", pages_pak(40, {3}));
        p_init();
        st.sp_menu = 0;
        propak("C:\\PAK\\KVT-A.PAK", 0, 0, 0, 0);
        single_page_state& s = current_spage();
        list_blocks(s);
        for (int i = 0; i < 40; ++i) s.selected[i] = s.block[i] = 1;
        for (auto& e : fs::directory_iterator(root / "c/PAK"))
            first_names.insert(e.path().filename().string());
        print_frame().fatal_escape = [] { plat::exit_process(1); }; // as the error box ends
    }
    std::set<std::string> others() {
        std::set<std::string> out;
        for (auto& e : fs::directory_iterator(root / "c/PAK"))
            out.insert(e.path().filename().string());
        for (const auto& n : first_names) out.erase(n);
        out.erase("KVT-C.PAK");
        return out;
    }
    // Letter C (the first target), the title, Y to overwrite the earlier PAK.
    void build() {
        keys.answers.assign({'Y', 'N', 'e', 'w', key_enter, 'Y'});
        build_a_pak();
    }
};

TEST_F(BuildPakFaults, BuildingOverAnEarlierPak) {
    sweep::operation op;
    op.name = "build-a-PAK";
    op.prepare = [&] {
        if (keep_files) return;
        for (const auto& n : others()) fs::remove_all(root / "c/PAK" / n);
        write("PAK/KVT-C.PAK", old_pak);
    };
    op.run = [&] {
        build();
        return sweep::result{menu_letter_entry('C')->offered, false};
    };
    // A box shown (its text is kept as its closing key is read), or the error box's text
    // composed as the program ends.
    op.told = [&] { return !keys.boxes.empty() || print_frame().message_text[0] != '\0'; };
    op.may_exit = true; // a PAK that cannot be created ends the program
    // The new PAK, learned in a child so that this process keeps its menu as it was.
    new_bytes = "";
    sweep::outcome learned = sweep::run_in_child(op, never());
    ASSERT_TRUE(learned.completed);
    new_bytes = read("PAK/KVT-C.PAK");
    ASSERT_GT(new_bytes.size(), 1024u);
    ASSERT_NE(std::string::npos, new_bytes.find("\nT Page 39\n"));
    ASSERT_EQ(std::set<std::string>{}, others());

    op.check = [&](const sweep::outcome& o, const std::string& point) {
        SCOPED_TRACE(point);
        const std::string now = exists("PAK/KVT-C.PAK") ? read("PAK/KVT-C.PAK") : "(gone)";
        EXPECT_TRUE(now == old_pak || now == new_bytes) << now.size() << " bytes";
        EXPECT_TRUE(!o.completed || now == new_bytes) << "the menu offers a PAK not written";
        EXPECT_TRUE(o.killed || now == new_bytes || o.told) << "the PAK was kept unheard of";
        const std::set<std::string> left = others();
        if (left.empty()) return;
        EXPECT_EQ(std::set<std::string>{"KVT-C.~AK"}, left);
        keep_files = true;
        sweep::outcome next = sweep::run_in_child(op, never());
        keep_files = false;
        EXPECT_TRUE(next.completed);
        EXPECT_EQ(std::set<std::string>{}, others()) << "the next build removes it";
        EXPECT_EQ(new_bytes, read("PAK/KVT-C.PAK"));
    };
    sweep::fault_loop(op);
    sweep::crash_loop(op);
}

} // namespace
