// The reset of every module's state, and the test listener that runs it around each test.
#include "common/module_reset.h"

#include "addendum/addendum_editor.h"
#include "addendum/addendum_hooks.h"
#include "addendum/section_entry.h"
#include "common/common_hooks.h"
#include "common/keys.h"
#include "common/memory.h"
#include "common/numbers.h"
#include "common/paths.h"
#include "common/release_version.h"
#include "common/screen.h"
#include "common/shell_interface.h"
#include "common/windows.h"
#include "documents/document_file.h"
#include "documents/document_store.h"
#include "documents/documents_hooks.h"
#include "editor/calculator.h"
#include "editor/calculator_line.h"
#include "editor/edit_loop.h"
#include "editor/editor_hooks.h"
#include "editor/editor_state.h"
#include "editor/questions.h"
#include "extract/extract_hooks.h"
#include "form/form_hooks.h"
#include "form/form_tables.h"
#include "form/line_pool.h"
#include "form/report_file.h"
#include "form/shared_run.h"
#include "menu/menu_hooks.h"
#include "menu/sections_menu.h"
#include "platform/devices.h"
#include "platform/dos_files.h"
#include "platform/keyboard.h"
#include "platform/launcher.h"
#include "platform/session.h"
#include "print/frame_state.h"
#include "print/menu_state.h"
#include "print/menu_table.h"
#include "print/pak_lines.h"
#include "print/pak_table.h"
#include "print/print_hooks.h"
#include "print/print_session.h"
#include "print/print_state.h"
#include "print/printer_config.h"
#include "text/text_hooks.h"
#include "text/text_state.h"

#include <gtest/gtest.h>

void reset_all_modules() {
    // The platform: no key source, launcher block, device or drive mapping; a private session.
    plat::set_key_source(nullptr);
    plat::set_launcher_block_for_test(nullptr);
    plat::reset_dos_files();
    plat::unmap_all_devices();
    plat::reset_private_session();
    // Memory held by module state is freed before the memory layer itself is reset.
    reset_print_frame();
    reset_report_file();
    release_pool();
    reset_form();
    reset_shared_run();
    reset_memory();
    // common
    reset_common_hooks();
    reset_shell_interface();
    reset_screen();
    reset_window_stack();
    reset_pushback();
    reset_number_state();
    reset_paths();
    reset_release_version();
    // form, text, documents, extract, print
    reset_form_hooks();
    reset_text_hooks();
    reset_text_editor();
    reset_document_file();
    reset_document_store();
    reset_documents_hooks();
    close_open_pak_readers();
    free_pak_table();
    free_menu_table();
    reset_print_menus();
    reset_print_hooks();
    reset_print_session();
    reset_extract_hooks();
    reset_print_state();
    reset_printer_config();
    // editor and addendum
    reset_editor();
    reset_editor_hooks();
    reset_edit_loop();
    reset_questions();
    reset_calculator();
    reset_simple_line();
    reset_addendum_hooks();
    reset_addendum_editor();
    reset_section_entry();
    // menu
    reset_menu_hooks();
    reset_sections_menu();
}

namespace {

// Runs the reset before each test's fixture is made and after it is gone.
struct reset_around_tests : ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { reset_all_modules(); }
    void OnTestEnd(const ::testing::TestInfo&) override { reset_all_modules(); }
};

const bool installed = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new reset_around_tests);
    return true;
}();

} // namespace
