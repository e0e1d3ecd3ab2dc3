// The scrap save: the claim on the scrap file, the write and the message with the scrap's
// number.
#include "documents/scrap_save.h"

#include "common/colours.h"
#include "common/keys.h"
#include "common/screen.h"
#include "documents/doc_status.h"
#include "documents/document_file.h"
#include "documents/document_store.h"

#include <cstdio>

void save_scrap(const char* text, int number) {
    char path[path_buffer_size];
    if (!text || !text[0] || !doc_file_path(doc_kind::scraps, path) ||
        !doc_file_usable(doc_kind::scraps) || !claim_for_write(doc_kind::scraps, path)) {
        beep();
        return;
    }
    const char* strings[] = {text, nullptr};
    const int index = write_doc(path, strings, number);
    if (index < 0) {
        beep();
        return;
    }
    char shown[32];
    std::snprintf(shown, sizeof shown, "<Scrap saved as %d>", index + 1);
    put_text(24, 50, shown, colour_input);
}
