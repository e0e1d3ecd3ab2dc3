// Several stations on one document folder of a network drive: eight processes adding
// documents to one file at once, each claiming the file before it writes and giving the
// claim up after; afterwards every document is there, once, and no claim is left.
#include "store_fixture.h"

#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using namespace store;

constexpr int stations = 8;
constexpr int docs_each = 12;
constexpr int tries_each = 200000; // a station that cannot get in gives up (and fails)

struct stations_test : store_test {
    void SetUp() override {
        store_test::SetUp();
        folder("n/DOC");
        plat::map_drive('N', (root / "n").string(), true);
        set_location(DOCPATH, "N:", "\\DOC\\");
        doc_dir = "N:\\DOC\\";
    }
};

// One station: adds its documents one by one, each while it holds the claim. Answers the
// exit code: 0 when all went in.
int station(int s) {
    set_document_field("A-1-3");
    char path[path_buffer_size];
    if (!doc_file_path(doc_kind::documents, path)) return 2;
    int added = 0;
    for (int t = 0; t < tries_each && added < docs_each; ++t) {
        if (!claim_for_write(doc_kind::documents, path)) continue; // in use: try again
        std::string text = "station " + std::to_string(s) + " document " + std::to_string(added);
        const char* strings[] = {text.c_str(), nullptr};
        int index = write_doc(path, strings, 0);
        release_doc_claims();
        if (index >= 0) ++added;
    }
    return added == docs_each ? 0 : 1;
}

TEST_F(stations_test, eight_stations_adding_at_once_lose_no_document) {
    std::vector<pid_t> kids;
    for (int s = 0; s < stations; ++s) {
        pid_t pid = fork();
        if (pid == 0) _exit(station(s));
        kids.push_back(pid);
    }
    for (pid_t pid : kids) {
        int status = 0;
        waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "a station ended with " << (WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    }
    std::vector<doc> got = all("A-1-3.KVD");
    EXPECT_EQ(got.size(), static_cast<size_t>(stations * docs_each));
    std::set<std::string> texts;
    for (const doc& d : got) {
        ASSERT_EQ(d.size(), 1u);
        texts.insert(d[0]);
    }
    for (int s = 0; s < stations; ++s)
        for (int k = 0; k < docs_each; ++k)
            EXPECT_EQ(
                texts.count("station " + std::to_string(s) + " document " + std::to_string(k)), 1u);
    uint8_t attr = 0;
    ASSERT_EQ(plat::dos_get_attr("N:\\DOC\\A-1-3.KVD", attr), plat::dos_ok);
    EXPECT_FALSE(attr & plat::attr_hidden) << "a claim was left behind";
    EXPECT_EQ(
        get("n/DOC/A-1-3.KVD").size(), 4u + [&] {
            size_t n = 0;
            for (const std::string& t : texts) n += t.size() + 2;
            return n;
        }());
}

TEST_F(stations_test, a_station_holding_the_file_keeps_another_from_writing) {
    put("n/DOC/A-1-3.KVD", file_bytes({{"first"}}));
    set_document_field("A-1-3");
    char path[path_buffer_size];
    ASSERT_TRUE(doc_file_path(doc_kind::documents, path));
    ASSERT_TRUE(claim_for_write(doc_kind::documents, path));
    // The other station, as another process, finds the file in use.
    pid_t pid = fork();
    if (pid == 0) {
        reset_document_store();
        set_document_field("A-1-3");
        bool wrote = claim_for_write(doc_kind::documents, path);
        _exit(wrote                                                                 ? 1
              : check_doc_file(doc_kind::documents, path) == doc_file_state::in_use ? 0
                                                                                    : 2);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    release_doc_claims();
    EXPECT_EQ(all("A-1-3.KVD"), (std::vector<doc>{{"first"}}));
}

} // namespace
