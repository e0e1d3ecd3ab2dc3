// The fault and crash loops over the block file commands of the addendum editor, each run
// through the editor's keys: ^KW writing a marked block over an earlier block file, ^KR
// reading a block file of several chunks into a section, ^KJ deleting a block file. After
// each run the block file holds its old or its new bytes (or, deleted, is gone), only the new
// file of an unfinished write lies beside it, which the next write removes; the section holds
// its old lines or the whole text read, never a part of it, and no pool line is lost; and a
// file or section that kept its old contents was a failure the user heard of (the bell of the
// command's message).
#include "addendum/block_fixture.h"

#include "platform/fault_sweep.h"

#include <set>

namespace {

namespace fs = std::filesystem;

constexpr uint8_t end = line_para_end;

// The command's keys, then Esc for every further read: Esc closes a message and leaves the
// editor. A run that reads on and on is ended.
struct script_keys : plat::key_source {
    std::vector<uint16_t> keys;
    size_t next = 0;
    int reads = 0;
    explicit script_keys(std::vector<uint16_t> k) : keys(std::move(k)) {
        plat::set_key_source(this);
    }
    ~script_keys() override { plat::set_key_source(nullptr); }
    bool waiting() override { return false; }
    uint16_t read() override {
        if (++reads > 200) {
            std::fprintf(stderr, "block faults: the editor reads keys on and on\n");
            _exit(99);
        }
        return next < keys.size() ? keys[next++] : key_esc;
    }
    bool wait(int) override { return true; }
};

// Lines enough for a block file of several of the reader's 80-byte chunks.
std::vector<text_line> sample_lines() {
    return {{"The roof was inspected on the north side and found sound,", 0},
            {"with two shingles replaced since the last visit.", end},
            {"", end},
            {"Gutters: cleared; the downspout at the garage still drains onto the walk.", end},
            {"Second paragraph of the notes, short.", end}};
}

struct BlockFaults : BlockTest {
    std::string old_bytes, new_bytes; // the block file before and after the operation
    std::vector<text_line> old_lines, new_lines;
    int bells_before = 0;
    bool ran_here = false; // the last run was made in this process, not in a child

    static std::vector<uint16_t> mark_all_and(char command, const char* name) {
        const int lines = static_cast<int>(sample_lines().size());
        return join({cmd('b'),
                     times(lines - 1, key_down),
                     {key_end},
                     cmd('k'),
                     cmd(command),
                     keys_of(name),
                     {key_enter}});
    }
    static std::vector<uint16_t> command_on(char command, const char* name) {
        return join({cmd(command), keys_of(name), {key_enter}});
    }

    // In the parent: the DOC folder holding only the old block file, and the section.
    void prepare(const std::vector<text_line>& lines) {
        for (auto& e : fs::directory_iterator(drive.path / "DOC")) fs::remove_all(e.path());
        put_doc_file("NOTES.KVD", old_bytes);
        prepare_section(lines);
    }
    // The pool holding only the section.
    void prepare_section(const std::vector<text_line>& lines) {
        release_pool();
        ASSERT_TRUE(create_pool());
        build(test_section, lines);
        bells_before = bells();
        ran_here = false;
    }
    static void run_editor(const std::vector<uint16_t>& script) {
        script_keys k(script);
        char work[80];
        edit_section(test_section, pool().head[test_section], 0, work);
    }
    std::string file_now() const {
        return doc_exists("NOTES.KVD") ? doc_file("NOTES.KVD") : "(gone)";
    }
    std::set<std::string> others() const {
        std::set<std::string> out;
        for (auto& e : fs::directory_iterator(drive.path / "DOC"))
            out.insert(e.path().filename().string());
        out.erase("NOTES.KVD");
        return out;
    }

    // The operation once without faults, for the file and section it leaves.
    void learn(const std::vector<text_line>& lines, const std::vector<uint16_t>& script) {
        prepare(lines);
        old_lines = section();
        run_editor(script);
        new_bytes = file_now();
        new_lines = section();
        ASSERT_TRUE(new_bytes != old_bytes || new_lines != old_lines);
        ASSERT_EQ(bells_before, bells()) << "a run that succeeds rings no bell";
        ASSERT_EQ(std::set<std::string>{}, others());
    }

    sweep::operation operation(const char* name, const std::vector<text_line>& lines,
                               const std::vector<uint16_t>& script) {
        sweep::operation op;
        op.name = name;
        op.prepare = [this, lines] { prepare(lines); };
        op.run = [this, script] {
            ran_here = true;
            run_editor(script);
            return sweep::result{file_now() == new_bytes && section() == new_lines, false};
        };
        op.told = [this] { return bells() > bells_before; };
        op.check = [this, lines, script](const sweep::outcome& o, const std::string& point) {
            SCOPED_TRACE(point);
            const std::string now = file_now();
            const bool file_new = now == new_bytes;
            EXPECT_TRUE(now == old_bytes || file_new)
                << "the block file holds " << now.size() << " bytes, neither old ("
                << old_bytes.size() << ") nor new (" << new_bytes.size() << ")";
            bool section_new = true;
            if (ran_here) {
                // The section lives in the process that ran: only a run here can be looked at.
                const std::vector<text_line> shown = section();
                section_new = shown == new_lines;
                EXPECT_TRUE(shown == old_lines || section_new)
                    << "the section holds " << shown.size() << " lines, neither the "
                    << old_lines.size() << " before nor the " << new_lines.size() << " after";
                expect_sound_pool();
            }
            const bool done = file_new && section_new;
            EXPECT_TRUE(!o.completed || done);
            EXPECT_TRUE(o.killed || done || o.told) << "the command failed unheard of";
            const std::set<std::string> left = others();
            if (left.empty()) return;
            EXPECT_EQ(std::set<std::string>{"NOTES.~VD"}, left) << "left behind";
            // What an unfinished write left, the next one removes.
            prepare_section(lines);
            run_editor(script);
            EXPECT_EQ(std::set<std::string>{}, others()) << "after the next write";
            EXPECT_EQ(new_bytes, file_now()) << "the next write";
        };
        return op;
    }
};

TEST_F(BlockFaults, WritingABlockOverAnEarlierBlockFile) {
    old_bytes = file_of("an earlier block of the same name");
    const auto script = mark_all_and('w', "notes");
    learn(sample_lines(), script);
    ASSERT_GT(new_bytes.size(), 160u);
    auto op = operation("block file write", sample_lines(), script);
    sweep::fault_loop(op);
    sweep::crash_loop(op);
}

TEST_F(BlockFaults, ReadingABlockFileIntoASection) {
    old_bytes = file_of("Read back: the roof was inspected on the north side and found sound, "
                        "with two shingles replaced.\r\nGutters cleared; the downspout at the "
                        "garage still drains onto the walk.\r\nLast line");
    ASSERT_GT(old_bytes.size(), 160u);
    const std::vector<text_line> lines{{"kept", end}};
    const auto script = command_on('r', "notes");
    learn(lines, script);
    ASSERT_GT(new_lines.size(), 3u);
    auto op = operation("block file read", lines, script);
    sweep::fault_loop(op);
    sweep::crash_loop(op);
}

TEST_F(BlockFaults, DeletingABlockFile) {
    old_bytes = file_of("a block file to delete");
    const std::vector<text_line> lines{{"kept", end}};
    const auto script = command_on('j', "notes");
    learn(lines, script);
    ASSERT_EQ("(gone)", new_bytes);
    auto op = operation("block file delete", lines, script);
    sweep::fault_loop(op);
    sweep::crash_loop(op);
}

} // namespace
