// A file written whole beside the one it replaces: the new content goes into a new file in
// the same folder, which takes the old file's place only once it is complete and closed.
// A crash, a full disk or a failed write before that leaves the old file as it was.
#pragma once
#include "common/paths.h"

#include <cstddef>
#include <cstdint>

class replacing_file {
  public:
    replacing_file() = default;
    replacing_file(const replacing_file&) = delete;
    replacing_file& operator=(const replacing_file&) = delete;
    // Removes the new file unless finish() put it in place.
    ~replacing_file();

    // Creates the new file in the folder of `path`; false when it cannot be created.
    bool open(const char* path);
    // Appends bytes; a failure is remembered and reported by finish().
    void put(const void* data, size_t n);
    void put_byte(uint8_t b) { put(&b, 1); }
    // Closes the new file and puts it in the old one's place. 0 when done; 1 when anything
    // failed, with the old file unchanged and the new one removed. `before_replace` (tests)
    // is called with the new file's path once it is complete and closed.
    int finish(void (*before_replace)(const char* new_path) = nullptr);

  private:
    void flush();
    void abandon();

    char target_[path_buffer_size] = {};
    char temp_[path_buffer_size + 16] = {};
    int handle_ = -1;
    bool failed_ = false;
    bool done_ = false;
    uint8_t buf_[512] = {};
    size_t used_ = 0;
};
