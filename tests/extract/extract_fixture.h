// Extraction for tests: drive C with the reports in its DATA folder, the addendum files in ADD
// and the DEFAULTS report in DEF, the form with empty values, a line pool whose sections
// hold one empty line each, the report being edited named SMITH.KVT, the answers of the
// prompt line given in advance, and writers of report and addendum files byte by byte.
#pragma once
#include "common/fake_keys.h"
#include "common/paths_fixture.h"
#include "common/screen.h"
#include "common/screen_text.h"
#include "common/windows.h"
#include "editor/extracted_values.h"
#include "extract/extract_hooks.h"
#include "form/addendum_file.h"
#include "form/line_pool.h"
#include "form/lookups.h"
#include "form/report_file.h"
#include "form/values.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace extract_test {

struct text_line {
    std::string text;
    uint8_t flags = 0;
    bool operator==(const text_line& o) const { return text == o.text && flags == o.flags; }
};
inline std::ostream& operator<<(std::ostream& os, const text_line& l) {
    return os << '"' << l.text << "\"/" << int(l.flags);
}

// What the prompt line is asked and answers.
struct prompt_script {
    std::deque<std::string> answers;
    std::vector<std::string> asked; // the prompt text shown left of each answer field
};
inline prompt_script& script() {
    static prompt_script s;
    return s;
}

inline void scripted_prompt(int row, int col, int width, char* text, size_t cap) {
    std::string shown = screen_text::cells(row, 13, col - 13);
    while (!shown.empty() && shown.back() == ' ') shown.pop_back();
    script().asked.push_back(shown);
    std::string a;
    if (!script().answers.empty()) {
        a = script().answers.front();
        script().answers.pop_front();
    }
    std::snprintf(text, cap, "%.*s", width, a.c_str());
}

struct slow_keys : fake_keys {
    bool waiting() override { return false; }
};

struct ExtractTest : paths_tree {
    slow_keys keys;

    void SetUp() override {
        paths_tree::SetUp();
        set_location(DATPATH, "C:", "\\DATA\\");
        set_location(ADDPATH, "C:", "\\ADD\\");
        set_location(DEFPATH, "C:", "\\DEF\\");
        for (const char* f : {"c/DATA", "c/ADD", "c/DEF"}) folder(f);
        alloc_values();
        attach_form_texts();
        ASSERT_TRUE(create_pool());
        load_addendum(addendum_of_report, -1, nullptr); // no files: one empty line each
        set_report_name("SMITH.KVT");
        script() = prompt_script{};
        extract_hooks().prompt = scripted_prompt;
        extract_hooks().take_value = take_value_as_entered;
    }
    void answers(std::initializer_list<const char*> a) {
        script().answers.assign(a.begin(), a.end());
    }

    static void set(const char* id, const char* text) {
        field_def* f = find_field(id);
        ASSERT_NE(f, nullptr) << id;
        std::snprintf(f->value, static_cast<size_t>(f->width) + 1, "%s", text);
    }
    static std::string value(const char* id) {
        field_def* f = find_field(id);
        return f && f->value ? f->value : "<none>";
    }

    // A report file: every value of `values` by field id, the others empty. A version-4
    // file lacks the custom page's twenty values.
    static std::string report_bytes(const std::map<std::string, std::string>& values,
                                    int version = 5, const char* magic = "KVT:") {
        std::string out(128, '\0');
        std::memcpy(out.data(), magic, std::strlen(magic));
        out[6] = static_cast<char>(version);
        out += '\x1A';
        for (int s = 0; s < screen_count; ++s) {
            if (version == 4 && screen_table()[s].letter == 'H') continue;
            const field_def* fields = screen_table()[s].fields;
            for (int f = 0; fields[f].ftype != ftype_end; ++f) {
                char id[field_id_size];
                field_id(s, f + 1, id, sizeof id);
                auto it = values.find(id);
                if (it != values.end()) out += it->second;
                out += '\0';
            }
        }
        return out;
    }
    // An addendum file: the sections given (by index), the others stored empty.
    static std::string addendum_bytes(const std::map<int, std::vector<text_line>>& sections) {
        std::string out(1, '\x02');
        for (int j = 0; j < section_count; ++j) {
            auto it = sections.find(j);
            if (it == sections.end() || it->second.empty()) {
                out += std::string("\x07\xFF\xFF\xFF\xFF\0\0\0", 8);
                continue;
            }
            const auto& lines = it->second;
            for (size_t k = 0; k < lines.size(); ++k) {
                const int16_t prev = k == 0 ? -1 : static_cast<int16_t>(k - 1);
                const int16_t next = k + 1 == lines.size() ? -1 : static_cast<int16_t>(k + 1);
                out += static_cast<char>(lines[k].text.size() + 7);
                for (int16_t v : {prev, next}) {
                    out += static_cast<char>(v & 0xFF);
                    out += static_cast<char>((v >> 8) & 0xFF);
                }
                out += lines[k].text;
                out += '\0';
                out += static_cast<char>(lines[k].flags);
                out += '\0';
            }
        }
        return out;
    }

    static void build(int s, const std::vector<text_line>& lines) {
        int16_t n = pool().head[s];
        pool().head[s] = no_line;
        for (int steps = 0; n != no_line && steps < pool_lines; ++steps) {
            const int16_t next = pool_line(n)->next;
            free_line(n);
            n = next;
        }
        int16_t prev = no_line;
        for (const text_line& l : lines) {
            const int16_t k = alloc_line();
            ASSERT_NE(k, no_line);
            line_record& r = *pool_line(k);
            std::snprintf(r.text, sizeof r.text, "%s", l.text.c_str());
            r.flags = l.flags;
            r.prev = prev;
            r.next = no_line;
            if (prev == no_line)
                pool().head[s] = k;
            else
                pool_line(prev)->next = k;
            prev = k;
        }
    }
    static std::vector<text_line> section(int s) {
        std::vector<text_line> out;
        for (int16_t n = pool().head[s]; n != no_line && out.size() <= pool_lines;
             n = pool_line(n)->next)
            out.push_back({pool_line(n)->text, pool_line(n)->flags});
        return out;
    }
    static int16_t line_at(int s, int i) {
        int16_t n = pool().head[s];
        for (int k = 0; k < i; ++k) n = pool_line(n)->next;
        return n;
    }
    // Every line of the pool is reached from one section's head, with sound links, or free.
    static void expect_sound_pool() {
        std::vector<bool> reached(pool_lines, false);
        for (int s = 0; s < section_count; ++s) {
            int16_t prev = no_line;
            for (int16_t n = pool().head[s]; n != no_line; n = pool_line(n)->next) {
                ASSERT_FALSE(reached[static_cast<size_t>(n)]) << "line " << n << " twice";
                reached[static_cast<size_t>(n)] = true;
                EXPECT_EQ(pool_line(n)->prev, prev);
                prev = n;
            }
        }
        for (int n = 0; n < pool_lines; ++n)
            if (!reached[static_cast<size_t>(n)]) {
                EXPECT_FALSE(pool().held[n]) << "line " << n << " lost";
            }
    }
};

} // namespace extract_test
