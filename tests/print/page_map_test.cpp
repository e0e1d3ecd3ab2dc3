// The page map of page 1 against a transcription of the form's print layout, line for line,
// and the room it gives every field.
#include "print/page_map.h"

#include "form/lookups.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Row | columns | field | continuation lines, as the layout of the printed page lists them.
const char* const page1_layout = R"(
1  | 70-84 | A-1-1 |
4  | 12-44 | A-1-2 |
4  | 54-82 | A-1-3 |
6  | 19-44 | A-1-4 |
6  | 51-69 | A-1-5 |
6  | 77-82 | A-1-6 |
14 | 18-68 | B-1-1 | 16: 12-68; 18: 12-68
19 | 72-82 | B-1-2 |
21 | 18-68 | B-1-3 | 23: 12-68; 25: 12-68
26 | 72-82 | B-1-4 |
28 | 26-68 | B-2-1 | 30: 12-68; 32: 12-68
33 | 72-82 | B-2-2 |
35 | 35-68 | B-2-3 | 37: 12-68; 39: 12-68
40 | 72-82 | B-2-4 |
42 | 72-82 | B-2-5 |
44 | 76    | C-1-1 |
44 | 81    | C-1-2 |
47 | 3-82  | C-1-3 | 49: 3-82
50 | 76    | C-1-4 |
50 | 81    | C-1-5 |
53 | 3-82  | C-1-6 | 55: 3-82
56 | 76    | C-2-1 |
56 | 81    | C-2-2 |
59 | 3-82  | C-2-3 | 61: 3-82
63 | 18    | C-2-4 |
63 | 23    | C-2-5 |
63 | 44-82 | C-2-6 | 65: 3-82; 67: 3-82
69 | 72-82 | C-2-7 |
74 | 6     | D-1-1 |
75 | 6     | D-1-2 |
74 | 48-82 | D-1-3 |
77 | 22-62 | D-1-4 |
77 | 69-82 | D-1-6 |
)";

// One entry the page map should hold. An empty id stands for a continuation line, for which the
// test expects a null field pointer; format is 0 on a field's first line and 2 on its
// continuations.
struct expected_entry {
    int row, scol, ecol, format;
    std::string id;
};

// A single column such as "76" makes sscanf convert one number only. It has already stored that in
// s, so e takes the same value and the range is one column wide.
void columns(const std::string& text, int& s, int& e) {
    if (std::sscanf(text.c_str(), "%d-%d", &s, &e) != 2) e = s;
}

std::string trimmed(const std::string& s) {
    size_t b = s.find_first_not_of(' ');
    size_t e = s.find_last_not_of(' ');
    return b == std::string::npos ? "" : s.substr(b, e - b + 1);
}

std::vector<expected_entry> transcription() {
    std::vector<expected_entry> out;
    std::istringstream in(page1_layout);
    std::string line;
    while (std::getline(in, line)) {
        // The raw string starts with a line break, so the first line read is empty, and std::stoi
        // would throw on it.
        if (line.empty()) continue;
        std::vector<std::string> cells;
        std::istringstream parts(line);
        std::string cell;
        while (std::getline(parts, cell, '|')) cells.push_back(trimmed(cell));
        // Nothing follows the last bar of a row without continuations, so the split gives three
        // cells. The resize adds an empty fourth, which makes cells[3] readable and the loop below
        // run zero times.
        cells.resize(4);
        expected_entry e{std::stoi(cells[0]), 0, 0, 0, cells[2]};
        columns(cells[1], e.scol, e.ecol);
        out.push_back(e);
        std::istringstream more(cells[3]);
        std::string c;
        // Row 14 becomes three entries: 14 with columns 18-68 and id B-1-1, then 16 and 18 with
        // columns 12-68, format 2 and no id.
        while (std::getline(more, c, ';')) {
            int row = 0;
            char cols[16] = {};
            EXPECT_EQ(2, std::sscanf(c.c_str(), " %d: %15s", &row, cols)) << c;
            expected_entry k{row, std::atoi(cols), 0, 2, ""};
            columns(cols, k.scol, k.ecol);
            out.push_back(k);
        }
    }
    return out;
}

TEST(PageMap, PageOneAsTheLayoutGivesIt) {
    std::vector<expected_entry> expected = transcription();
    // 33 fields plus 13 continuation lines. A row lost in parsing shows up here, before the map is
    // compared.
    ASSERT_EQ(46u, expected.size());
    const ffield* map = page_map(1);
    ASSERT_NE(nullptr, map);
    for (size_t i = 0; i < expected.size(); ++i) {
        const expected_entry& x = expected[i];
        const ffield& e = map[i];
        SCOPED_TRACE("entry " + std::to_string(i) + " " + x.id);
        // Asserted, not just expected, so that the loop never reads past the end marker of a short
        // list.
        ASSERT_NE(map_end, e.format) << "the list ends early";
        EXPECT_EQ(x.row, e.row);
        EXPECT_EQ(x.scol, e.scol);
        EXPECT_EQ(x.ecol, e.ecol);
        EXPECT_EQ(x.format, e.format);
        if (x.id.empty())
            EXPECT_EQ(nullptr, e.field);
        else
            EXPECT_EQ(find_field(x.id.c_str()), e.field);
    }
    EXPECT_EQ(map_end, map[expected.size()].format);
    EXPECT_EQ(nullptr, map[expected.size()].field);
}

TEST(PageMap, EveryFieldGetsTheRoomOfItsValue) {
    const ffield* map = page_map(1);
    // The header has no increment: the inner loop moves i past the continuations to the next
    // field's first entry. For B-1-1 the columns 18-68, 12-68 and 12-68 give 51 + 57 + 57 = 165
    // characters, counting both ends.
    for (int i = 0; map[i].format != map_end;) {
        const field_def* f = map[i].field;
        int room = entry_width(map[i]);
        for (++i; map[i].format == map_continue; ++i) room += entry_width(map[i]);
        ASSERT_NE(nullptr, f);
        EXPECT_EQ(f->width, room) << "entry before " << i;
    }
    const field_def* certification = find_field("D-1-5");
    // The field must exist in the form; a null pointer here would equal the null field of the
    // continuation entries below.
    ASSERT_NE(nullptr, certification);
    for (int i = 0; map[i].format != map_end; ++i)
        EXPECT_NE(certification, map[i].field) << "D-1-5 is not on the page";
}

TEST(PageMap, OnlyPageOneIsDefined) {
    for (int n : {0, 2, 7, 20, 21, -1}) EXPECT_EQ(nullptr, page_map(n)) << n;
}

} // namespace
