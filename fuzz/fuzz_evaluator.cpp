// Fuzz target: any bytes as the calculator's expression (up to a field's 1000 characters);
// the evaluator must give the text back as it was.
#include "form/evaluator.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size < 1000 ? size : 1000);
    text = text.c_str(); // the field ends at its NUL
    std::string copy = text;
    evaluate(copy.data());
    if (copy != text) std::abort(); // the text capitalised for the scan is restored
    return 0;
}
