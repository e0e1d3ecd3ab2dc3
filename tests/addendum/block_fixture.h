// The addendum editor with the block commands wired as the program wires them, on a drive C
// of a fresh folder whose DOC folder is the documents location, with the form code KVT.
#pragma once
#include "addendum/addendum_editor_fixture.h"
#include "addendum/addendum_hooks.h"
#include "addendum/block_commands.h"
#include "addendum/block_ops.h"
#include "common/temp_folder.h"
#include "platform/dos_files.h"

#include <filesystem>
#include <fstream>
#include <iterator>

inline constexpr uint16_t ctrl_k = 11;

struct BlockTest : AddendumEditorTest {
    temp_folder drive{"kvt_blocks_"};

    void SetUp() override {
        AddendumEditorTest::SetUp();
        std::filesystem::create_directories(drive.path / "DOC");
        plat::map_drive('C', drive.path.string(), false);
        std::memcpy(&setting(ls::form_code), "KVT", 4);
        set_text(ls::location + ls::location_size * DOCPATH, "C:");
        set_text(ls::location + ls::location_size * DOCPATH + ls::location_dir, "\\DOC\\");
        addendum_hooks().block_command = block_command;
    }
    void set_text(int offset, const char* text) {
        std::memcpy(&setting(offset), text, std::strlen(text) + 1);
    }
    // A host file of the DOC folder.
    std::string doc_file(const std::string& name) const {
        std::ifstream in(drive.path / "DOC" / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void put_doc_file(const std::string& name, const std::string& bytes) const {
        std::ofstream(drive.path / "DOC" / name, std::ios::binary) << bytes;
    }
    bool doc_exists(const std::string& name) const {
        return std::filesystem::exists(drive.path / "DOC" / name);
    }

    // ^K and the command's letter.
    static std::vector<uint16_t> cmd(char letter) {
        return {ctrl_k, static_cast<uint16_t>(letter)};
    }
    // Keys joined in order.
    static std::vector<uint16_t> join(std::initializer_list<std::vector<uint16_t>> parts) {
        std::vector<uint16_t> out;
        for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
        return out;
    }
    static std::vector<uint16_t> times(int n, uint16_t k) { return std::vector<uint16_t>(n, k); }
    // The block's text as a block file holds it, from the second line of its header on.
    static std::string file_of(const std::string& text) {
        return std::string("\xFF\x01\x01\x00", 4) + text + std::string("\0\x1A", 2);
    }
};
