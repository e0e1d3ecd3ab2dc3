// Decoding of terminal input bytes into BIOS key values, from fixed tables of the xterm, tmux,
// rxvt and Linux-console sequences (never from TERM's terminfo entry). Pure: the caller feeds
// the bytes of each read, takes the decoded keys, and reports when the Esc delay has expired.
#pragma once
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace plat {

struct decoder_options {
    // Esc and then a digit in a later read, within a second, types F1-F10 (0 = F10).
    bool esc_digits = false;
    // The Linux console sends Shift-F1 and Shift-F2 as the codes xterm uses for F11 and F12.
    bool linux_console = false;
};

// How long a lone Esc (or an unfinished sequence) waits for more bytes.
inline constexpr int esc_delay_ms = 40;
inline constexpr int esc_digit_delay_ms = 1000;

class key_decoder {
  public:
    explicit key_decoder(decoder_options opts = {}) : opts_(opts) {}

    // The bytes of one read. An Esc followed by a key in the same read is Alt with that key.
    void feed(std::string_view bytes);
    // Takes the next decoded key value; false when none is ready.
    bool next_key(uint16_t& key);
    bool has_key() const { return !keys_.empty(); }
    // Milliseconds after the last read at which timeout_expired() should be called because
    // bytes are held that might begin a sequence; 0 when nothing is held.
    int timeout_ms() const;
    // No further byte came in time: a held Esc is the Esc key, "Esc [" and "Esc O" are Alt
    // with that key, an unfinished sequence is dropped.
    void timeout_expired();

  private:
    void decode(const std::string& buf);

    decoder_options opts_;
    std::string held_; // bytes of an unfinished key at the end of the last read
    std::deque<uint16_t> keys_;
};

// Decodes one UTF-8 character at `p` (n bytes available): answers its length and sets `cp`,
// 0 when the bytes end inside the character, -1 when the byte at `p` does not start a valid
// character.
int utf8_decode(const unsigned char* p, size_t n, char32_t& cp);

} // namespace plat
