// Test fixture for the DOS file services: a temporary host tree with drive C mapped to its
// "c" folder and drive D to its "d" folder, and a file "secret.txt" beside the drive folders
// that no DOS path may reach (the session is fresh and no device mapped, as for every test).
#pragma once
#include "platform/devices.h"
#include "platform/dos_files.h"
#include "platform/session.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

class dos_tree : public ::testing::Test {
  protected:
    std::filesystem::path root;

    void SetUp() override {
        std::string tmpl = (std::filesystem::temp_directory_path() / "dos_tree_XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        root = tmpl;
        std::filesystem::create_directories(root / "c");
        std::filesystem::create_directories(root / "d");
        put("secret.txt", "outside");
        plat::map_drive('C', (root / "c").string(), false);
        plat::map_drive('d', (root / "d").string(), false);
        plat::session().current_drive = 2;
    }

    void TearDown() override { std::filesystem::remove_all(root); }

    // Host files and folders below the tree's root ("c/KVT/x.txt").
    void put(const std::string& rel, const std::string& content = "") {
        std::filesystem::path p = root / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << content;
    }
    void folder(const std::string& rel) { std::filesystem::create_directories(root / rel); }
    std::string get(const std::string& rel) {
        std::ifstream in(root / rel, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    bool exists(const std::string& rel) { return std::filesystem::exists(root / rel); }
    std::filesystem::perms perms(const std::string& rel) {
        return std::filesystem::status(root / rel).permissions();
    }
    // The host path relative to the tree's root, as host_path answers it.
    std::string rel(const std::string& host) {
        return std::filesystem::path(host).lexically_relative(root).string();
    }
};
