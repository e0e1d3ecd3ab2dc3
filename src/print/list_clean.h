// The tidying of values written into the data files that other programs read: trimming a value
// and cleaning a comma-separated list so that empty items and stray commas disappear.
#pragma once
#include <string>
#include <string_view>

// The value without its leading blanks, tabs and line feeds and its trailing white space
// (blanks, tabs, carriage returns, line feeds). A null value is empty.
std::string trim_value(const char* value);

// A comma list made tidy: leading and trailing blanks and commas removed; wherever a comma is
// followed by blanks and commas, everything from that comma up to the last comma of the run
// goes, so "a, , b" becomes "a, b" and "a,,b" becomes "a,b".
std::string clean_list(std::string_view text);
