// The block file name prompt: a box listing the block files of the current list pattern
// (ten names a page), an input of up to 20 characters, and the turning of the typed name into
// a full file name, a new list pattern, or a refusal (the scrap file, a device name).
#pragma once
#include "common/paths.h"

#include <cstdint>
#include <string>
#include <vector>

inline constexpr int block_name_max = 20;
inline constexpr int block_list_max = 300;

// What a typed name comes to.
enum class typed_name {
    file,    // a block file's full name
    pattern, // a new list pattern: a wildcard, a directory
    scrap,   // the scrap file, which is no block file
    device,  // a DOS device (CON, PRN, AUX, LPTn, COMn, NUL), never a file
    too_long,
};

// The document-file extension: the form code with its last letter replaced by "D".
std::string block_extension();
// The first list pattern: DOCPATH, "*." and the document-file extension.
std::string first_block_pattern();

// Takes key `key` into the name typed so far, by the rules of the prompt (letters in capitals
// and digits, 8 in a name part, 3 in an extension, 20 in all; without `plain` also "*", "-",
// ".", ":" and "\"). False when the key is refused.
bool take_name_key(std::string& typed, uint16_t key, bool plain);

// The full name that `typed` gives with list pattern `pattern`: in the pattern's directory
// unless it names a drive or directory of its own, with the pattern's extension unless its
// own ends in "D".
typed_name resolve_block_name(const std::string& typed, const std::string& pattern,
                              std::string& full);

// The names (stem and extension) that `pattern` finds, at most 300, sorted without regard to
// case; the scrap file and names with other characters than the prompt takes are left out.
std::vector<std::string> block_list(const std::string& pattern, bool plain);

// Asks for a block file name with `prompt` ("Read Block Name:"); `plain` takes letters and
// digits only. False on Esc; otherwise `out` holds the full name.
bool block_name_prompt(const char* prompt, bool plain, char (&out)[path_buffer_size]);
