// DOS path names: a DOS path parsed once into its canonical form (drive, 8.3 components in
// capitals, "." and ".." resolved against the drive's current directory, device names
// recognised), FCB-style wildcard matching, and the host side: the case-insensitive walk
// from a canonical path to a host path below the drive's folder.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace plat::detail {

inline constexpr size_t dos_input_max = 127; // longest DOS path accepted as input
inline constexpr size_t dos_dir_max = 64;    // longest directory, "\DIR\SUB", DOS can keep

struct dos_path {
    int drive = 0;                  // 0 = A
    std::vector<std::string> parts; // components below the root, 8.3 in capitals
    std::string device;             // device name ("PRN") when the last component names one
    bool explicit_dir = false;      // the text named a directory or drive, not only a name
    bool wild = false;              // the last component holds * or ?

    // "\A\B" of the first n components ("\" for none).
    std::string dir_text(size_t n) const;
    // "C:\A\B\NAME.EXT".
    std::string text() const;
};

enum : unsigned {
    path_wildcards = 1, // the last component may hold * and ?
    path_directory = 2, // the path names a directory: all of it counts against dos_dir_max
};

// Parses a DOS path. Answers 0, err_path_not_found (a bad drive or character, ".." above the
// root, a directory too long for DOS) or err_file_not_found (a last component that cannot
// name a file: wildcards where none are allowed, a second extension).
int parse_dos_path(const char* in, unsigned flags, dos_path& out);

// Canonical 8.3 form of one component ("readme.txt" -> "README.TXT", "verylongname.text"
// -> "VERYLONG.TEX"); false for a name DOS cannot hold.
bool canonical_name(std::string_view comp, bool wildcards, std::string& out);
// The DOS name under which a host directory entry is seen, in capitals, or empty when the
// host name is not a valid 8.3 name as it stands (such entries are invisible to DOS).
std::string dos_name_of_host(std::string_view host_name);
// The device named by a last component ("prn", "LPT1.TXT", "com1:"), or empty.
std::string device_of(std::string_view comp);

// The 11-byte FCB form of an 8.3 name or pattern: blank padded, "*" filled up with "?".
void to_fcb(std::string_view name, char fcb[11]);
bool fcb_match(const char pattern[11], const char name[11]);

// Host folder of the first n components of `p`: 0 or err_path_not_found (unmapped drive,
// missing directory).
int host_dir(const dos_path& p, size_t n, std::string& out);
// The host entry of `dir` whose DOS name is `dos_name`, or empty.
std::string find_host_entry(const std::string& dir, const std::string& dos_name);

struct host_target {
    std::string dir;  // host folder holding the last component
    std::string path; // host path of the last component (capitals when it does not exist)
    bool exists = false;
    bool is_dir = false;
};
// Resolves the whole path: its directories must exist, the last component need not.
// The drive's root resolves to its folder.
int resolve(const dos_path& p, host_target& out);

} // namespace plat::detail
