// Tests of the terminal key decoder: byte sequences of xterm, tmux, rxvt and the Linux console
// to BIOS key values, the Alt prefix, the Esc delay, the Esc-digit option, UTF-8 input, and
// the terminal source reading a pipe.
#include "platform/key_decoder.h"
#include "platform/session.h"
#include "platform/tty_input.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>
#include <vector>

namespace plat {
namespace {

// Takes keys until none is ready. Bytes still held as a possible sequence give no key here, so
// callers that expect them call timeout_expired first.
std::vector<uint16_t> drain(key_decoder& d) {
    std::vector<uint16_t> out;
    uint16_t k = 0;
    while (d.next_key(k)) out.push_back(k);
    return out;
}

// Every read of `reads` fed in turn; the keys decoded without any timeout.
std::vector<uint16_t> decode(std::vector<std::string> reads, decoder_options opts = {}) {
    key_decoder d(opts);
    for (const auto& r : reads) d.feed(r);
    return drain(d);
}

// One row of the table: the bytes of a single read and the one key they must give.
struct seq_case {
    const char* what;
    // A hex escape takes in each hex digit that follows it, so literals such as "\x1b" "a" are
    // split in two; joined, the escape would run on into the letter.
    const char* bytes;
    // Keys without a character have the scan code in the high byte and 0 in the low one. Plain
    // characters are the bare code, such as 13 for Enter; the scan code is added later, by the
    // terminal source, which reads the same key as 0x1C0D.
    uint16_t key;
};

// One read each, decoded to exactly one key.
const seq_case sequences[] = {
    // Unmodified keys, xterm normal and application modes (tmux sends the same).
    {"Up", "\x1b[A", 0x4800},
    {"Up SS3", "\x1bOA", 0x4800},
    {"Down", "\x1b[B", 0x5000},
    {"Down SS3", "\x1bOB", 0x5000},
    {"Right", "\x1b[C", 0x4D00},
    {"Right SS3", "\x1bOC", 0x4D00},
    {"Left", "\x1b[D", 0x4B00},
    {"Left SS3", "\x1bOD", 0x4B00},
    {"Home xterm", "\x1b[H", 0x4700},
    {"Home SS3", "\x1bOH", 0x4700},
    {"End xterm", "\x1b[F", 0x4F00},
    {"End SS3", "\x1bOF", 0x4F00},
    {"Ins", "\x1b[2~", 0x5200},
    {"Del", "\x1b[3~", 0x5300},
    {"PgUp", "\x1b[5~", 0x4900},
    {"PgDn", "\x1b[6~", 0x5100},
    {"F1", "\x1bOP", 0x3B00},
    {"F2", "\x1bOQ", 0x3C00},
    {"F3", "\x1bOR", 0x3D00},
    {"F4", "\x1bOS", 0x3E00},
    {"F5", "\x1b[15~", 0x3F00},
    {"F6", "\x1b[17~", 0x4000},
    {"F7", "\x1b[18~", 0x4100},
    {"F8", "\x1b[19~", 0x4200},
    {"F9", "\x1b[20~", 0x4300},
    {"F10", "\x1b[21~", 0x4400},
    {"F11", "\x1b[23~", 0x8500},
    {"F12", "\x1b[24~", 0x8600},
    {"S-Tab", "\x1b[Z", 0x0F00},
    {"Enter", "\r", 13},
    {"C-Enter", "\n", 10},
    {"Tab", "\t", 9},
    {"BS as DEL", "\x7f", 8},
    {"BS as ^H", "\x08", 8},
    {"Space", " ", 32},
    {"C-@ (a NUL byte)", "", 0x0300},
    // Ctrl letters are ordinary keys in raw mode.
    {"C-a", "\x01", 1},
    {"C-c", "\x03", 3},
    {"C-q", "\x11", 17},
    {"C-s", "\x13", 19},
    {"C-z", "\x1a", 26},
    // xterm modifier templates: "CSI 1;m X" and "CSI n;m ~".
    {"S-F1", "\x1b[1;2P", 0x5400},
    {"C-F1", "\x1b[1;5P", 0x5E00},
    {"A-F1", "\x1b[1;3P", 0x6800},
    {"S-F4", "\x1b[1;2S", 0x5700},
    {"S-F6", "\x1b[17;2~", 0x5900},
    {"C-F6", "\x1b[17;5~", 0x6300},
    {"A-F6", "\x1b[17;3~", 0x6D00},
    {"S-F10", "\x1b[21;2~", 0x5D00},
    {"C-F10", "\x1b[21;5~", 0x6700},
    {"A-F10", "\x1b[21;3~", 0x7100},
    {"S-F11", "\x1b[23;2~", 0x8700},
    {"S-F12", "\x1b[24;2~", 0x8800},
    {"C-F11", "\x1b[23;5~", 0x8900},
    {"C-F12", "\x1b[24;5~", 0x8A00},
    {"A-F11", "\x1b[23;3~", 0x8B00},
    {"A-F12", "\x1b[24;3~", 0x8C00},
    {"C-Left", "\x1b[1;5D", 0x7300},
    {"C-Right", "\x1b[1;5C", 0x7400},
    {"C-Up", "\x1b[1;5A", 0x8D00},
    {"C-Down", "\x1b[1;5B", 0x9100},
    {"C-Home", "\x1b[1;5H", 0x7700},
    {"C-End", "\x1b[1;5F", 0x7500},
    {"C-PgUp", "\x1b[5;5~", 0x8400},
    {"C-PgDn", "\x1b[6;5~", 0x7600},
    {"C-Del", "\x1b[3;5~", 0x9300},
    {"S-Up is Up", "\x1b[1;2A", 0x4800},
    {"A-Left", "\x1b[1;3D", 0x9B00},
    {"C-S-F1: Ctrl before Shift", "\x1b[1;6P", 0x5E00},
    {"C-A-Left: Alt before Ctrl", "\x1b[1;7D", 0x9B00},
    {"Meta as Alt", "\x1b[1;9D", 0x9B00},
    {"SS3 modifier", "\x1bO2P", 0x5400},
    {"keypad Enter", "\x1bOM", 13},
    {"keypad plus", "\x1bOk", '+'},
    {"keypad 7", "\x1bOw", '7'},
    // Keys reported with their character (xterm modifyOtherKeys, kitty).
    {"C-Tab", "\x1b[27;5;9~", 0x9400},
    {"A-a reported", "\x1b[27;3;97~", 0x1E00},
    {"C-BS", "\x1b[127;5u", 127},
    {"C-Enter reported", "\x1b[13;5u", 10},
    {"C-x reported", "\x1b[120;5u", 24},
    // tmux and the Linux console: Home and End as "CSI 1~" and "CSI 4~".
    {"Home tmux", "\x1b[1~", 0x4700},
    {"End tmux", "\x1b[4~", 0x4F00},
    {"F1 console", "\x1b[[A", 0x3B00},
    {"F2 console", "\x1b[[B", 0x3C00},
    {"F3 console", "\x1b[[C", 0x3D00},
    {"F4 console", "\x1b[[D", 0x3E00},
    {"F5 console", "\x1b[[E", 0x3F00},
    {"S-F3 console", "\x1b[25~", 0x5600},
    {"S-F4 console", "\x1b[26~", 0x5700},
    {"S-F5 console", "\x1b[28~", 0x5800},
    {"S-F6 console", "\x1b[29~", 0x5900},
    {"S-F7 console", "\x1b[31~", 0x5A00},
    {"S-F8 console", "\x1b[32~", 0x5B00},
    {"S-F9 console", "\x1b[33~", 0x5C00},
    {"S-F10 console", "\x1b[34~", 0x5D00},
    // rxvt.
    {"Home rxvt", "\x1b[7~", 0x4700},
    {"End rxvt", "\x1b[8~", 0x4F00},
    {"F1 rxvt", "\x1b[11~", 0x3B00},
    {"F4 rxvt", "\x1b[14~", 0x3E00},
    {"C-F1 rxvt", "\x1b[11^", 0x5E00},
    {"S-F11 rxvt", "\x1b[23$", 0x8700},
    {"C-S-F3 rxvt", "\x1b[13@", 0x6000},
    {"C-PgDn rxvt", "\x1b[6^", 0x7600},
    {"S-Up rxvt", "\x1b[a", 0x4800},
    {"C-Left rxvt", "\x1bOd", 0x7300},
    {"C-Right rxvt", "\x1bOc", 0x7400},
    {"A-Up rxvt", "\x1b\x1b[A", 0x9800},
    {"A-F1 rxvt", "\x1b\x1b[11~", 0x6800},
    // Alt as an Esc prefix in the same read.
    {"A-a",
     "\x1b"
     "a",
     0x1E00},
    {"A-A",
     "\x1b"
     "A",
     0x1E00},
    {"A-q", "\x1bq", 0x1000},
    {"A-p", "\x1bp", 0x1900},
    {"A-m", "\x1bm", 0x3200},
    {"A-z", "\x1bz", 0x2C00},
    {"A-x", "\x1bx", 0x2D00},
    {"A-1",
     "\x1b"
     "1",
     0x7800},
    {"A-6",
     "\x1b"
     "6",
     0x7D00},
    {"A-0",
     "\x1b"
     "0",
     0x8100},
    {"A-minus", "\x1b-", 0x8200},
    {"A-=", "\x1b=", 0x8300},
    {"A-Enter", "\x1b\r", 0x1C00},
    {"A-BS", "\x1b\x7f", 0x0E00},
    {"C-A-a", "\x1b\x01", 0x1E00},
    // UTF-8 input of code page 437 characters.
    {"e acute", "\xc3\xa9", 0x82},
    {"n tilde", "\xc3\xb1", 0xA4},
    {"one half", "\xc2\xbd", 0xAB},
    {"box vertical", "\xe2\x94\x82", 0xB3},
    {"double corner", "\xe2\x95\x94", 0xC9},
    {"pound", "\xc2\xa3", 0x9C},
    {"beta as sharp s", "\xce\xb2", 0xE1},
};

// Each row gets a fresh decoder and no timeout, so a complete sequence must give its key at once.
// Comparing the whole list also catches extra keys.
TEST(KeyDecoder, SequencesInOneRead) {
    for (const auto& c : sequences) {
        std::string bytes = c.bytes;
        // The table holds C strings, which end at the first NUL, so that byte cannot be written
        // there and is put in here.
        if (bytes.empty()) bytes.assign(1, '\0'); // the NUL byte case
        EXPECT_EQ(decode({bytes}), std::vector<uint16_t>{c.key}) << c.what;
    }
}

// Checks that each sequence ends at the right byte, so that what follows is decoded by itself.
TEST(KeyDecoder, SeveralKeysInOneRead) {
    EXPECT_EQ(decode({"ab\x1b[Acd"}), (std::vector<uint16_t>{'a', 'b', 0x4800, 'c', 'd'}));
    EXPECT_EQ(decode({"\x1b[A\x1b[1;5D\x1bOP"}), (std::vector<uint16_t>{0x4800, 0x7300, 0x3B00}));
    // The Esc prefix covers one character only: x becomes Alt-x and y stays a plain y.
    EXPECT_EQ(decode({"\x1bxy"}), (std::vector<uint16_t>{0x2D00, 'y'}));
    EXPECT_EQ(decode({"\xc3\xa9t\xc3\xa9"}), (std::vector<uint16_t>{0x82, 't', 0x82}));
}

// Most rows end in a plain letter, which must still arrive: it shows that the decoder dropped the
// bad bytes and no more. An Esc inside an unfinished sequence abandons it and starts a new one. A
// parameter list that runs too long is given up, and its closing ~ is then typed as an ordinary
// character. Ctrl with a reported code of 0 gives 0x0300, because 0x0000 is the word for Break.
TEST(KeyDecoder, UnknownAndBrokenInputTypesNothing) {
    struct {
        const char* what;
        // A std::string, not a C string, because the runaway row is put together from 40 digits.
        std::string bytes;
        std::vector<uint16_t> keys;
    } cases[] = {
        {"unknown tilde number", "\x1b[99~x", {'x'}},
        {"unknown final", "\x1b[1;5Yx", {'x'}},
        {"private reply", "\x1b[?1;2cx", {'x'}},
        {"paste marks", "\x1b[200~hi\x1b[201~", {'h', 'i'}},
        {"sequence broken by Esc", "\x1b[1;\x1b[A", {0x4800}},
        {"console form broken by Esc", "\x1b[[\x1b[B", {0x5000}},
        {"reported NUL is not Break", "\x1b[0;5ux", {0x0300, 'x'}},
        {"runaway parameters", "\x1b[" + std::string(40, '1') + "~x", {'~', 'x'}},
        {"euro sign not in cp437",
         "\xe2\x82\xac"
         "a",
         {'a'}},
        {"smiley is a control picture",
         "\xe2\x98\xba"
         "a",
         {'a'}},
        {"four-byte character",
         "\xf0\x9f\x98\x80"
         "a",
         {'a'}},
        {"stray continuation byte",
         "\x80"
         "a",
         {'a'}},
        {"invalid lead byte",
         "\xff"
         "a",
         {'a'}},
        {"overlong encoding",
         "\xe0\x80\xaf"
         "a",
         {'a'}},
    };
    for (const auto& c : cases) EXPECT_EQ(decode({c.bytes}), c.keys) << c.what;
}

// An Esc by itself may be the key or the start of a sequence, so it is held back. The decoder does
// not measure time: it tells the caller how long to wait, and the caller reports when that has
// passed.
TEST(KeyDecoder, LoneEscWaitsForTheDelay) {
    key_decoder d;
    d.feed("\x1b");
    EXPECT_FALSE(d.has_key());
    EXPECT_EQ(d.timeout_ms(), esc_delay_ms);
    d.timeout_expired();
    EXPECT_EQ(drain(d), std::vector<uint16_t>{27});
    // 0 means that nothing is held and no wait is needed.
    EXPECT_EQ(d.timeout_ms(), 0);
}

// The read boundary decides what an Esc means. Followed by x in the same read it is Alt-x; with x
// in the next read it is Esc and then x. A sequence or a UTF-8 character may still be split over
// reads. On a timeout, "Esc [" and "Esc O" become Alt-[ and Alt-O, while a sequence that already
// has parameters is dropped.
TEST(KeyDecoder, EscAcrossReads) {
    struct {
        const char* what;
        std::vector<std::string> reads;
        // Set for the rows whose bytes stay ambiguous or unfinished until the delay is over.
        bool then_timeout;
        std::vector<uint16_t> keys;
    } cases[] = {
        {"sequence split after Esc", {"\x1b", "[A"}, false, {0x4800}},
        {"sequence split inside", {"\x1b[1", ";5D"}, false, {0x7300}},
        {"UTF-8 split", {"\xc3", "\xa9"}, false, {0x82}},
        {"Esc then a letter is not Alt", {"\x1b", "x"}, false, {27, 'x'}},
        {"Esc then a digit, option off", {"\x1b", "1"}, false, {27, '1'}},
        {"two Esc in one read", {"\x1b\x1b"}, true, {27, 27}},
        {"Esc [ alone is Alt-[", {"\x1b["}, true, {0x1A00}},
        {"Esc O alone is Alt-O", {"\x1bO"}, true, {0x1800}},
        {"unfinished sequence is dropped", {"\x1b[1;"}, true, {}},
        {"unfinished UTF-8 is dropped", {"\xe2\x94"}, true, {}},
    };
    for (const auto& c : cases) {
        key_decoder d;
        for (const auto& r : c.reads) d.feed(r);
        if (c.then_timeout) d.timeout_expired();
        EXPECT_EQ(drain(d), c.keys) << c.what;
        // Checked after each row, to show that no half-decoded bytes remain to hold up later
        // input.
        EXPECT_EQ(d.timeout_ms(), 0) << c.what;
    }
    key_decoder d;
    d.feed("\x1b[1;");
    d.timeout_expired();
    // Without a full reset at the timeout, this letter would be taken as the end of the old
    // sequence.
    d.feed("a");
    EXPECT_EQ(drain(d), std::vector<uint16_t>{'a'}) << "decoding goes on after a drop";
}

// With the option on, Esc and then a digit in a later read stand for a function key: 1 to 9 give
// F1 to F9 and 0 gives F10. So 5 is 0x3B00 + 4 = 0x3F00.
TEST(KeyDecoder, EscDigitOption) {
    decoder_options on;
    on.esc_digits = true;
    EXPECT_EQ(decode({"\x1b", "1"}, on), std::vector<uint16_t>{0x3B00});
    EXPECT_EQ(decode({"\x1b", "5"}, on), std::vector<uint16_t>{0x3F00});
    EXPECT_EQ(decode({"\x1b", "9"}, on), std::vector<uint16_t>{0x4300});
    EXPECT_EQ(decode({"\x1b", "0"}, on), std::vector<uint16_t>{0x4400});
    // Only the first character of the later read joins the Esc; the x is a key of its own.
    EXPECT_EQ(decode({"\x1b", "2x"}, on), (std::vector<uint16_t>{0x3C00, 'x'}));
    EXPECT_EQ(decode({"\x1b"
                      "1"},
                     on),
              std::vector<uint16_t>{0x7800})
        << "one read is Alt-1";
    // The option must not break a split sequence, nor turn a letter after Esc into anything but
    // two keys.
    EXPECT_EQ(decode({"\x1b", "[A"}, on), std::vector<uint16_t>{0x4800});
    EXPECT_EQ(decode({"\x1b", "x"}, on), (std::vector<uint16_t>{27, 'x'}));

    key_decoder d(on);
    d.feed("\x1b");
    EXPECT_EQ(d.timeout_ms(), esc_digit_delay_ms) << "a lone Esc waits a second for the digit";
    d.timeout_expired();
    EXPECT_EQ(drain(d), std::vector<uint16_t>{27});
    // The bracket in the same read rules out a digit key, so the ordinary delay applies again.
    d.feed("\x1b[");
    EXPECT_EQ(d.timeout_ms(), esc_delay_ms) << "only a lone Esc waits the longer time";
}

// The console sends for Shift-F1 and Shift-F2 the codes that xterm sends for F11 and F12, so the
// option decides: "CSI 23~" is 0x5400 here and 0x8500 without it.
TEST(KeyDecoder, LinuxConsoleShiftF1F2) {
    decoder_options console;
    console.linux_console = true;
    EXPECT_EQ(decode({"\x1b[23~"}, console), std::vector<uint16_t>{0x5400});
    EXPECT_EQ(decode({"\x1b[24~"}, console), std::vector<uint16_t>{0x5500});
    EXPECT_EQ(decode({"\x1b[25~"}, console), std::vector<uint16_t>{0x5600});
    // An explicit Shift modifier on the same code changes nothing, since the key is Shift-F1
    // already.
    EXPECT_EQ(decode({"\x1b[23;2~"}, console), std::vector<uint16_t>{0x5400});
}

// The terminal source over a pipe: the real poll() and read() path.
class TtySource : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_EQ(pipe(fds_), 0); }
    // A test may have closed the writing end itself; it then sets the descriptor to -1 so that it
    // is not closed twice here.
    void TearDown() override {
        close(fds_[0]);
        if (fds_[1] >= 0) close(fds_[1]);
    }
    // The bytes go out in one write, so the source can get them in one read, which is what makes
    // Esc and a letter count as Alt.
    void send(const std::string& s) {
        ASSERT_EQ(write(fds_[1], s.data(), s.size()), static_cast<ssize_t>(s.size()));
    }
    int fds_[2] = {-1, -1};
};

TEST_F(TtySource, ReadsBiosWords) {
    tty_key_source src(fds_[0]);
    // Nothing has been sent yet, so both calls must return at once instead of blocking on the
    // empty pipe.
    EXPECT_FALSE(src.waiting());
    EXPECT_FALSE(src.wait(0));
    send("a\x1b[1;5D\r");
    EXPECT_TRUE(src.waiting());
    // The source gives full BIOS words: the decoder's bare 'a' becomes 0x1E61, while 0x7300 has
    // its scan code already and passes unchanged.
    EXPECT_EQ(src.read(), 0x1E61);
    EXPECT_EQ(src.read(), 0x7300);
    EXPECT_EQ(src.read(), 0x1C0D);
    EXPECT_FALSE(src.wait(5));
}

TEST_F(TtySource, LoneEscArrivesAfterTheDelay) {
    tty_key_source src(fds_[0]);
    send("\x1b");
    EXPECT_FALSE(src.waiting()) << "not before the delay";
    // The blocking read sits out the Esc delay itself and then returns the key.
    EXPECT_EQ(src.read(), 0x011B);
    send("\x1b");
    // The time allowed must be longer than the Esc delay, or the wait would end while the Esc is
    // still held.
    EXPECT_TRUE(src.wait(1000)) << "a timed wait sees the Esc once the delay is over";
    EXPECT_EQ(src.read(), 0x011B);
}

// The screen is hidden (the terminal too small) for the next this many looks.
int hidden_looks = 0;
// Counts down on each call, so a test can say how many keys are to meet a hidden screen. This
// relies on the source asking once for each key it is about to hand out.
bool screen_hidden() {
    if (hidden_looks == 0) return false;
    --hidden_looks;
    return true;
}

// Keys typed while the screen is hidden are not handed out: each rings the bell.
TEST_F(TtySource, KeysWhileTheScreenIsHiddenRingTheBellAndAreDropped) {
    // Sets the bell count back to 0, since the checks below compare totals and not differences.
    reset_private_session();
    tty_key_source src(fds_[0], {}, screen_hidden);
    hidden_looks = 3;
    // Eight bytes but three keys, a, b and Ctrl-Left: the bell rings for each key, not for each
    // byte.
    send("ab\x1b[1;5D");
    EXPECT_FALSE(src.waiting());
    EXPECT_EQ(3u, session().bells);
    send("c");
    EXPECT_TRUE(src.waiting()) << "shown again";
    EXPECT_EQ(src.read(), 0x2E63);

    hidden_looks = 2;
    send("xyz");
    // Two looks remain hidden, so x and y ring the bell and the read goes on to z. The bell total
    // rises from 3 to 5.
    EXPECT_EQ(src.read(), 0x2C7A) << "x and y dropped, z read";
    EXPECT_EQ(5u, session().bells);

    hidden_looks = 1;
    send("q");
    EXPECT_FALSE(src.wait(20)) << "a timed wait drops it and goes on waiting";
    EXPECT_EQ(6u, session().bells);
    // The counter is global, so it is cleared in case a look was left over that would hide keys
    // later.
    hidden_looks = 0;
}

// Once the writing end is closed nothing can follow the held Esc, so it must be handed out as a
// key and not lost.
TEST_F(TtySource, EndOfInputDeliversHeldEsc) {
    tty_key_source src(fds_[0]);
    send("\x1b");
    close(fds_[1]);
    fds_[1] = -1;
    EXPECT_TRUE(src.wait(1000));
    EXPECT_EQ(src.read(), 0x011B);
    // After the end of input the source reports no key, and the call still returns.
    EXPECT_FALSE(src.waiting());
}

} // namespace
} // namespace plat
