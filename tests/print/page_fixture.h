// Fixture for the page engine and printer output: drive C in a temporary folder, a launcher
// block with zero texts and print options, the form's value buffers empty, a printer table set
// up by the test, and the output channel, page engine and seams fresh. The screen lives in a
// shared session file, so that a dying child's error box can be read back.
#pragma once
#include "form/lookups.h"
#include "form/values.h"
#include "platform/devices.h"
#include "platform/dos_files.h"
#include "print/page_image.h"
#include "print/print_hooks.h"
#include "print/print_state.h"
#include "print/printer_config.h"
#include "print/printer_output.h"
#include "print_fixture.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <list>
#include <string>
#include <vector>

inline constexpr uint16_t enter_key = 0x1C0D;
inline constexpr uint16_t space_key = 0x3920;
inline constexpr uint16_t esc_key = 0x011B;

struct PageTest : PrintDeathTest {
    std::filesystem::path root;
    std::vector<uint8_t> block = std::vector<uint8_t>(plat::launcher_block_size, 0);
    // Values longer than their fields' buffers, and the buffers they stand in for.
    std::list<std::string> long_values;
    std::vector<std::pair<field_def*, char*>> replaced_buffers;

    void SetUp() override {
        PrintDeathTest::SetUp();
        std::string tmpl = ::testing::TempDir() + "page_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        root = tmpl;
        std::filesystem::create_directories(root / "c");
        plat::reset_dos_files();
        plat::unmap_all_devices();
        plat::map_drive('C', (root / "c").string(), false);
        plat::session().current_drive = 2;
        block[block_marker] = shell_marker_value;
        block[block_identifier] = program_identifier;
        std::memcpy(settings() + ls::form_code, "KVT", 4);
        set_zero_text(0, "0", "0");
        set_zero_text(1, "", "");
        set_zero_text(2, "None", "n/a");
        plat::set_launcher_block_for_test(block.data());
        check_launcher_block(program_identifier);
        reset_form();
        alloc_values();
        reset_print_state();
        reset_printer_config();
        reset_output_channel();
        reset_page_engine();
        reset_print_hooks();
    }
    void TearDown() override {
        for (auto& [f, buffer] : replaced_buffers) f->value = buffer;
        reset_output_channel();
        reset_print_hooks();
        reset_page_engine();
        reset_printer_config();
        reset_print_state();
        reset_form();
        plat::set_launcher_block_for_test(nullptr);
        plat::reset_dos_files();
        plat::unmap_all_devices();
        plat::unmap_all_drives();
        std::filesystem::remove_all(root);
        PrintDeathTest::TearDown();
    }

    uint8_t* settings() { return block.data() + block_settings; }
    void set_zero_text(int t, const char* screen, const char* printed) {
        uint8_t* e = settings() + ls::zero_texts + 16 * t;
        std::memset(e, 0, 16);
        std::memcpy(e, screen, std::strlen(screen));
        std::memcpy(e + 8, printed, std::strlen(printed));
    }

    static field_def* field(const char* id) {
        field_def* f = find_field(id);
        EXPECT_NE(nullptr, f) << id;
        return f;
    }
    // A value that fits its field's buffer.
    static void set_value(const char* id, const std::string& text) {
        field_def* f = field(id);
        ASSERT_LE(text.size(), static_cast<size_t>(f->width)) << id;
        std::memcpy(f->value, text.c_str(), text.size() + 1);
    }
    // Any value, however long: the field's text is kept by the test for the test's length.
    void set_long_value(const char* id, const std::string& text) {
        field_def* f = field(id);
        long_values.push_back(text);
        replaced_buffers.emplace_back(f, f->value);
        f->value = long_values.back().data();
    }

    // The printer table: kind (2 continuous forms, 3 page printer), left margin, device, and
    // the new-line and start-of-line sequences.
    static void set_printer(int kind, int left_margin = 0, const char* device = "OUT.PRN",
                            const char* new_line = "C\r\n", const char* start_of_line = "C\r") {
        printer_table& pt = printer_config().pt;
        pt = printer_table{};
        pt.pt_name = "Test printer";
        pt.pt_device = device;
        for (std::string& c : pt.pt_cmd) c = "C";
        pt.pt_cmd[0] = "C<start>";
        pt.pt_cmd[1] = "C<end>";
        pt.pt_cmd[4] = start_of_line;
        pt.pt_cmd[5] = new_line;
        pt.pt_num[0] = 'v';
        pt.pt_num[1] = static_cast<int16_t>(left_margin);
        pt.pt_num[2] = static_cast<int16_t>(kind);
    }

    // Row r of the page image from column 1 up to its line-end mark.
    static std::string image_row(int r) {
        const page_engine_state& p = page_engine();
        return std::string(p.page_image[r] + 1, p.line_end[r] - 1u);
    }
    // The text of an entry's place: `width` columns of row r from column c.
    static std::string image_at(int r, int c, int width) {
        return std::string(page_engine().page_image[r] + c, static_cast<size_t>(width));
    }

    std::string host_file(const std::string& rel) {
        std::ifstream in(root / "c" / rel, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The text row of the error box a dead child showed.
    std::string error_row() {
        std::string r = dumped_row(11);
        if (r.size() < 7) return r;
        r = r.substr(6, r.size() - 7);
        while (!r.empty() && r.back() == ' ') r.pop_back();
        return r;
    }
};
