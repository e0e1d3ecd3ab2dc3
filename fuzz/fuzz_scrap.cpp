// Fuzz target: the scrap file. Twelve leading bytes choose the scrap to insert, the field's
// text length and cursor, the number to save under and up to eight keys for the scrap list;
// the rest is the scrap file. Scrap n is inserted into a field's 1000-byte line buffer: the
// text must gain exactly that scrap's first string at the cursor when both fit in 998
// characters, else stay as it was. The scrap list is then shown and worked with the keys
// (paging, showing, deleting, renumbering, alphabetizing, searching). Last a scrap is saved
// into a usable file, and must read back as one string under the number shown: the number
// asked for when that scrap reads.
#include "entry_support.h"

#include "common/colours.h"
#include "documents/doc_command.h"
#include "documents/doc_status.h"
#include "documents/document_store.h"
#include "documents/documents_hooks.h"
#include "documents/scrap_save.h"
#include "documents/view_documents.h"
#include "platform/video.h"

#include <cstdlib>
#include <memory>
#include <optional>

namespace {

constexpr char path[] = "C:\\DOC\\SCRAP.KVD";
constexpr size_t head_size = 12;
constexpr int text_limit = 998;

// The keys of the scrap list a leading byte may stand for (0: none).
constexpr uint16_t list_keys[] = {key_enter, key_esc, key_backspace, key_pgup, key_pgdn, key_home,
                                  key_end,   'V',     key_del,       'R',      'A',      'F',
                                  'N',       '1',     '2',           '3',      ',',      '-'};

int redisplayed_from = -1;
void note_redisplay(int from) {
    redisplayed_from = from;
}

// Scrap n's strings; nothing when it does not read.
std::optional<std::vector<std::string>> read_scrap(int n) {
    char** r = read_doc(path, n);
    if (!r) return std::nullopt;
    std::vector<std::string> d;
    for (char** p = r; *p; ++p) d.emplace_back(*p);
    free_doc(r);
    return d;
}

// The number "<Scrap saved as %d>" shows at row 24, column 50; 0 when none is shown.
int shown_number() {
    const uint8_t* v = plat::video_memory();
    std::string row;
    for (int c = 50; c < 80; ++c) row += static_cast<char>(v[(24 * 80 + c) * 2]);
    int n = 0;
    return std::sscanf(row.c_str(), "<Scrap saved as %d>", &n) == 1 ? n : 0;
}

void insert(const uint8_t* head) {
    const int n = static_cast<int>(head[0]) - 8;
    const int len = std::min(head[1] * 4, text_limit);
    int cursor = len * head[2] / 255;
    // Exactly the editor's buffer, so that a write past it is caught.
    auto line = std::make_unique<char[]>(1000);
    std::string before;
    for (int i = 0; i < len; ++i) before += static_cast<char>('a' + i % 26);
    std::memcpy(line.get(), before.c_str(), before.size() + 1);
    documents_hooks().line = line.get();
    documents_hooks().cursor = &cursor;
    documents_hooks().redisplay = note_redisplay;
    redisplayed_from = -1;

    const auto scrap = read_scrap(n);
    insert_scrap(n);
    std::string expected = before;
    const bool fits = scrap && !scrap->empty() && !(*scrap)[0].empty() &&
                      before.size() + (*scrap)[0].size() <= static_cast<size_t>(text_limit);
    if (fits) expected.insert(static_cast<size_t>(cursor), (*scrap)[0]);
    entry::require(std::string(line.get()) == expected,
                   "a scrap that fits goes in at the cursor, else nothing");
    entry::require(redisplayed_from == (fits ? cursor : -1), "the field is shown from the cursor");
    reset_documents_hooks();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    entry::set_up();
    uint8_t head[head_size] = {};
    std::memcpy(head, data, std::min(size, head_size));
    const size_t skip = std::min(size, head_size);
    entry::write_file("DOC/SCRAP.KVD", data + skip, size - skip);
    set_document_place("C-1-3", 5);
    show_doc_status(doc_kind::scraps, path);

    insert(head);

    for (size_t k = 4; k < head_size && head[k] % (std::size(list_keys) + 1) != 0; ++k)
        entry::the_world().keys.keys.push_back(list_keys[head[k] % (std::size(list_keys) + 1) - 1]);
    entry::the_world().keys.keys.push_back(key_esc);
    view_documents(path, true);
    entry::the_world().keys.keys.clear();

    const std::string text = "SCRAP " + std::to_string(size);
    const int number = head[3] == 0 ? -1 : head[3];
    const bool replaces = number >= 1 && read_scrap(number).has_value();
    clear_area(colour_background, 24, 0, 24, 79);
    show_doc_status(doc_kind::scraps, path);
    clear_area(colour_background, 24, 0, 24, 79);
    save_scrap(text.c_str(), number);
    const int shown = shown_number();
    if (shown > 0)
        entry::require(read_scrap(shown) == std::vector<std::string>{text},
                       "a saved scrap reads back under the number shown");
    if (replaces && doc_file_usable(doc_kind::scraps))
        entry::require(shown == number, "a scrap saved under a number that reads takes it");
    release_doc_claims();
    reset_document_store();
    entry::tidy_up();
    return 0;
}
