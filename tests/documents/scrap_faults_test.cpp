// The fault and crash loops over the writes of the scrap file on a network drive, with this
// station's claim taken as the commands take it: a marked scrap saved as a new scrap (an
// append in place) and in place of scrap 2, and scraps 2 and 3 deleted from the scrap list.
// After each run the file holds its old bytes, its new ones, or (deleting two) one of the
// deletions made; an append in place may also have left a tail past the header's count, which
// no reader sees and the next write drops; only the new or work file of an unfinished rewrite
// lies beside it, which the next write removes; and a file short of its new bytes was a
// failure the user heard (the bell).
#include "store_fixture.h"

#include "documents/scrap_save.h"
#include "documents/view_documents.h"
#include "platform/fault_sweep.h"

#include <set>

namespace {

using namespace store;
namespace fs = std::filesystem;

constexpr char scrap_host[] = "n/DOC/SCRAP.KVD";

// Scraps enough for the file to need more than one fill of the 4096-byte reading buffer.
std::vector<doc> sample_scraps() {
    return {{"first scrap"}, {std::string(2500, 's')}, {"third"}, {std::string(2000, 't')}};
}

struct ScrapFaults : store_test {
    std::vector<std::string> states; // old bytes, any state between, new bytes last
    bool in_place = false;           // an append in place: a tail past the count may be left
    int bells_before = 0;
    bool notice_shown = false; // the list said "No documents available." instead
    char path[path_buffer_size] = {};

    void SetUp() override {
        store_test::SetUp();
        folder("n/DOC");
        plat::map_drive('N', (root / "n").string(), true); // claims by the hidden mark
        set_location(DOCPATH, "N:", "\\DOC\\");
        set_document_field("A-1-2");
        ASSERT_TRUE(doc_file_path(doc_kind::scraps, path));
    }

    std::string content() { return exists(scrap_host) ? get(scrap_host) : "(gone)"; }
    std::set<std::string> others() {
        std::set<std::string> out;
        for (auto& e : fs::directory_iterator(root / "n/DOC"))
            out.insert(e.path().filename().string());
        out.erase("SCRAP.KVD");
        return out;
    }
    void prepare() {
        for (auto& e : fs::directory_iterator(root / "n/DOC")) fs::remove_all(e.path());
        put(scrap_host, states.front());
        reset_document_file();
        reset_document_store();
        set_document_field("A-1-2");
        bells_before = bells();
        notice_shown = false;
    }
    static int bells() { return static_cast<int>(plat::session().bells); }

    // The old bytes and the rest of the tail: what an append in place may leave.
    bool old_with_tail(const std::string& now) const {
        const std::string& old = states.front();
        const std::string& new_bytes = states.back();
        return in_place && now.size() > old.size() && now.size() <= new_bytes.size() &&
               now.compare(0, old.size(), old) == 0 &&
               new_bytes.compare(4, now.size() - 4, now, 4) == 0;
    }

    sweep::operation operation(const char* name, std::function<bool()> command) {
        sweep::operation op;
        op.name = name;
        op.prepare = [this] { prepare(); };
        op.run = [command] { return sweep::result{command(), false}; };
        op.told = [this] { return bells() > bells_before || notice_shown; };
        op.may_exit = true; // a scrap file there but not opened ends the program
        op.check = [this, command](const sweep::outcome& o, const std::string& point) {
            SCOPED_TRACE(point);
            const std::string now = content();
            const bool is_new = now == states.back();
            const bool tail = old_with_tail(now);
            EXPECT_TRUE(std::find(states.begin(), states.end(), now) != states.end() || tail)
                << "the scrap file holds " << now.size() << " bytes, none of the states";
            EXPECT_TRUE(!o.completed || is_new) << "the command answered success";
            EXPECT_TRUE(o.killed || is_new || o.told || o.exit_code > 0)
                << "the scrap file fell short of its new bytes unheard of";
            std::set<std::string> left = others();
            if (left.empty() && !tail) return;
            for (const auto& n : left)
                EXPECT_TRUE(n == "SCRAP.~VD" || n == "SCRAP.KV$" || n == "SCRAP.~V$")
                    << n << " left behind";
            // The next write over what was left (a killed station's claim given up first: the
            // claims are not what this loop looks at).
            plat::dos_set_attr(path, 0);
            reset_document_store();
            set_document_field("A-1-2");
            command();
            EXPECT_EQ(std::set<std::string>{}, others()) << "after the next write";
            EXPECT_EQ(states.back(), content()) << "the next write";
        };
        return op;
    }

    // The command once without faults: it leaves the new bytes.
    void learn(const std::function<bool()>& command) {
        prepare();
        ASSERT_TRUE(command());
        ASSERT_EQ(states.back(), content());
        ASSERT_EQ(bells_before, bells());
        ASSERT_EQ(std::set<std::string>{}, others());
    }
};

// The scrap between two marks saved as the commands save it: the status looked at when the
// first mark is set, then the save; true when "<Scrap saved as n>" shows the number meant.
bool save_marked(const char* text, int number, int shown) {
    sweep::answer_keys enter({}); // a fatal message waits for Enter
    char path[path_buffer_size];
    if (!doc_file_path(doc_kind::scraps, path)) return false;
    show_doc_status(doc_kind::scraps, path);
    save_scrap(text, number);
    const std::string saved = "<Scrap saved as " + std::to_string(shown) + ">";
    return ScrapFaults::row_text(24, 50, static_cast<int>(saved.size())) == saved;
}

TEST_F(ScrapFaults, SavingANewScrap) {
    std::vector<doc> scraps = sample_scraps();
    states.push_back(file_bytes(scraps));
    scraps.push_back({"the text between the marks"});
    states.push_back(file_bytes(scraps));
    in_place = true;
    auto command = [] { return save_marked("the text between the marks", -1, 5); };
    learn(command);
    auto op = operation("scrap save, new", command);
    sweep::fault_loop(op);
    sweep::crash_loop(op);
}

TEST_F(ScrapFaults, SavingInPlaceOfAScrap) {
    std::vector<doc> scraps = sample_scraps();
    states.push_back(file_bytes(scraps));
    scraps[1] = {std::string(300, 'r')};
    states.push_back(file_bytes(scraps));
    auto command = [] { return save_marked(std::string(300, 'r').c_str(), 2, 2); };
    learn(command);
    auto op = operation("scrap save, replace", command);
    sweep::fault_loop(op);
    sweep::crash_loop(op);
}

TEST_F(ScrapFaults, DeletingScrapsFromTheList) {
    // Each deletion is a write of its own, made even when the one before failed.
    for (int k : {0b00, 0b01, 0b10, 0b11}) {
        std::vector<doc> scraps = sample_scraps();
        if (k & 1) scraps[1] = deleted;
        if (k & 2) scraps[2] = deleted;
        states.push_back(file_bytes(scraps));
    }
    // 2,3 and Del; then Enter leaves the list. A list that could not be read says that it
    // has nothing to show, and the user sees that nothing was deleted.
    struct list_keys : sweep::answer_keys {
        bool& notice;
        list_keys(bool& n) : answer_keys({'2', ',', '3', key_del}), notice(n) {}
        uint16_t read() override {
            if (screen_text().find("No documents available.") != std::string::npos) notice = true;
            return answer_keys::read();
        }
    };
    auto command = [this] {
        list_keys k(notice_shown);
        view_documents(path, true);
        return bells() == bells_before && !notice_shown;
    };
    learn(command);
    auto op = operation("scrap list delete", command);
    sweep::fault_loop(op);
    sweep::crash_loop(op);
}

} // namespace
