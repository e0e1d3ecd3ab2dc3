// Queue files: pending lines printed in order and marked as they are done, done lines
// skipped, every mark cleared at the end, and files of any bytes left sound.
#include "pak_fixture.h"

#include "print/queue_file.h"

namespace {

struct QueueFile : PakTest {
    static QueueFile* self;
    std::vector<std::string> printed;
    std::vector<std::string> file_then; // the file as it was when each report printed
    void SetUp() override {
        PakTest::SetUp();
        self = this;
    }
    static void print_one(const char* name, bool first) {
        self->printed.push_back(std::string(first ? "first " : "") + name);
        self->file_then.push_back(self->read("DATA/LIST.Q"));
    }
};
QueueFile* QueueFile::self = nullptr;

TEST_F(QueueFile, PendingLinesPrintAndEveryMarkIsClearedAtTheEnd) {
    const std::string text = "A.KVT\r\n\xC2.KVT\n\nC.KVT\n\xC4.KVT\nE.KVT";
    write("DATA/LIST.Q", text);
    process_queue_file("C:\\DATA\\LIST.Q", print_one);
    EXPECT_EQ((std::vector<std::string>{"first A.KVT", "C.KVT", "E.KVT"}), printed)
        << "done lines and the empty line are skipped; only the line end is cut";
    ASSERT_EQ(3u, file_then.size());
    EXPECT_EQ(text, file_then[0]);
    EXPECT_EQ("\xC1.KVT\r\n\xC2.KVT\n\nC.KVT\n\xC4.KVT\nE.KVT", file_then[1])
        << "each printed line is marked before the next prints";
    EXPECT_EQ("\xC1.KVT\r\n\xC2.KVT\n\n\xC3.KVT\n\xC4.KVT\nE.KVT", file_then[2]);
    EXPECT_EQ("A.KVT\r\nB.KVT\n\nC.KVT\nD.KVT\nE.KVT", read("DATA/LIST.Q"));
}

TEST_F(QueueFile, LongLinesAndBinaryBytesStaySound) {
    std::string bytes;
    for (int i = 0; i < 600; ++i) bytes += static_cast<char>((i * 37 + 11) & 0xFF);
    bytes += std::string(150, 'x') + "\n";
    write("DATA/LIST.Q", bytes);
    process_queue_file("C:\\DATA\\LIST.Q", print_one);
    std::string after = read("DATA/LIST.Q");
    ASSERT_EQ(bytes.size(), after.size()) << "one byte per line is rewritten in place";
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (after[i] != bytes[i]) {
            EXPECT_EQ(bytes[i] & 0x7F, after[i]) << "only top bits change, at " << i;
        }
    }
    for (const auto& p : printed) EXPECT_LE(p.size(), 6u + queue_line_max);
}

TEST_F(QueueFile, AMarkClearedToALineFeedChangesNothingElseOfItsLine) {
    // The done mark of the first line clears to a line feed; the byte after it is no mark.
    write("DATA/LIST.Q", "\x8A\xC1"
                         "BC\nD.KVT\n");
    process_queue_file("C:\\DATA\\LIST.Q", print_one);
    EXPECT_EQ((std::vector<std::string>{"first D.KVT"}), printed);
    EXPECT_EQ("\n\xC1"
              "BC\nD.KVT\n",
              read("DATA/LIST.Q"));
}

TEST_F(QueueFile, AMissingFileIsLeftAlone) {
    process_queue_file("C:\\DATA\\NONE.Q", print_one);
    EXPECT_TRUE(printed.empty());
    EXPECT_FALSE(exists("DATA/NONE.Q"));
}

} // namespace
