// The document store as a user meets it: texts saved from fields with F6 F6 Enter and put
// into later reports by number or from the list, a client block of six fields, documents
// put into the addendum, and two stations writing one document file on a network drive.
#include "e2e_support.h"

#include <sys/stat.h>

namespace {

using e2e::demo_setup;
using namespace std::string_literals;

std::string header(int count) {
    return "\xFF\x01"s + static_cast<char>(count) + '\0';
}

// The documents folder on a network drive N of its own.
void network_documents(const demo_setup& demo) {
    e2e::fs::create_directories(demo.root / "net" / "DOC");
    demo.append_config("drive N " + (demo.root / "net").string() +
                       " remote\nlocation DOCPATH N:\\DOC\\");
}

bool hidden(const e2e::fs::path& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 && (st.st_mode & S_IXOTH);
}

TEST(Documents, TwoStationsWriteOneDocumentFileInTurn) {
    demo_setup demo("documents_stations");
    network_documents(demo);
    const e2e::fs::path file = demo.root / "net" / "DOC" / "A-1-3.KVD";

    // Station one saves the lender of its report; the claim goes when it leaves the field.
    ASSERT_EQ(0, demo.run_keys(R"(Enter Enter "First Bank" F6 @snap status F6 Enter @snap saved
                                  F1 F3 Esc)",
                               "C:\\KVT\\KVT.EXE ONE.KVT"));
    EXPECT_EQ(demo.row("status", 24).substr(50), "No documents available   TEXT");
    EXPECT_EQ(demo.row("saved", 24).substr(50, 16), "<Doc saved as 1>");
    EXPECT_FALSE(hidden(file));

    // Station two, another process, adds its own.
    ASSERT_EQ(0, demo.run_keys(R"(Enter Enter "Second Bank" F6 @snap status F6 Enter @snap saved
                                  F1 F3 Esc)",
                               "C:\\KVT\\KVT.EXE TWO.KVT"));
    EXPECT_EQ(demo.row("status", 24).substr(50, 22), "Documents available   ");
    EXPECT_EQ(demo.row("saved", 24).substr(50, 16), "<Doc saved as 2>");
    EXPECT_EQ(e2e::read_file(file), header(2) + "First Bank\0\x1A"
                                                "Second Bank\0\x1A"s);
    EXPECT_FALSE(hidden(file));

    // While some station holds the file, a third finds it in use: it may read, not write.
    ASSERT_EQ(0, ::chmod(file.c_str(), 0645));
    ASSERT_EQ(0, demo.run_keys(R"(Enter Enter "Third" F6 @snap status F6 Enter @snap refused
                                  C-y F6 "2" Enter @snap read F1 F3 Esc)",
                               "C:\\KVT\\KVT.EXE THREE.KVT"));
    EXPECT_EQ(demo.row("status", 24).substr(50, 22), "Documents in use      ");
    std::string cur = e2e::read_file(demo.snaps / "refused.cur");
    EXPECT_NE(cur.substr(cur.find_last_of(' ', cur.size() - 2) + 1), "0\n") << "a beep: " << cur;
    EXPECT_EQ(demo.row("refused", 24).find("<Doc saved"), std::string::npos);
    EXPECT_EQ(e2e::read_file(file), header(2) + "First Bank\0\x1A"
                                                "Second Bank\0\x1A"s);
    // The lender field (row 12 from column 25) got document 2; the report keeps it.
    EXPECT_NE(demo.row("read", 12).find("LENDER: Second Bank"), std::string::npos)
        << demo.row("read", 12);
}

TEST(Documents, AClientBlockIsRecalledFromTheListIntoANewReport) {
    demo_setup demo("documents_client");
    // Report one: the letter of transmittal's client block, saved as one document.
    ASSERT_EQ(0, demo.run_keys(R"(F1 "f" Enter "Attn Bob" Enter "Acme Bank" Enter "1 Main St"
                                  Enter "Suite 2" Enter "Springfield" Enter "Dear Bob"
                                  Up Up Up Up Up Up F6 F6 Enter F1 F3 Esc)",
                               "C:\\KVT\\KVT.EXE ONE.KVT"));
    const e2e::fs::path file = demo.root / "C" / "KVT" / "DOC" / "F-1-2.KVD";
    EXPECT_EQ(e2e::read_file(file),
              header(1) +
                  "Attn Bob\0Acme Bank\0001 Main St\0Suite 2\0Springfield\0Dear Bob\0\x1A"s);

    // Report two: F6 Enter opens the list; 1 Enter fills all six fields.
    ASSERT_EQ(0, demo.run_keys(R"(F1 "f" Enter F6 Enter @snap list "1" Enter @snap filled
                                  F1 F3 Esc)",
                               "C:\\KVT\\KVT.EXE TWO.KVT"));
    std::string list = demo.screen("list");
    EXPECT_NE(list.find("VIEW DOCUMENTS (F-1-2), 1 Available"), std::string::npos) << list;
    EXPECT_NE(list.find("1: Attn Bob"), std::string::npos) << list;
    EXPECT_NE(demo.row("filled", 5).find("Acme Bank"), std::string::npos);
    EXPECT_NE(demo.row("filled", 9).find("Dear Bob"), std::string::npos);
    EXPECT_EQ(demo.row("filled", 0).substr(0, 5), "F-1-8"); // past the six filled fields
    // The report header records the client document's number (offset 12).
    std::string report = e2e::read_file(demo.root / "C" / "KVT" / "DATA" / "TWO.KVT");
    ASSERT_GT(report.size(), 14u);
    EXPECT_EQ(report[12], '\x01');
    EXPECT_EQ(report[13], '\0');
}

TEST(Documents, ADocumentGoesIntoTheAddendumAtTheCursor) {
    demo_setup demo("documents_addendum");
    ASSERT_EQ(0, demo.run_keys(R"(F1 "b" "Gutters are hung." F6 F6 Enter C-y A-a F6 @snap asked
                                  "1" Enter @snap inserted Esc "n" F1 F3 Esc)",
                               "C:\\KVT\\KVT.EXE NEW.KVT"));
    EXPECT_EQ(demo.row("asked", 24).find("\u2514Documents Available: \u2500"), 0u);
    EXPECT_EQ(demo.row("inserted", 17),
              "\u2502Gutters are hung." + std::string(61, '_') + "\u2502");
}

} // namespace
