// Field lists of the extra pages: the invoice E-1, the letter of transmittal F-1, the photo
// page layout G (three screens alike) and the custom page H-1. Report values 34 to 234.
#include "form/definition.h"

namespace {
constexpr uint8_t amount = dec_col(2, 0);   // invoice amounts: two decimals
constexpr uint8_t computed = dec_col(2, 8); // amounts shown in colour 8
constexpr uint8_t stored = dec_col(0, 8);   // hidden values
} // namespace

const field_def fields_e1[35] = {
    fld(2, 11, TEXT, 2, 25, 18), // invoice date
    fld(2, 46, TEXT, 2, 57, 12), // invoice number
    fld(3, 11, TEXT, 3, 25, 18), // order date
    fld(4, 11, TEXT, 4, 44, 25), // client reference
    fld(5, 11, TEXT, 5, 44, 25), // client purchase order
    fld(6, 11, TEXT, 6, 25, 44), // report description
    // five detail lines: description and amount
    fld(8, 11, TEXT, 9, 11, 45),
    fld(8, 59, NUMBER, 9, 59, 10, amount),
    fld(8, 11, TEXT, 10, 11, 45),
    fld(8, 59, NUMBER, 10, 59, 10, amount),
    fld(8, 11, TEXT, 11, 11, 45),
    fld(8, 59, NUMBER, 11, 59, 10, amount),
    fld(8, 11, TEXT, 12, 11, 45),
    fld(8, 59, NUMBER, 12, 59, 10, amount),
    fld(8, 11, TEXT, 13, 11, 45),
    fld(8, 59, NUMBER, 13, 59, 10, amount),
    fld(14, 39, NUMBER, 14, 59, 10, amount),     // invoice total
    fld(15, 39, TEXT, 15, 45, 5, dec_col(3, 0)), // tax rate
    fld(15, 39, NUMBER, 15, 59, 10, computed),   // tax
    fld(16, 39, NUMBER, 16, 59, 10, amount),     // less amount paid
    fld(0, 0, CALC, 17, 59, 10, computed),       // amount due
    fld(18, 2, TEXT, 18, 14, 20),                // federal id
    fld(19, 2, TEXT, 19, 14, 64),                // terms
    fld(20, 2, TEXT, 20, 14, 64),                // remark 1
    fld(21, 2, TEXT, 21, 14, 64),                // remark 2
    fld(22, 2, TEXT, 22, 14, 64),                // borrower
    fld(0, 0, HIDDEN, 0, 0, 80, stored),
    fld(0, 0, HIDDEN, 0, 0, 80, stored),
    fld(0, 0, HIDDEN, 0, 0, 80, stored),
    fld(0, 0, HIDDEN, 0, 0, 80, stored),
    fld(0, 0, HIDDEN, 0, 0, 80, stored),
    fld(0, 0, HIDDEN, 0, 0, 80, stored),
    fld(0, 0, HIDDEN, 0, 0, 80, stored),
    fld(0, 0, HIDDEN, 0, 0, 80, stored),
    fld(0, 0, HIDDEN, 0, 0, 80, stored),
};

const field_def fields_f1[17] = {
    fld(3, 53, TEXT, 3, 59, 18),  // date
    fld(4, 2, TEXT, 4, 15, 62),   // attention
    fld(5, 2, TEXT, 5, 15, 62),   // client name
    fld(6, 2, TEXT, 6, 15, 62),   // client address
    fld(7, 2, TEXT, 7, 15, 62),   // client address 2
    fld(8, 2, TEXT, 8, 15, 62),   // client city, state, zip
    fld(9, 2, TEXT, 9, 15, 62),   // salutation
    fld(10, 2, TEXT, 10, 15, 62), // closing
    fld(11, 2, TEXT, 11, 15, 62), // signature
    fld(12, 2, TEXT, 12, 15, 62), // initials
    fld(14, 2, TEXT, 14, 31, 46), // property description
    fld(17, 2, TEXT, 17, 15, 62), // firm name
    fld(18, 2, TEXT, 18, 15, 62), // firm type
    fld(19, 2, TEXT, 19, 15, 62), // firm address
    fld(20, 2, TEXT, 20, 15, 62), // firm address 2
    fld(21, 2, TEXT, 21, 15, 62), // firm city, state, zip
    fld(22, 2, TEXT, 22, 15, 62), // firm phone
};

// The three photo columns: a caption of twelve lines under each photo.
#define PHOTO_COLUMN(lcol, vcol)                                                                   \
    fld(9, lcol, TEXT, 10, vcol, 24), fld(9, lcol, TEXT, 11, vcol, 24),                            \
        fld(9, lcol, TEXT, 13, vcol, 24), fld(9, lcol, TEXT, 14, vcol, 24),                        \
        fld(9, lcol, TEXT, 15, vcol, 24), fld(9, lcol, TEXT, 16, vcol, 24),                        \
        fld(9, lcol, TEXT, 17, vcol, 24), fld(9, lcol, TEXT, 18, vcol, 24),                        \
        fld(9, lcol, TEXT, 19, vcol, 24), fld(9, lcol, TEXT, 20, vcol, 24),                        \
        fld(9, lcol, TEXT, 21, vcol, 24), fld(9, lcol, TEXT, 22, vcol, 24)

const field_def fields_g[43] = {
    fld(2, 8, TEXT, 2, 20, 50),      // page title
    fld(4, 8, MENU, 4, 21, 1, 0, 3), // page layout: 1, 2 or 3 photos, stationery
    fld(0, 0, MEMBER, 5, 21, 1),
    fld(0, 0, MEMBER, 6, 21, 1),
    fld(0, 0, MEMBER, 7, 21, 1),
    fld(4, 35, MENU, 4, 47, 1, 0, 1), // photo size
    fld(0, 0, MEMBER, 5, 47, 1),
    PHOTO_COLUMN(10, 1),
    PHOTO_COLUMN(36, 28),
    PHOTO_COLUMN(63, 55),
};
#undef PHOTO_COLUMN

// The custom page: hidden and without labels until the definition file names them.
#define CUSTOM(n) fld(n + 2, 2, HIDDEN, n + 2, 28, 50, dec_col(0, 6))
const field_def fields_h1[20] = {
    CUSTOM(1),  CUSTOM(2),  CUSTOM(3),  CUSTOM(4),  CUSTOM(5),  CUSTOM(6),  CUSTOM(7),
    CUSTOM(8),  CUSTOM(9),  CUSTOM(10), CUSTOM(11), CUSTOM(12), CUSTOM(13), CUSTOM(14),
    CUSTOM(15), CUSTOM(16), CUSTOM(17), CUSTOM(18), CUSTOM(19), CUSTOM(20),
};
#undef CUSTOM
