// Labels and static texts of the form proper (screens A-1 to D-1), shown by the data-entry
// program only.
#include "form/definition.h"

#include <iterator>

namespace {

// Labels stand in field order: the first belongs to A-1-1, the order number, and the third to
// A-1-3, the lender. Moving one puts it at another field.
const char* const labels_a1[6] = {
    "Q.M.D. ORDER NO.", "BORROWER:", "LENDER:", "PROPERTY ADDRESS:", "CITY:", "STATE:",
};
// The list carries no count, so texts_end must stay last. The number given to title() centres the
// text on 80 columns: 15 characters leave 65, and half of that is 32.
const text_item texts_a1[] = {
    form_name,
    title(32, "*** SUBJECT ***"),
    texts_end,
};

// The repeated cost label is intended: one follows the interior, the other the exterior.
const char* const labels_b1[4] = {
    "BUILDING INTERIOR:",
    "ESTIMATED COST TO COMPLETE:",
    "BUILDING EXTERIOR:",
    "ESTIMATED COST TO COMPLETE:",
};
const text_item texts_b1[] = {
    form_name,
    title(23, "*** PER PLANS & SPECIFICATIONS ***"),
    {5, 2, "PICTURE REQUIREMENTS: 1 Picture of the front and rear of the home.", 1},
    {12, 65, "$", 1},
    {19, 65, "$", 1},
    texts_end,
};

const char* const labels_b2[5] = {
    "SITE: (landscaping, driveway, etc.)",
    "ESTIMATED COST TO COMPLETE:",
    "MAJOR APPLIANCES (built-ins, furnace, etc.)",
    "ESTIMATED COST TO COMPLETE:",
    "COST TO COMPLETE PER INITIAL PLANS AND SPECS. IS:",
};
// The text on row 19 is the start of a sentence that the last label of labels_b2 finishes, so the
// two are worded together.
const text_item texts_b2[] = {
    form_name,        title(23, "*** PER PLANS & SPECIFICATIONS ***"), {10, 64, "$", 1},
    {17, 64, "$", 1}, {19, 2, "TOTAL ESTIMATED REMAINING", 4},         {20, 64, "$", 1},
    texts_end,
};

// Entries count by position, so a blank one cannot be dropped without shifting the labels after
// it. The first label completes the question that starts on row 5 in texts_c1.
const char* const labels_c1[6] = {
    "completed and functional?",
    "",
    "If no, please comment:",
    "Is the quality of workmanship and materials good?",
    "",
    "If not, what affect will this have on the initial estimate of value:",
};
const text_item texts_c1[] = {
    form_name,
    title(27, "*** VALUATION SECTION ***"),
    {5, 2, "At the time of inspection were the electrical and plumbing systems 100%", 4},
    {6, 30, "Yes", 1},
    {6, 37, "No", 1},
    {13, 53, "Yes", 1},
    {13, 60, "No", 1},
    texts_end,
};

const char* const labels_c2[7] = {
    "estimate of value?",
    "",
    "If yes, please comment:",
    "would LOWER the initial evaluation?",
    "",
    "If yes, please comment:",
    "how much will the initial evaluation decrease?",
};
// The texts on rows 3, 11 and 20 are opening halves of sentences. They run on into the labels
// "estimate of value?", "would LOWER the initial evaluation?" and "how much will the initial
// evaluation decrease?", so a change to one half must fit the other.
const text_item texts_c2[] = {
    form_name,
    title(27, "*** VALUATION SECTION ***"),
    {3, 2, "Are there any economic conditions that would adversely affect the initial", 4},
    {4, 23, "Yes", 1},
    {4, 30, "No", 1},
    {11, 2, "Have any SIGNIFICANT CHANGES been made from the original plans & specs. that", 4},
    {12, 40, "Yes", 1},
    {12, 47, "No", 1},
    {20, 2, "Because of these changes,", 4},
    {21, 64, "$", 1},
    texts_end,
};

const char* const labels_d1[6] = {
    "100% COMPLETED as planned",
    "NOT COMPLETED as per the items noted above.",
    "in the initial appraisal dated",
    "APPRAISER'S NAME:",
    "Certification:",
    "DATE:",
};
// The certification sentence ends in "CONSTRUCTION IS:", and the first two labels of labels_d1 are
// its alternative endings.
const text_item texts_d1[] = {
    form_name,
    title(25, "*** CERTIFICATION SECTION ***"),
    {7, 2, "I CERTIFY THAT I HAVE MADE AN INTERIOR INSPECTION OF THIS HOME AND THAT THE", 1},
    {8, 3, "CONSTRUCTION IS:", 1},
    texts_end,
};
} // namespace

// Pastes the name onto labels_ and texts_, so both arrays must exist under that name. The label
// count is taken here, while the array type still tells it.
#define SCREEN(name)                                                                               \
    { labels_##name, static_cast<int>(std::size(labels_##name)), texts_##name }
// Same order as the first six rows of screen_definitions, A-1 to D-1.
const screen_texts form_page_texts[6] = {
    SCREEN(a1), SCREEN(b1), SCREEN(b2), SCREEN(c1), SCREEN(c2), SCREEN(d1),
};
#undef SCREEN
