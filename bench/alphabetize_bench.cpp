// Alphabetizing a document file of 512 documents (the most a file holds), timed next to
// `sort -f` over the same keys: the first strings, one per line, in a file of their own.
#include "common/shell_interface.h"
#include "common/windows.h"
#include "documents/document_file.h"
#include "platform/dos_files.h"
#include "platform/launcher.h"
#include "platform/session.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A folder mapped as drive C holding the unsorted file, and the keys as lines for sort.
struct alphabetize_setup {
    fs::path root = fs::temp_directory_path() / "kvt_alphabetize_bench";
    std::string unsorted;
    std::vector<uint8_t> block = std::vector<uint8_t>(plat::launcher_block_size, 0);

    alphabetize_setup() {
        fs::remove_all(root);
        fs::create_directories(root / "c");
        plat::reset_private_session();
        plat::reset_dos_files();
        plat::map_drive('C', (root / "c").string(), false);
        reset_shell_interface();
        block[block_marker] = shell_marker_value;
        block[block_identifier] = program_identifier;
        plat::set_launcher_block_for_test(block.data());
        check_launcher_block(program_identifier);

        // Comments of a few words, in mixed case: many share a first letter.
        std::mt19937 rng(512);
        const char* words[] = {"roof",  "Gutters", "siding", "Windows", "paint", "Trim",
                               "porch", "Deck",    "stairs", "Railing", "attic", "Vents"};
        unsigned char hdr[4] = {0xFF, 0x01, 0x00, 0x02}; // version 511, count 512
        unsorted.assign(reinterpret_cast<char*>(hdr), 4);
        std::ofstream keys(root / "keys.txt");
        for (int i = 0; i < max_docs; ++i) {
            std::string text;
            for (int w = 0; w < 6; ++w) text += std::string(words[rng() % 12]) + " ";
            text += std::to_string(i);
            unsorted += text + '\0' + "second string" + '\0' + '\x1A';
            keys << text << "\n";
        }
    }
    ~alphabetize_setup() {
        plat::set_launcher_block_for_test(nullptr);
        fs::remove_all(root);
    }
    void reset_file() const {
        std::ofstream(root / "c" / "C-1-3.KVD", std::ios::binary) << unsorted;
    }
};

alphabetize_setup& setup() {
    static alphabetize_setup s;
    return s;
}

void BM_alphabetize_512_documents(benchmark::State& state) {
    auto& s = setup();
    for (auto _ : state) {
        state.PauseTiming();
        s.reset_file();
        reset_window_stack();
        state.ResumeTiming();
        alphabetize_docs("C:\\C-1-3.KVD", 161);
    }
    if (count_docs("C:\\C-1-3.KVD") != max_docs) state.SkipWithError("documents lost");
}
BENCHMARK(BM_alphabetize_512_documents)->Unit(benchmark::kMillisecond);

// The same keys through `sort -f`, a process started for each run.
void BM_sort_f_512_keys(benchmark::State& state) {
    auto& s = setup();
    std::string command = "sort -f '" + (s.root / "keys.txt").string() + "' > /dev/null";
    for (auto _ : state)
        if (std::system(command.c_str()) != 0) state.SkipWithError("sort -f failed");
}
BENCHMARK(BM_sort_f_512_keys)->Unit(benchmark::kMillisecond);

} // namespace
