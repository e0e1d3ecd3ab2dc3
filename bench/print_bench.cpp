// Printing page 1 of a filled report to a file, N copies per run (open, start sequence, the
// pages, end sequence, close), next to `cat` writing the same bytes from one file to another.
// Reports bytes per second for both, and the CPU time per printed page.
#include "common/shell_interface.h"
#include "form/lookups.h"
#include "form/values.h"
#include "platform/dos_files.h"
#include "platform/launcher.h"
#include "platform/session.h"
#include "print/page_commands.h"
#include "print/print_state.h"
#include "print/printer_config.h"
#include "print/printer_output.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path work = fs::temp_directory_path() / ("kvt_print_bench_" + std::to_string(getpid()));
std::vector<uint8_t> block(plat::launcher_block_size, 0);

void put(const char* id, const char* text) {
    field_def* f = find_field(id);
    std::strncpy(f->value, text, static_cast<size_t>(f->width));
    f->value[f->width] = 0;
}

void set_up() {
    static bool done = false;
    if (done) return;
    done = true;
    fs::remove_all(work);
    fs::create_directories(work / "c");
    plat::reset_private_session();
    plat::map_drive('C', (work / "c").string(), false);
    plat::session().current_drive = 2;
    block[block_marker] = shell_marker_value;
    block[block_identifier] = program_identifier;
    uint8_t* settings = block.data() + block_settings;
    std::memcpy(settings + ls::form_code, "KVT", 4);
    std::memcpy(settings + ls::zero_texts, "0", 1);
    std::memcpy(settings + ls::zero_texts + 8, "0", 1);
    plat::set_launcher_block_for_test(block.data());
    check_launcher_block(program_identifier);
    alloc_values();

    put("A-1-1", "QMD-93-0417");
    put("A-1-2", "Robert and Anne Whitcombe");
    put("A-1-3", "Second Federal Savings");
    put("A-1-4", "1187 Larchmont Drive");
    put("A-1-5", "Upper Arlington");
    put("A-1-6", "OH");
    put("B-1-1", "Drywall hung and taped on both floors; kitchen cabinets set but not trimmed. "
                 "Second-floor bath tiled, fixtures not yet installed. Interior paint pending.");
    put("B-1-2", "4250");
    put("B-1-3", "Vinyl siding complete on three sides; rear elevation wrapped only.");
    put("B-1-4", "1800");
    put("B-2-1", "Final grade not done; driveway base stone in, not paved.");
    put("B-2-2", "3K");
    put("B-2-3", "Range and dishwasher on site, not connected.");
    put("B-2-4", "650");
    put("B-2-5", "9700");
    put("C-1-1", "X");
    put("C-1-3", "Heating, plumbing and electrical rough-in passed inspection on 3/2/93.");
    put("C-1-4", "X");
    put("C-1-6", "Workmanship is typical of the builder's other houses in the subdivision.");
    put("C-2-2", "X");
    put("C-2-3", "Market stable; no new listings in the subdivision since the original "
                 "appraisal.");
    put("C-2-5", "X");
    put("C-2-6", "None observed.");
    put("C-2-7", "0");
    put("D-1-1", "X");
    put("D-1-3", "January 12, 1993");
    put("D-1-4", "Margaret L. Ostrander, SRA");
    put("D-1-6", "04/17/93");

    // A continuous-form printer: every row of the page is printed.
    printer_table& pt = printer_config().pt;
    for (std::string& c : pt.pt_cmd) c = "C";
    pt.pt_cmd[0] = "C\x1b@";
    pt.pt_cmd[1] = "C\x0c";
    pt.pt_cmd[5] = "C\r\n";
    pt.pt_num[1] = 4;
    pt.pt_num[2] = 2;
    st.queue_f = 'F';
}

// One print run of `copies` pages into C:\OUT.PRN, which is started afresh.
void print_run(int copies) {
    fs::remove(work / "c" / "OUT.PRN");
    set_outdev_name("OUT.PRN");
    prtopen();
    printer_start();
    for (int i = 0; i < copies; ++i) page_command("P\x01");
    printer_end();
    prtclose();
}

void BM_PrintCopiesOfPage1(benchmark::State& state) {
    set_up();
    int copies = static_cast<int>(state.range(0));
    for (auto _ : state) print_run(copies);
    auto bytes = static_cast<int64_t>(fs::file_size(work / "c" / "OUT.PRN"));
    state.SetBytesProcessed(state.iterations() * bytes);
    state.SetItemsProcessed(state.iterations() * copies); // pages: CPU per page = 1 / rate
    state.counters["bytes_per_run"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PrintCopiesOfPage1)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// `cat` copying the bytes of the same run (made once by the print run) into another file.
void BM_CatSameBytes(benchmark::State& state) {
    set_up();
    int copies = static_cast<int>(state.range(0));
    print_run(copies);
    fs::path from = work / "cat_in.prn", to = work / "cat_out.prn";
    fs::copy_file(work / "c" / "OUT.PRN", from, fs::copy_options::overwrite_existing);
    std::string cmd = "cat '" + from.string() + "' > '" + to.string() + "'";
    for (auto _ : state)
        if (std::system(cmd.c_str()) != 0) state.SkipWithError("cat failed");
    auto bytes = static_cast<int64_t>(fs::file_size(from));
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_CatSameBytes)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// CPU per page alone: building the image and printing it, the output kept open.
void BM_CpuPerPage(benchmark::State& state) {
    set_up();
    fs::remove(work / "c" / "OUT.PRN");
    set_outdev_name("OUT.PRN");
    prtopen();
    int pages = 0;
    for (auto _ : state) {
        page_command("P\x01");
        if (++pages == 10000) { // keep the file from growing without end
            state.PauseTiming();
            prtclose();
            fs::remove(work / "c" / "OUT.PRN");
            prtopen();
            pages = 0;
            state.ResumeTiming();
        }
    }
    prtclose();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CpuPerPage)->Unit(benchmark::kMicrosecond);

} // namespace
