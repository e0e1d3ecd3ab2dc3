// Fuzz target: any bytes as terminal input, handed to the key decoder in reads cut where the
// input says (its first byte: the options and the byte that ends a read), with the Esc delay
// expiring after some reads; once the delay has expired at the end, nothing is held.
#include "platform/key_decoder.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    plat::decoder_options opts;
    opts.esc_digits = data[0] & 1;
    opts.linux_console = data[0] & 2;
    const uint8_t cut = data[0];
    plat::key_decoder d(opts);
    size_t from = 1;
    int reads = 0;
    for (size_t i = 1; i <= size; ++i) {
        if (i < size && data[i] != cut) continue;
        d.feed(std::string_view(reinterpret_cast<const char*>(data + from), i - from));
        from = i + 1;
        uint16_t key = 0;
        while (d.next_key(key)) {
        }
        if (++reads % 3 == 0 && d.timeout_ms() > 0) d.timeout_expired();
    }
    d.timeout_expired();
    uint16_t key = 0;
    while (d.next_key(key)) {
    }
    if (d.timeout_ms() != 0) __builtin_trap(); // nothing held once the delay has expired
    return 0;
}
