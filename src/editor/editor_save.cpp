// Saving from the field editor: the report path built again for every save, the single
// attempts of F2 and the retry question of the automatic save.
#include "editor/editor_save.h"

#include "common/keys.h"
#include "common/paths.h"
#include "common/screen.h"
#include "editor/edit_loop.h"
#include "editor/questions.h"
#include "form/report_questions.h"

#include <cstdio>
#include <cstring>

namespace {

int save_report_at(const char* path) {
    auto& q = questions();
    return q.save_report ? q.save_report(path) : 0;
}

void save_addendum_file() {
    if (questions().save_addendum) questions().save_addendum();
}

} // namespace

void build_report_path(char* out) {
    out[0] = 0;
    const char* name = questions().report_name;
    if (!name) return;
    if (const char* built = build_location_path(report_location(name), name))
        std::snprintf(out, path_buffer_size, "%s", built);
}

void save_report_once() {
    char path[path_buffer_size];
    build_report_path(path);
    save_report_at(path);
    save_addendum_file();
}

void save_addendum_and_report() {
    save_addendum_file();
    char path[path_buffer_size];
    build_report_path(path);
    save_report_at(path);
}

void save_report_retrying() {
    save_addendum_file();
    char path[path_buffer_size];
    build_report_path(path);
    while (save_report_at(path) != 0)
        if (!ask_retry_writing(path)) break;
}
