// The fault and crash loops over the writes of a document file: an append (in place, and the
// first one, which creates the file), a replace, renumbering and alphabetizing, each over a
// file larger than the reading buffer. After each run the file holds its old or its new
// bytes (an append in place may also have left a tail past the header's count, which no
// reader sees and the next write drops); only the new or work file of an unfinished rewrite
// lies beside it, which the next rewrite removes; a write that answered success wrote the new
// file; and a file that kept its old bytes was a failure the caller heard of (the beep of a
// negative answer, the error box of a rewrite).
#include "documents/document_file.h"

#include "common/fake_keys.h"
#include "common/screen.h"
#include "common/windows.h"
#include "platform/dos_fixture.h"
#include "platform/fault_sweep.h"

#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using doc = std::vector<std::string>;

constexpr char doc_path[] = "C:\\C-1-3.KVD";
constexpr char doc_host[] = "c/C-1-3.KVD";

std::string file_bytes(const std::vector<doc>& docs) {
    int count = static_cast<int>(docs.size());
    std::string s = {static_cast<char>(0xFF), 0x01, static_cast<char>(count & 0xFF),
                     static_cast<char>(count >> 8)};
    for (const doc& d : docs) {
        for (const std::string& t : d) s += t + '\0';
        s += '\x1A';
    }
    return s;
}

int write(const doc& d, int n) {
    std::vector<const char*> p;
    for (const std::string& t : d) p.push_back(t.c_str());
    p.push_back(nullptr);
    return write_doc(doc_path, p.data(), n);
}

const doc deleted{"", "", "", ""};

// Documents enough for the file to need more than one fill of the 4096-byte buffer, one of
// them deleted, out of order.
std::vector<doc> sample_docs() {
    return {{"PEAR street", "12"},
            {std::string(900, 'b'), std::string(900, 'c'), std::string(900, 'd'),
             std::string(900, 'e'), std::string(900, 'f')},
            deleted,
            {"apple", "lane"}};
}

struct DocumentFaults : dos_tree {
    std::string old_bytes, new_bytes;
    bool in_place = false; // an append in place: a tail past the count may be left

    void SetUp() override {
        dos_tree::SetUp();
        reset_document_file();
        reset_screen();
        reset_window_stack();
    }
    void TearDown() override {
        reset_document_file();
        dos_tree::TearDown();
    }

    std::string content() { return exists(doc_host) ? get(doc_host) : ""; }
    std::set<std::string> names() {
        std::set<std::string> out;
        for (auto& e : fs::directory_iterator(root / "c")) out.insert(e.path().filename().string());
        return out;
    }
    void prepare() {
        for (auto& e : fs::directory_iterator(root / "c")) fs::remove_all(e.path());
        if (!old_bytes.empty()) put(doc_host, old_bytes);
        reset_document_file();
    }
    // Runs the operation once without faults to learn the new bytes.
    void learn(const std::string& old, const std::function<void()>& op) {
        old_bytes = old;
        prepare();
        {
            enter_keys enter;
            plat::set_key_source(&enter);
            op();
            plat::set_key_source(nullptr);
        }
        new_bytes = content();
        ASSERT_NE(old_bytes, new_bytes);
    }

    // A file that an append in place left with a tail its header does not count: the old
    // header and documents (those of an empty file when there was none), then the start of
    // the new document.
    bool old_with_tail(const std::string& now) const {
        const std::string base = old_bytes.empty() ? file_bytes({}) : old_bytes;
        return in_place && now.size() > base.size() && now.size() <= new_bytes.size() &&
               now.compare(0, base.size(), base) == 0 &&
               new_bytes.compare(4, now.size() - 4, now, 4) == 0;
    }

    void check(const sweep::outcome& o, const std::string& point,
               const std::function<void()>& again) {
        SCOPED_TRACE(point);
        std::string now = content();
        bool is_new = now == new_bytes;
        bool tail = old_with_tail(now);
        // A file that was not there may be left made but without documents, also with its
        // header cut short (which the next write gives a whole header).
        bool made_empty =
            old_bytes.empty() && exists(doc_host) && (now == file_bytes({}) || now.size() < 4);
        EXPECT_TRUE(now == old_bytes || is_new || tail || made_empty)
            << "the file holds " << now.size() << " bytes, neither old (" << old_bytes.size()
            << ") nor new (" << new_bytes.size() << ")";
        EXPECT_TRUE(!o.completed || is_new) << "the write answered success";
        EXPECT_TRUE(o.killed || is_new || o.told || o.exit_code > 0)
            << "the file kept its old bytes unheard of";
        std::set<std::string> others = names();
        others.erase("C-1-3.KVD");
        if (others.empty() && !tail && !made_empty) return;
        for (const auto& n : others)
            EXPECT_TRUE(n == "C-1-3.~VD" || n == "C-1-3.KV$" || n == "C-1-3.~V$")
                << n << " left behind";
        // What an unfinished write left, the next one removes (a tail: the next write drops).
        enter_keys enter;
        plat::set_key_source(&enter);
        again();
        plat::set_key_source(nullptr);
        others = names();
        others.erase("C-1-3.KVD");
        EXPECT_EQ(std::set<std::string>{}, others) << "after the next write";
        if (!is_new) {
            EXPECT_EQ(new_bytes, content()) << "the next write over what was left";
        }
    }

    sweep::operation write_operation(const char* name, doc d, int n) {
        sweep::operation op;
        op.name = name;
        op.prepare = [this] { prepare(); };
        op.run = [d, n] {
            sweep::answer_keys enter({}); // a fatal message waits for Enter
            int index = write(d, n);
            // The caller beeps at a negative answer.
            return sweep::result{index >= 0, index < 0};
        };
        op.check = [this, d, n](const sweep::outcome& o, const std::string& point) {
            check(o, point, [&] { write(d, n); });
        };
        op.may_exit = true; // an open that fails otherwise than "not found" is fatal
        return op;
    }

    // Renumber or alphabetize; the error box waits for a key.
    sweep::operation rewrite_operation(const char* name, std::function<void()> rewrite) {
        sweep::operation op;
        op.name = name;
        op.prepare = [this] { prepare(); };
        op.run = [rewrite] {
            sweep::answer_keys keys({});
            rewrite();
            return sweep::result{false, keys.reads > 0};
        };
        op.check = [this, rewrite](const sweep::outcome& o, const std::string& point) {
            check(o, point, rewrite);
        };
        op.may_exit = true; // the writes of the work file
        return op;
    }
};

TEST_F(DocumentFaults, AppendingInPlace) {
    const doc added{"Cherry", std::string(300, 'q'), "road"};
    in_place = true;
    learn(file_bytes(sample_docs()), [&] { write(added, 0); });
    auto op = write_operation("document append", added, 0);
    sweep::fault_loop(op);
    sweep::crash_loop(op);
}

TEST_F(DocumentFaults, TheFirstWriteCreatesTheFile) {
    const doc first{"First", "document"};
    in_place = true;
    learn("", [&] { write(first, 0); });
    auto op = write_operation("document append, new file", first, 0);
    sweep::fault_loop(op);
    sweep::crash_loop(op);
}

TEST_F(DocumentFaults, Replacing) {
    const doc longer{std::string(1200, 'r'), "and more"};
    learn(file_bytes(sample_docs()), [&] { write(longer, 1); });
    auto op = write_operation("document replace", longer, 1);
    sweep::fault_loop(op);
    sweep::crash_loop(op);
}

TEST_F(DocumentFaults, Renumbering) {
    learn(file_bytes(sample_docs()), [] { renumber_docs(doc_path); });
    auto op = rewrite_operation("document renumber", [] { renumber_docs(doc_path); });
    sweep::fault_loop(op);
    sweep::crash_loop(op);
}

TEST_F(DocumentFaults, Alphabetizing) {
    learn(file_bytes(sample_docs()), [] { alphabetize_docs(doc_path, 41); });
    auto op = rewrite_operation("document alphabetize", [] { alphabetize_docs(doc_path, 41); });
    sweep::fault_loop(op);
    sweep::crash_loop(op);
}

} // namespace
