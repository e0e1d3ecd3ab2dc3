// Field lists and layouts of the form proper: screens A-1, B-1, B-2, C-1, C-2 and D-1.
// Their order and widths are the order and sizes of the report file's first 34 values.
#include "form/definition.h"

const layout_def layouts_single[1] = {{}};

const field_def fields_a1[6] = {
    fld(8, 17, TEXT, 8, 34, 15),   // Q.M.D. order number
    fld(10, 17, TEXT, 10, 27, 33), // borrower
    fld(12, 17, TEXT, 12, 25, 29), // lender
    fld(14, 17, TEXT, 14, 35, 26), // property address
    fld(15, 17, TEXT, 15, 23, 19), // city
    fld(15, 45, TEXT, 15, 52, 6),  // state
};

const field_def fields_b1[4] = {
    fld(7, 2, TEXT, 8, 17, 165, 0, 1), // building interior
    fld(12, 37, NUMBER, 12, 67, 11),
    fld(14, 2, TEXT, 15, 17, 165, 0, 2), // building exterior
    fld(19, 37, NUMBER, 19, 67, 11),
};
const layout_def layouts_b1[3] = {
    {},
    {165, 8, 17, 51, 51, 9, 11, 57, 57},
    {165, 15, 17, 51, 51, 16, 11, 57, 57},
};

const field_def fields_b2[5] = {
    fld(5, 2, TEXT, 6, 25, 157, 0, 1),                                      // site
    fld(10, 36, NUMBER, 10, 66, 11),   fld(12, 2, TEXT, 13, 34, 148, 0, 2), // major appliances
    fld(17, 36, NUMBER, 17, 66, 11),   fld(20, 3, NUMBER, 20, 66, 11),      // total remaining cost
};
const layout_def layouts_b2[3] = {
    {},
    {157, 6, 25, 43, 43, 7, 11, 57, 57},
    {148, 13, 34, 34, 34, 14, 11, 57, 57},
};

const field_def fields_c1[6] = {
    fld(6, 3, CHOICE, 6, 34, 1, 0, 1), // systems completed: yes
    fld(0, 0, MEMBER, 6, 40, 1),       // no
    fld(7, 3, TEXT, 8, 20, 160, 0, 1),
    fld(13, 2, CHOICE, 13, 57, 1, 0, 1), // workmanship good: yes
    fld(0, 0, MEMBER, 13, 63, 1),        // no
    fld(14, 3, TEXT, 16, 20, 160, 0, 2),
};
const layout_def layouts_c1[3] = {
    {},
    {160, 8, 20, 80, 40, 9, 20, 80, 40},
    {160, 16, 20, 80, 40, 17, 20, 80, 40},
};

const field_def fields_c2[7] = {
    fld(4, 3, CHOICE, 4, 27, 1, 0, 1), // economic conditions: yes
    fld(0, 0, MEMBER, 4, 33, 1),       // no
    fld(5, 2, TEXT, 6, 20, 160, 0, 1),
    fld(12, 3, CHOICE, 12, 44, 1, 0, 1), // significant changes: yes
    fld(0, 0, MEMBER, 12, 50, 1),        // no
    fld(13, 2, TEXT, 14, 21, 199, 0, 2),
    fld(21, 3, NUMBER, 21, 66, 11), // decrease of the evaluation
};
const layout_def layouts_c2[3] = {
    {},
    {160, 6, 20, 80, 40, 7, 20, 80, 40},
    {199, 14, 21, 39, 39, 15, 20, 80, 40},
};

const field_def fields_d1[6] = {
    fld(10, 7, CHOICE, 10, 5, 1, 0, 1), // completed as planned
    fld(13, 7, MEMBER, 13, 5, 1),       // not completed
    fld(11, 9, TEXT, 11, 42, 35),       // date of the initial appraisal
    fld(15, 2, TEXT, 15, 20, 41),       // appraiser's name
    fld(16, 2, TEXT, 19, 20, 80, 0, 1), // certification
    fld(18, 2, TEXT, 18, 20, 14),       // date
};
const layout_def layouts_d1[2] = {
    {},
    {80, 16, 20, 80, 40, 17, 20, 80, 40},
};
