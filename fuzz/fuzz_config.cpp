// Fuzz target: any bytes as qshel's configuration file, read by the personality's reader and
// turned into the launcher block as qshel builds it.
#include "platform/config.h"
#include "platform/launcher.h"
#include "shell/launcher_setup.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::filesystem::path& folder() {
    static std::filesystem::path f;
    return f;
}

void remove_folder() {
    std::error_code ec;
    std::filesystem::remove_all(folder(), ec);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (folder().empty()) {
        const char* tmp = std::getenv("TMPDIR");
        std::string tmpl = std::string(tmp && *tmp ? tmp : "/tmp") + "/kvt_fuzz_XXXXXX";
        if (!mkdtemp(tmpl.data())) std::abort();
        folder() = tmpl;
        std::atexit(remove_folder);
        // Folders a configuration may name as drives.
        for (const char* d : {"C", "D", "C/KVT"}) std::filesystem::create_directories(folder() / d);
    }
    const std::string path = (folder() / "qshel.cfg").string();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::abort();
    if (size) std::fwrite(data, 1, size, f);
    std::fclose(f);
    plat::shell_config cfg;
    std::string error;
    if (plat::read_config(path, cfg, error)) {
        std::vector<uint8_t> block(plat::launcher_block_size);
        shell::block_options opts;
        shell::build_launcher_block(cfg, block.data(), opts, error);
    }
    return 0;
}
