// The exchange file that hands the subject of the report to APEX II.
#pragma once

// Creates `path` anew with nine lines, each ended by CR LF: order number, borrower,
// property address, city, an empty line, state, an empty line, lender, an empty line (the
// subject screen's fields A-1-1, A-1-2, A-1-4, A-1-5, A-1-6 and A-1-3). Answers false when it
// cannot be created or written whole: an earlier file of that name then stays as it was (no
// file when there was none).
bool write_exchange_file(const char* path);
