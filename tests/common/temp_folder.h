// A fresh host folder for one test: made by mkdtemp under the test temporary folder (so two
// runs at once never share one), removed with everything in it afterwards, and a helper to
// write files in it.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

struct temp_folder {
    std::filesystem::path path;

    // A folder named `prefix` followed by six random characters. Without it the test cannot
    // go on: the exception ends it (and reports it failed).
    explicit temp_folder(const std::string& prefix = "kvt_test_") {
        std::string templ = ::testing::TempDir() + prefix + "XXXXXX";
        if (!mkdtemp(templ.data())) throw std::runtime_error("cannot make a folder " + templ);
        path = templ;
    }
    ~temp_folder() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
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
