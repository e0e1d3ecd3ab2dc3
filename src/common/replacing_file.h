// A file written whole beside the one it replaces: the new content goes into a new file in
// the same folder, named after the old one, which takes the old file's place only once it is
// complete and closed. A crash, a full disk or a failed write before that leaves the old file
// as it was, under its own name; a backup of the old file is made without taking it away.
#pragma once
#include "common/paths.h"

#include <cstddef>
#include <cstdint>

// The name of the new file that replaces `path`: the first character of its extension
// becomes "~" ("C:\KVT\DATA\SMITH.KVT" gives "C:\KVT\DATA\SMITH.~VT"; "$" for an extension
// that begins with "~"; ".~" for a name without one). No listing by the file's extension ever
// shows it. False when it does not fit `cap`.
bool replacement_name(const char* path, char* out, size_t cap);

class replacing_file {
  public:
    replacing_file() = default;
    replacing_file(const replacing_file&) = delete;
    replacing_file& operator=(const replacing_file&) = delete;
    // Removes the new file unless finish() put it in place.
    ~replacing_file();

    // Creates the new file beside `path` under replacement_name(path); what an earlier save
    // that never finished left there is removed first. False when it cannot be created.
    bool open(const char* path);
    // When the old file exists, finish() also makes it `backup` (in place of an earlier file
    // of that name, which stays when the backup cannot be made), just before the new file
    // takes the old one's name.
    void keep_old_as(const char* backup);
    // Appends bytes; a failure is remembered and reported by finish().
    void put(const void* data, size_t n);
    void put_byte(uint8_t b) { put(&b, 1); }
    // Closes the new file, makes the backup when one was asked for, and puts the new file in
    // the old one's place. 0 when done; 1 when anything failed, with the old file unchanged
    // and the new one removed. `before_replace` (tests) is called with the new file's path
    // once it is complete and closed.
    int finish(void (*before_replace)(const char* new_path) = nullptr);
    // After a failure: the file that could not be written (the old file's path, or the
    // backup's when the backup could not be made).
    const char* failed_file() const { return failed_file_; }

  private:
    void flush();
    void abandon();
    bool make_backup();

    char target_[path_buffer_size] = {};
    char temp_[path_buffer_size + 2] = {};
    char backup_[path_buffer_size] = {};
    const char* failed_file_ = target_;
    int handle_ = -1;
    bool failed_ = false;
    bool done_ = false;
    uint8_t buf_[512] = {};
    size_t used_ = 0;
};
