// Fixture for the PAK language, token replacement and the stateline: a temporary drive C
// with PAK, DATA and DEF folders, a launcher block whose locations point there, PRN going to
// a file, a small printer-code file read in, value buffers, and a key source that closes
// every box with Enter and keeps the text of each box shown. Fatal errors are caught with
// fatal_text.
#pragma once
#include "common/paths.h"
#include "form/lookups.h"
#include "form/report_file.h"
#include "form/values.h"
#include "platform/devices.h"
#include "platform/dos_files.h"
#include "platform/keyboard.h"
#include "platform/launcher.h"
#include "print/frame_state.h"
#include "print/menu_table.h"
#include "print/pak_table.h"
#include "print/print_hooks.h"
#include "print/print_session.h"
#include "print/print_state.h"
#include "print/printer_config.h"
#include "print/printer_output.h"
#include "print_fixture.h"

#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

// Keys for a whole run: typed keys are waiting (the stop key sees them); a box is closed
// with Enter and its text kept in `boxes`; other reads take the answers, then `otherwise`.
struct box_keys : plat::key_source {
    std::deque<uint16_t> typed;
    std::deque<uint16_t> answers;
    std::vector<std::string> boxes;
    uint16_t otherwise = key_enter; // when no key is given any more
    box_keys() { plat::set_key_source(this); }
    ~box_keys() override { plat::set_key_source(nullptr); }
    box_keys(const box_keys&) = delete;
    box_keys& operator=(const box_keys&) = delete;
    std::function<void()> before_read; // called before every key is read
    bool waiting() override { return !typed.empty(); }
    uint16_t read() override {
        if (before_read) before_read();
        char* text = print_frame().message_text;
        bool box = text[0] != '\0';
        if (box) boxes.emplace_back(text);
        text[0] = '\0';
        if (++reads > 100000) std::abort(); // a run that never ends
        uint16_t k = otherwise;
        if (!typed.empty()) {
            k = typed.front();
            typed.pop_front();
        } else if (box) {
            k = key_enter;
        } else if (!answers.empty()) {
            k = answers.front();
            answers.pop_front();
        }
        return k;
    }
    bool wait(int) override { return !typed.empty(); }
    int reads = 0;
};

inline std::jmp_buf& fatal_jump() {
    static std::jmp_buf j;
    return j;
}
[[noreturn]] inline void jump_to_test() {
    std::longjmp(fatal_jump(), 1);
}

// An error box that no test expected: the test fails loudly instead of ending the process
// as the program would (which would read as a pass).
[[noreturn]] inline void unexpected_fatal() {
    ADD_FAILURE() << "unexpected error box: " << print_frame().message_text;
    std::abort();
}

// Runs `f`; answers the error box's text when it ended the program, else "".
template <typename F> std::string fatal_text(F&& f) {
    print_frame().fatal_escape = jump_to_test;
    if (setjmp(fatal_jump()) == 0) {
        f();
        print_frame().fatal_escape = unexpected_fatal;
        return "";
    }
    print_frame().fatal_escape = unexpected_fatal;
    close_open_pak_readers();
    std::string t = print_frame().message_text;
    print_frame().message_text[0] = '\0';
    return t;
}

// The demo-like printer-code file: entry 1 a printer (device kind 2, feed 0, paper 0),
// entry 2 a file medium (kind 1, feed 1, paper 1); four device kinds, two feeds.
inline const char* test_pcd =
    "V 110787\n"
    "N 1 0 0 2\nN 2 1 1 1\nN 0 0 0 0\nN 0 0 0 0\nN 0 0 0 0\n*\n"
    "T F\nT 1\nT N\nT N\nT S\n*\n"
    "T Printer one\nT PRN\n"
    "C 27\nC 12\nC 0\nC 0\nC 13\nC 13 10\nC \"STOP\"\nC \"Wide\"\nC \"A\"\nC 10\nC 32\n"
    "N 88 0 2 0\n*\n"
    "T Printer two\nT OUT.PRN:\n"
    "C 27\nC 12\nC 0\nC 0\nC 13\nC 13 10\nC \"STOP2\"\nC \"Narrow\"\nC \"I\"\nC 10\nC 32\n"
    "N 88 0 3 0\n*\n*\n"
    "T none\nT file\nT printer\nT page\n*\nT x\n*\nT tractor\nT sheet\n*\nT plain\nT form\n*\n";

struct PakTest : PrintTest {
    std::filesystem::path root;
    std::vector<uint8_t> block = std::vector<uint8_t>(plat::launcher_block_size, 0);
    box_keys keys;

    void SetUp() override {
        PrintTest::SetUp();
        std::string tmpl = ::testing::TempDir() + "pak_XXXXXX";
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        root = tmpl;
        for (const char* d : {"PAK", "DATA", "DEF", "PIM", "ADD"})
            std::filesystem::create_directories(root / "c" / d);
        plat::reset_dos_files();
        plat::map_drive('C', (root / "c").string(), false);
        plat::map_device("PRN", plat::device_kind::file, (root / "printer.txt").string());
        plat::session().current_drive = 2;
        block[block_marker] = shell_marker_value;
        block[block_identifier] = program_identifier;
        std::memcpy(block.data() + block_settings + ls::form_code, "KVT", 4);
        set_location(MASPATH, "\\");
        set_location(DATPATH, "\\DATA\\");
        set_location(DEFPATH, "\\DEF\\");
        set_location(PIMPATH, "\\PIM\\");
        set_location(ADDPATH, "\\ADD\\");
        set_location(PAKPATH, "\\PAK\\");
        plat::set_launcher_block_for_test(block.data());
        check_launcher_block(program_identifier);
        reset_print_state();
        reset_print_session();
        reset_printer_config();
        reset_print_hooks();
        free_pak_table();
        free_menu_table();
        reset_report_file();
        alloc_values();
        std::snprintf(print_session().report_name, session_name_size, "SMITH.KVT");
        print_frame().fatal_escape = unexpected_fatal;
        write("PAK/qorv.pcd", test_pcd);
        p_init_pcd();
        loadpt(1);
    }
    void TearDown() override {
        reset_output_channel();
        free_pak_table();
        free_menu_table();
        free_values();
        reset_printer_config();
        reset_print_state();
        reset_print_session();
        reset_print_hooks();
        reset_report_file();
        plat::set_launcher_block_for_test(nullptr);
        plat::reset_dos_files();
        plat::unmap_all_drives();
        std::filesystem::remove_all(root);
        PrintTest::TearDown();
    }
    void set_location(location_id k, const char* dir) {
        char* e = reinterpret_cast<char*>(block.data() + block_settings + ls::location +
                                          ls::location_size * k);
        std::memcpy(e, "C:", 2);
        std::memcpy(e + ls::location_dir, dir, std::strlen(dir));
    }
    // Writes a file under drive C (a host path relative to C's folder).
    void write(const std::string& rel, const std::string& text) {
        std::ofstream(root / "c" / rel, std::ios::binary) << text;
    }
    std::string read(const std::string& rel) {
        std::ifstream in(root / "c" / rel, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bool exists(const std::string& rel) { return std::filesystem::exists(root / "c" / rel); }
    // What reached the printer PRN.
    std::string printed() {
        std::ifstream in(root / "printer.txt", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // A PAK in C:\PAK\ from its text; answers its DOS path.
    std::string pak(const std::string& name, const std::string& text) {
        write("PAK/" + name, text);
        return "C:\\PAK\\" + name;
    }
    // Writes the PAK and loads it; answers the error box's text, or "" when it loaded. (The
    // code a fatal error jumps over must own no memory, so the path is made before.)
    std::string load_fatal(const std::string& name, const std::string& text) {
        std::string path = pak(name, text);
        const char* p = path.c_str();
        return fatal_text([p] { loadpak(p); });
    }
    // Sets a field's value (cut to the field's width).
    static void set_value(const char* id, const char* text) {
        field_def* f = find_field(id);
        ASSERT_NE(nullptr, f) << id;
        std::snprintf(f->value, static_cast<size_t>(f->width) + 1, "%s", text);
    }
};
