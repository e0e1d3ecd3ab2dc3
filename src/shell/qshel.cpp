// qshel's run: reads the options and the configuration, sets up the session (private
// folder, session file, launcher block, environment), opens the personality, runs the
// chain and ends with the last program's exit code.
#include "shell/qshel.h"

#include "common/shell_interface.h"
#include "platform/config.h"
#include "platform/faults.h"
#include "platform/key_script.h"
#include "platform/keyboard.h"
#include "platform/launcher.h"
#include "platform/process.h"
#include "platform/session.h"
#include "platform/session_folder.h"
#include "platform/shell_host.h"
#include "platform/video.h"
#include "shell/chain.h"
#include "shell/demo.h"
#include "shell/launcher_setup.h"
#include "shell/selector.h"
#include "shell/user_setup.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace shell {
namespace {

namespace fs = std::filesystem;

const char usage[] = "usage: qshel [--config FILE] [--keys SCRIPT --snapshots DIR] [COMMAND LINE]\n"
                     "       qshel --demo DIR [--demo-source DIR]\n"
                     "       qshel --help | --version\n";

// The state of one qshel session; the exit hooks reach it here.
struct qshel_session {
    std::string folder; // private folder: session file, block, key script
    uint8_t* block = nullptr;
    block_options opts;
    std::vector<std::string> notes; // shown on stderr once the terminal is restored
};

qshel_session& state() {
    static qshel_session s;
    return s;
}

void remove_session_folder() {
    auto& s = state();
    if (s.folder.empty()) return;
    plat::remove_session_folder();
    s.folder.clear();
}

void print_notes() {
    for (const auto& n : state().notes) std::fprintf(stderr, "qshel: %s\n", n.c_str());
}

int fail(const std::string& what) {
    std::fprintf(stderr, "qshel: %s\n", what.c_str());
    remove_session_folder();
    return exit_qshel;
}

std::string absolute(const std::string& p) {
    std::error_code ec;
    fs::path a = fs::absolute(p, ec);
    return ec ? p : a.lexically_normal().string();
}

// A line of the shell's own on the console, on a new line at the foot of the screen (the
// console scrolls up), so that the last program's screen and exit message stay above it.
void console_line(const std::string& text) {
    int row = 0, col = 0;
    plat::bios_get_cursor(row, col);
    if (row != plat::screen_rows - 1) plat::bios_set_cursor(plat::screen_rows - 1, 0);
    std::string line = "\r\n" + text;
    plat::console_write(line.data(), line.size());
    state().notes.push_back(text);
}

// How long a console message stays when no key is pressed.
constexpr int message_pause_ms = 3000;

// A key dismisses the message; it is not passed on to the next program.
void pause_for_message() {
    if (plat::bios_wait_key(message_pause_ms)) plat::bios_read_key();
}

chain_services platform_services() {
    chain_services s;
    s.split = plat::split_command_line;
    s.find = plat::find_program;
    s.exec = [](const std::string& name, const std::vector<std::string>& args, int& code) {
        auto& st = state();
        mark_block(st.block, st.opts);
        plat::hold_interactive_signals(true);
        int err = plat::dos_exec(name, args, code, plat::child_terminal::keep);
        plat::hold_interactive_signals(false);
        plat::invalidate_display(); // the program drew on the terminal
        return err;
    };
    s.selector = run_selector;
    s.console = console_line;
    s.pause = pause_for_message;
    s.stalled = [] { return plat::session().stalled != 0; };
    return s;
}

// Compiles the key script into the session folder. Answers an empty text or what is wrong.
std::string compile_keys(const std::string& script, const std::string& out) {
    std::ifstream in(script);
    if (!in) return script + ": cannot be read";
    std::stringstream text;
    text << in.rdbuf();
    std::vector<plat::script_entry> entries;
    std::string error;
    if (!plat::parse_key_script(text.str(), entries, error)) return script + ": " + error;
    if (!plat::write_compiled_script(out, entries)) return out + ": cannot be written";
    return {};
}

int set_up_demo(const qshel_options& o) {
    std::string exe = plat::own_executable_folder();
    std::string error;
    if (!make_demo(demo_source(o.demo_source, exe), o.demo, exe, error)) return fail(error);
    std::printf("Demo set up in %s. Start it with:\n  qshel --config %s\n", o.demo.c_str(),
                (fs::path(o.demo) / "qshel.cfg").string().c_str());
    return 0;
}

} // namespace

bool parse_options(int argc, const char* const* argv, qshel_options& o, std::string& error) {
    o = qshel_options{};
    int i = 1;
    for (; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--") {
            ++i;
            break;
        }
        if (a.rfind("--", 0) != 0) break;
        if (a == "--help" || a == "--version") {
            (a == "--help" ? o.help : o.version) = true;
            continue;
        }
        std::string* value = a == "--config"        ? &o.config
                             : a == "--keys"        ? &o.keys
                             : a == "--snapshots"   ? &o.snapshots
                             : a == "--demo"        ? &o.demo
                             : a == "--demo-source" ? &o.demo_source
                                                    : nullptr;
        if (!value) {
            error = "unknown option " + a;
            return false;
        }
        if (i + 1 >= argc || !*argv[i + 1]) {
            error = a + " wants a value";
            return false;
        }
        *value = argv[++i];
    }
    for (; i < argc; ++i) o.command += (o.command.empty() ? "" : " ") + std::string(argv[i]);
    if (o.keys.empty() != o.snapshots.empty()) {
        error = "--keys and --snapshots go together";
        return false;
    }
    if (!o.demo.empty() && !o.command.empty()) {
        error = "--demo runs no command";
        return false;
    }
    return true;
}

int qshel_main(int argc, const char* const* argv) {
    qshel_options o;
    std::string error;
    if (!parse_options(argc, argv, o, error)) {
        std::fprintf(stderr, "qshel: %s\n%s", error.c_str(), usage);
        return exit_qshel;
    }
    if (o.help) {
        std::fputs(usage, stdout);
        return 0;
    }
    if (o.version) {
        std::printf("qshel (KVT) %s\n", kvt_version);
        return 0;
    }
    if (!o.demo.empty()) return set_up_demo(o);

    auto& st = state();
    std::string cfg_path = o.config;
    if (cfg_path.empty()) {
        std::string note;
        if (!default_config(plat::own_executable_folder(), cfg_path, note, error))
            return fail(error);
        if (!note.empty()) std::printf("qshel: %s\n", note.c_str());
    }
    cfg_path = absolute(cfg_path);
    plat::shell_config cfg;
    if (!plat::read_config(cfg_path, cfg, error)) return fail(error);
    std::vector<uint8_t> built(plat::launcher_block_size);
    if (!build_launcher_block(cfg, built.data(), st.opts, error)) return fail(error);

    st.folder = plat::make_session_folder();
    if (st.folder.empty()) return fail("cannot create a session folder");
    std::string session_file = st.folder + "/session";
    std::string block_file = st.folder + "/block";
    if (!plat::create_session_file(session_file.c_str()))
        return fail("cannot create " + session_file);
    st.block = plat::create_launcher_block(block_file.c_str());
    if (!st.block) return fail("cannot create " + block_file);
    std::memcpy(st.block, built.data(), built.size());

    bool headless = !o.keys.empty();
    if (headless) {
        std::string keys_file = st.folder + "/keys";
        if (std::string what = compile_keys(o.keys, keys_file); !what.empty()) return fail(what);
        std::error_code ec;
        fs::create_directories(o.snapshots, ec);
        if (ec) return fail("cannot create " + o.snapshots + ": " + ec.message());
        plat::set_env(plat::env_keys, keys_file);
        plat::set_env(plat::env_snaps, absolute(o.snapshots));
    } else {
        plat::unset_env(plat::env_keys);
        plat::unset_env(plat::env_snaps);
    }

    plat::apply_config(cfg);
    if (int err = plat::apply_start_directory(cfg))
        return fail("start directory " + cfg.current + " cannot be entered (DOS error " +
                    std::to_string(err) + ")");

    plat::set_env(plat::env_state, session_file);
    plat::set_env(plat::env_config, cfg_path);
    if (st.opts.no_block) {
        plat::unset_env(plat::env_block);
    } else {
        char offset[8];
        std::snprintf(offset, sizeof offset, "#%X", st.opts.psp_offset);
        plat::set_env(plat::env_block, block_file + (st.opts.psp_offset ? offset : ""));
    }
    for (const auto& [name, value] : st.opts.env) plat::set_env(name.c_str(), value);
    plat::unset_env(plat::env_tty);

    std::atexit(print_notes);
    plat::on_exit(remove_session_folder);
    // The folders left by sessions that were killed are cleared once the first screen is
    // out (or the first program is starting), not before it.
    plat::when_first_idle([] { plat::remove_stale_session_folders(); });
    plat::init();
    plat::clear_fault();              // a fault setting is for the programs qshel runs
    plat::apply_start_directory(cfg); // init() applied the configuration once more
    if (plat::bios_video_mode() == 7) use_mono_colours(st.block, st.opts);
    if (!plat::headless()) plat::set_env(plat::env_tty, "1");

    chain_result r =
        run_chain(st.block, o.command.empty() ? "fs.exe" : o.command, platform_services());
    if (r.stalled) plat::exit_process(exit_stalled);
    if (plat::headless() && !plat::write_snapshot(absolute(o.snapshots), "final"))
        st.notes.push_back("cannot write the snapshot final in " + o.snapshots);
    plat::exit_process(r.exit_code);
}

} // namespace shell
