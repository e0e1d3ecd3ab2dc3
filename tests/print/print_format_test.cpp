// Print texts: numbers with thousands separators and zero texts as they land on the page, and
// the format codes one by one.
#include "print/print_format.h"

#include "page_fixture.h"

namespace {

// Index of the entry of page 1 that places field `id`.
int entry_of(const char* id) {
    const ffield* map = page_map(1);
    for (int i = 0; map[i].format != map_end; ++i)
        if (map[i].field == find_field(id)) return i;
    ADD_FAILURE() << id << " is not on page 1";
    return 0;
}

std::string formatted(const std::string& value, int code, const char* id) {
    char out[print_text_size];
    formatit(value.c_str(), code, 1, entry_of(id), out);
    return out;
}

using PrintFormat = PageTest;

// B-1-2 is a NUMBER field of 11 characters at row 19, columns 72-82.
TEST_F(PrintFormat, NumbersOnThePage) {
    struct Case {
        const char* value;
        const char* printed;
    } cases[] = {
        {"1234567", "  1,234,567"},
        {"    1234567", "  1,234,567"}, // as the data-entry program stores it
        {"-12345.5", "  -12,345.5"},
        {"+5", "         +5"},
        {"12K", "     12,000"}, // written out in full when that fits
        {"1234K", "  1,234,000"},
        {"123456789K", " 123456789K"}, // in full it needs K, with commas it is too long
        {"999999999", "999,999,999"},
        {"99999999999", "99999999999"}, // commas would not fit
        {"          0", "          0"}, // the zero text
        {"", "           "},
        {"abc", "        abc"}, // not a number: right-aligned as it is
        {"1,234", "      1,234"},
        {"12 34", "      12 34"},
    };
    for (const auto& c : cases) {
        set_value("B-1-2", c.value);
        mappage(1);
        // The whole row: nothing outside the entry, the line end after its last character.
        std::string row = std::string(71, ' ') + c.printed;
        row.erase(row.find_last_not_of(' ') + 1);
        EXPECT_EQ(row, image_row(19)) << '"' << c.value << '"';
    }
}

TEST_F(PrintFormat, ZeroTexts) {
    field_def* f = field("B-1-2");
    struct Case {
        int entry;    // zero-text entry, high nibble of ftype
        int decimals; // high nibble of attr
        const char* value;
        const char* printed;
    } cases[] = {
        {0, 2, "       0.00", "       0.00"}, // "0" prints zero with the field's decimals
        {0, 2, "0.00", "       0.00"},
        {0, 2, "", "           "},       // empty is not zero when the screen text is not empty
        {2, 0, "  none", "        n/a"}, // the screen text in any case: the print text
        {2, 0, "0", "          0"},      // a number zero that is not the zero text
        {1, 0, "", "           "},
        {3, 0, "", "          -"}, // an empty screen text: an empty value is zero
        {3, 2, "12.5", "       12.5"},
    };
    set_zero_text(3, "", "-");
    for (const auto& c : cases) {
        f->ftype = static_cast<uint8_t>(c.entry << 4 | NUMBER);
        f->attr = static_cast<uint8_t>(c.decimals << 4);
        set_value("B-1-2", c.value);
        mappage(1);
        EXPECT_EQ(c.printed, image_at(19, 72, 11))
            << "entry " << c.entry << " value \"" << c.value << '"';
    }
}

TEST_F(PrintFormat, FormatCodes) {
    printer_config().pt.pt_num[0] = 0xFB; // the printer's check mark
    struct Case {
        int code;
        const char* value;
        const char* id; // A-1-1 is 15 wide, B-1-2 11
        const char* result;
    } cases[] = {
        {10, "abc", "A-1-1", "      abc"},
        {10, "  abc \t", "A-1-1", "      abc"},
        {10, "abcdefghijklmnop", "A-1-1", "abcdefghijklmnop"}, // longer than the width
        {11, "X", "A-1-1", "\xFB"},
        {11, "x", "A-1-1", "x"},
        {11, "XX", "A-1-1", "XX"},
        {12, "1234", "B-1-2", "      1,234"},
        {12, "0", "B-1-2", "0"}, // the print zero text is left alone
        {13, "0", "B-1-2", "          0"},
        {13, "7", "B-1-2", "7"},
        {14, "   12", "B-1-2", "  12%"},
        {14, "12", "B-1-2", "12%"},
        {14, "12  ", "B-1-2", "12% "},
        {14, "ab", "B-1-2", "ab"},
        {15, "   12", "B-1-2", "  $12"},
        {15, "12", "B-1-2", "$12"},
        {15, "ab", "B-1-2", "ab"},
        {16, "  \tab ", "A-1-1", "ab "},
        {17, "ab \t\r\n", "A-1-1", "             ab"},
        {18, "a", "A-1-1", "     Area"},
        {18, "A", "A-1-1", "     Area"},
        {18, "b", "A-1-1", "       b"},
        {19, "    1234567", "B-1-2", "1,234,567"},
        {19, "-12K", "B-1-2", "-12,000"},
        {5, "  x  ", "A-1-1", "  x  "}, // not a format code
        {17, "", "A-1-1", ""},
        {10, "", "A-1-1", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.result, formatted(c.value, c.code, c.id))
            << "code " << c.code << " \"" << c.value << '"';

    settings()[ls::all_capitals] = 1;
    EXPECT_EQ("     AREA", formatted("a", 18, "A-1-1"));
}

TEST_F(PrintFormat, PrintTextsStayWithinTheirBuffer) {
    std::string long_number(150, '9');
    std::string long_text(150, 'x');
    for (int code = 10; code <= 19; ++code) {
        for (const std::string* v : {&long_number, &long_text}) {
            std::string r = formatted(*v, code, "C-1-3");
            EXPECT_LE(r.size(), static_cast<size_t>(print_text_max)) << code;
        }
    }
    // A number of 102 digits has no room for a sign.
    std::string full(print_text_max, '1');
    EXPECT_EQ(full, formatted(full, 14, "C-1-3"));
    EXPECT_EQ(full, formatted(full, 15, "C-1-3"));
    // An entry the page does not have leaves the text alone.
    char out[print_text_size];
    formatit("abc", 10, 1, 500, out);
    EXPECT_STREQ("abc", out);
    formatit("abc", 10, 2, 0, out);
    EXPECT_STREQ("abc", out);
}

} // namespace
