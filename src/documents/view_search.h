// The search of the list windows: "Doc Find String:" asks for up to 40 characters, and the
// documents after the last one found are searched for them without regard to case.
#pragma once

inline constexpr int search_text_max = 40;

struct doc_search {
    char text[search_text_max + 1] = {}; // in capitals
    int found = 0;                       // the document found last, 0 before the first hit
};

// Asks for the string (in a box over columns 10 to 70); answers whether one was given.
bool ask_search(doc_search& s);
// Searches the documents after the last one found for the string; on a hit that document
// becomes the found one and `first` the first number of its page (`per_page` entries).
// Without a string, or without a hit, nothing changes.
void find_next(doc_search& s, const char* path, int& first, int per_page);
