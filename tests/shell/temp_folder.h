// A fresh host folder for one test, removed afterwards, with a helper to write files in it.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

struct temp_folder {
    std::filesystem::path path;
    temp_folder() {
        std::random_device rd;
        path = std::filesystem::temp_directory_path() /
               ("qshel-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path);
    }
    ~temp_folder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    temp_folder(const temp_folder&) = delete;
    temp_folder& operator=(const temp_folder&) = delete;

    // Writes `text` to the file `name` (folders made as needed) and answers its path.
    std::string write(const std::string& name, const std::string& text) const {
        auto p = path / name;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << text;
        return p.string();
    }
};
