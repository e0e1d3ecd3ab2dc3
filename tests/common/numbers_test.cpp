// Number texts: what parse_number reads and flags, and what format_number makes of a value in
// a field of a given width, decimals code and zero-text entry.
#include "common/numbers.h"
#include "common/shell_interface.h"
#include "platform/launcher.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

struct Numbers : ::testing::Test {
    std::vector<uint8_t> block = std::vector<uint8_t>(plat::launcher_block_size, 0);

    void SetUp() override {
        block[block_marker] = shell_marker_value;
        block[block_identifier] = program_identifier;
        // Screen texts in bytes 0-7 of each entry, printed texts in bytes 8-15.
        set_zero_text(0, "0", "0");
        set_zero_text(1, "", "none");
        set_zero_text(2, "NIL", "nil");
        set_zero_text(3, "  -", "-");
        plat::set_launcher_block_for_test(block.data());
        check_launcher_block(program_identifier);
    }
    void set_zero_text(int t, const char* screen, const char* printed) {
        uint8_t* entry = block.data() + block_settings + ls::zero_texts + 16 * t;
        std::memcpy(entry, screen, std::strlen(screen) + 1);
        std::memcpy(entry + 8, printed, std::strlen(printed) + 1);
    }
};

// Formats into a buffer of exactly width + 1 bytes, so that a longer write is caught.
std::string format(double v, int width, uint8_t attr, uint8_t type = 0) {
    std::vector<char> out(static_cast<size_t>(width) + 1, '#');
    format_number(v, out.data(), width, attr, type);
    return std::string(out.data());
}

struct parse_case {
    const char* text;
    int limit;
    double value;
    bool sign, thousands, trailing, valid;
};

TEST_F(Numbers, ParseReadsValueAndEntryFlags) {
    const parse_case cases[] = {
        {"12K", 6, 12000, false, true, false, true},
        {"12k", 6, 12000, false, true, false, true},
        {"1,234", 5, 1, false, false, true, false},
        {".5", 5, 0.5, false, false, false, true},
        {"-3.25", 5, -3.25, true, false, false, true},
        {"+7k", 5, 7000, true, true, false, true},
        {"  7  ", 5, 7, false, false, false, true},
        {"", 5, 0, false, false, false, true},
        {"abc", 5, 0, false, false, false, false},
        {"x.5", 5, 0.5, false, false, false, false}, // steps back onto the point
        {"$12", 5, 12, false, false, false, false},
        {"1.2.3", 5, 1.2, false, false, true, false},
        {"12 ab", 5, 12, false, false, true, false},
        {"12  ab", 4, 12, false, false, false, false}, // beyond the limit: no trailing text
        {"5 x", 1, 5, false, false, false, false},
        {"+-5", 5, 0, true, false, true, false},
        {"-.5", 5, -0.5, true, false, false, true},
        {"007.50", 8, 7.5, false, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("text \"") + c.text + "\" limit " + std::to_string(c.limit));
        double v = parse_number(c.text, c.limit);
        EXPECT_DOUBLE_EQ(c.value, v);
        const entry_flags& f = number_flags();
        EXPECT_EQ(c.sign, f.sign_given);
        EXPECT_EQ(c.thousands, f.thousands_given);
        EXPECT_EQ(c.trailing, f.trailing_text);
        EXPECT_EQ(c.valid, f.valid);
    }
}

TEST_F(Numbers, ParseStartsEachTextWithFreshFlags) {
    parse_number("-5K xyz", 7);
    parse_number("5", 1);
    const entry_flags& f = number_flags();
    EXPECT_FALSE(f.sign_given);
    EXPECT_FALSE(f.thousands_given);
    EXPECT_FALSE(f.trailing_text);
    EXPECT_TRUE(f.valid);
}

struct format_case {
    const char* typed; // parsed first (limit = width), its flags apply; else `value` is used
    double value;
    bool sign; // sign-given set before formatting `value`
    int width;
    int decimals; // decimals code, the attribute byte's high nibble
    int zero_entry;
    const char* expected;
};

constexpr double nan_value = std::numeric_limits<double>::quiet_NaN();
constexpr double inf_value = std::numeric_limits<double>::infinity();

TEST_F(Numbers, FormatFitsTheField) {
    const format_case cases[] = {
        // Thousands typed are shown in thousands.
        {"12K", 0, false, 6, 0, 0, "   12K"},
        {"+12K", 0, false, 6, 0, 0, "  +12K"},
        {"-12K", 0, false, 6, 0, 0, "  -12K"},
        // Too wide: thousands, then stars.
        {nullptr, 1234567, false, 5, 0, 0, "1235K"},
        {nullptr, 1234567, false, 3, 0, 0, "***"},
        {nullptr, -1234567, false, 6, 0, 0, "-1235K"},
        {nullptr, -1234567, false, 5, 0, 0, "*****"},
        {nullptr, 999, false, 2, 0, 0, "**"}, // no thousands at or below 999
        // Too wide: decimals dropped one at a time.
        {nullptr, 12.34, false, 4, 2, 0, "12.3"},
        {nullptr, 12.34, false, 2, 2, 0, "12"},
        {nullptr, 12.34, false, 5, 2, 0, "12.34"},
        {nullptr, 12345.678, false, 4, 2, 0, " 12K"}, // no decimals left, then thousands
        {nullptr, 12345.678, false, 4, 0, 0, " 12K"},
        // Rounding to powers of ten.
        {nullptr, 1234, false, 6, 10, 0, "  1200"},
        {nullptr, 1234, false, 6, 9, 0, "  1230"},
        {nullptr, 1250, false, 6, 10, 0, "  1200"}, // the format rounds a tie to even
        {nullptr, 1251, false, 6, 10, 0, "  1300"},
        {"12K", 0, false, 6, 9, 0, "   12K"},    // tens of a number typed in thousands: as typed
        {"12K", 0, false, 6, 11, 0, "   12K"},   // thousands: as typed
        {"1234K", 0, false, 6, 12, 0, " 1230K"}, // ten thousands of a number in thousands
        {nullptr, 123456789, false, 7, 11, 0, "123457K"}, // rounded, then too wide
        {nullptr, 123456789, false, 6, 11, 0, "******"},
        // Zero and the zero-text entries (screen text, never the printed one).
        {nullptr, 0, false, 5, 2, 0, " 0.00"},
        {nullptr, 0, false, 5, 0, 1, ""},
        {nullptr, 0, false, 5, 0, 2, "  NIL"},
        {nullptr, 0, false, 2, 0, 3, " -"}, // leading blanks of the entry are skipped
        {nullptr, 0, false, 2, 0, 2, "**"},
        {nullptr, 0, false, 3, 2, 0, "0.0"},
        {nullptr, -0.0, false, 4, 1, 0, " 0.0"},
        {nullptr, 0, false, 6, 10, 0, "     0"},
        // Sign given.
        {nullptr, 999, true, 3, 0, 0, "999"}, // the plus sign dropped
        {nullptr, -999, true, 3, 0, 0, "***"},
        {nullptr, 123456, true, 6, 0, 0, " +123K"},
        {nullptr, 5, true, 4, 0, 0, "  +5"},
        {nullptr, 1000, true, 3, 0, 0, "+1K"},
        {nullptr, 12.5, true, 4, 1, 0, " +12"}, // decimals go before the plus sign does
        // Trailing text: shown without padding.
        {"12 ab", 0, false, 6, 0, 0, "12"},
        {"12.5 ab", 0, false, 7, 2, 0, "12.50"},
        {"0 ab", 0, false, 6, 0, 2, "NIL"},
        // Values no format can hold.
        {nullptr, nan_value, false, 5, 0, 0, "*****"},
        {nullptr, -nan_value, true, 5, 2, 0, "*****"},
        {nullptr, inf_value, false, 6, 0, 0, "******"},
        {nullptr, -inf_value, false, 6, 12, 0, "******"},
        {nullptr, 1e300, false, 10, 0, 0, "**********"},
        {nullptr, -1e300, true, 10, 8, 0, "**********"},
        {nullptr, 1e300, false, 10, 15, 0, "**********"},
        {nullptr, DBL_MAX, false, 12, 8, 0, "************"},
        {nullptr, -DBL_MAX, true, 12, 15, 0, "************"},
        {nullptr, 5, false, 0, 0, 0, ""},
    };
    for (const auto& c : cases) {
        double v = c.value;
        if (c.typed) {
            v = parse_number(c.typed, c.width);
        } else {
            clear_entry_flags();
            number_flags().sign_given = c.sign;
        }
        SCOPED_TRACE((c.typed ? std::string("typed \"") + c.typed + "\"" : std::to_string(v)) +
                     (c.sign ? " signed" : "") + " width " + std::to_string(c.width) +
                     " decimals " + std::to_string(c.decimals) + " zero entry " +
                     std::to_string(c.zero_entry));
        EXPECT_EQ(c.expected, format(v, c.width, static_cast<uint8_t>(c.decimals << 4 | 0x0F),
                                     static_cast<uint8_t>(c.zero_entry << 4 | 0x0F)));
        const entry_flags& f = number_flags();
        EXPECT_FALSE(f.sign_given || f.thousands_given || f.trailing_text);
    }
}

struct decimals_case {
    double value;
    int width;
    const char* expected[16]; // by decimals code 0-15
};

TEST_F(Numbers, EveryDecimalsCode) {
    const decimals_case cases[] = {
        {1234.5678,
         12,
         {"        1235", "      1234.6", "     1234.57", "    1234.568", "   1234.5678",
          "  1234.56780", " 1234.567800", "1234.5678000", "1234.5678000", "        1230",
          "        1200", "        1000", "           0", "           0", "           0",
          "           0"}},
        {98765432.1,
         10,
         {"  98765432", "98765432.1", "98765432.1", "98765432.1", "98765432.1", "98765432.1",
          "98765432.1", "98765432.1", "98765432.1", "  98765430", "  98765400", "  98765000",
          "  98770000", "  98800000", "  99000000", " 100000000"}},
        {-1234.5678,
         8,
         {"   -1235", " -1234.6", "-1234.57", "-1234.57", "-1234.57", "-1234.57", "-1234.57",
          "-1234.57", "-1234.57", "   -1230", "   -1200", "   -1000", "       0", "       0",
          "       0", "       0"}},
    };
    for (const auto& c : cases) {
        for (int d = 0; d < 16; ++d) {
            SCOPED_TRACE(std::to_string(c.value) + " decimals " + std::to_string(d));
            clear_entry_flags();
            EXPECT_EQ(c.expected[d], format(c.value, c.width, static_cast<uint8_t>(d << 4)));
        }
    }
}

TEST_F(Numbers, FormatKeepsValid) {
    parse_number("1,5", 3);
    format(1, 3, 0);
    EXPECT_FALSE(number_flags().valid);
    parse_number("15", 3);
    format(15, 3, 0);
    EXPECT_TRUE(number_flags().valid);
}

TEST_F(Numbers, ZeroIsANumberBeforeTheHandshake) {
    reset_shell_interface();
    EXPECT_EQ("  0.0", format(0, 5, 1 << 4, 1 << 4));
}

} // namespace
