// Labels and static texts of the extra pages (screens E-1 to H-1), shown by the data-entry
// program only. The custom page's labels come from its definition file.
#include "form/definition.h"

#include <iterator>

namespace {

// The five description and amount pairs take entries 6 to 15. Entry 20, the amount due, is blank
// here because texts_e1 shows its caption as a static text, and the last nine entries belong to
// hidden values.
const char* const labels_e1[35] = {
    "Invoice Date:",
    "Invoice #:",
    "Order Date:",
    "Client Reference or Case Number:",
    "Client Purchase Order Number:",
    "Report Desc.:",
    "Detail item description",
    "Amount",
    "Detail item description",
    "Amount",
    "Detail item description",
    "Amount",
    "Detail item description",
    "Amount",
    "Detail item description",
    "Amount",
    "Invoice Total:",
    "Tax @",
    "Tax @",
    "Less Amount Paid:",
    "", // amount due
    "Federal ID:",
    "Terms:",
    "Remark 1:",
    "Remark 2:",
    "Borrower:",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "", // hidden values
};
const text_item texts_e1[] = {
    form_name, title(32, "*** Invoice ***"), {16, 50, "%", 1}, {17, 39, "Amount Due:", 1},
    texts_end,
};

// The first eleven labels belong to the letter, and those from "Firm Name:" on to the stationery
// part headed on row 16.
const char* const labels_f1[17] = {
    "Date:",
    "Attention:",
    "Client Name:",
    "Client Addr:",
    "Client Add2:",
    "Client CSZ:",
    "Salutation:",
    "Closing:",
    "Signature:",
    "Initials:",
    "Property Description (type):",
    "Firm Name:",
    "Firm Type:",
    "Firm Addr:",
    "Firm Add2:",
    "Firm CSZ:",
    "Firm Phone:",
};
const text_item texts_f1[] = {
    form_name,
    title(25, "*** LETTER OF TRANSMITTAL ***"),
    {3, 2, "LETTER OF TRANSMITTAL", 0},
    {16, 2, "STATIONERY HEADING & FOOTING TEXT", 0},
    texts_end,
};

// The number is turned into text and joined to the literal before it: PHOTO(2) gives "Photo 2".
#define PHOTO(n) "Photo " #n
// Twelve equal labels for one photo, so three columns give 36, which with the seven entries before
// them fill the 43 of labels_g.
#define PHOTO_COLUMN(n)                                                                            \
    PHOTO(n), PHOTO(n), PHOTO(n), PHOTO(n), PHOTO(n), PHOTO(n), PHOTO(n), PHOTO(n), PHOTO(n),      \
        PHOTO(n), PHOTO(n), PHOTO(n)
const char* const labels_g[43] = {
    "Page Title:",   "Page Layout:",  "", "", "", "Photo Size:", "", PHOTO_COLUMN(1),
    PHOTO_COLUMN(2), PHOTO_COLUMN(3),
};
#undef PHOTO_COLUMN
#undef PHOTO
// Four layout choices stand at column 24 and two photo sizes at column 50. They match the four
// entries from "Page Layout:" on and the two from "Photo Size:" on in labels_g.
const text_item texts_g[] = {
    form_name,
    title(30, "*** PAGE LAYOUT ***"),
    {4, 24, "1 Photo", 1},
    {5, 24, "2 Photos", 1},
    {6, 24, "3 Photos", 1},
    {7, 24, "Stationery", 1},
    {4, 50, "3.5 x 5.0 inch photos", 1},
    {5, 50, "4.0 x 6.0 inch photos", 1},
    texts_end,
};

const text_item texts_h1[] = {
    form_name,
    title(33, "*** Custom ***"),
    texts_end,
};

} // namespace

#define SCREEN(name)                                                                               \
    { labels_##name, static_cast<int>(std::size(labels_##name)), texts_##name }
// The three G screens share one set of texts, as they share one field table. The custom screen is
// written out without SCREEN because it has no label array here, only a null pointer and a count
// of 0.
const screen_texts extra_page_texts[6] = {
    SCREEN(e1), SCREEN(f1), SCREEN(g), SCREEN(g), SCREEN(g), {nullptr, 0, texts_h1},
};
#undef SCREEN
