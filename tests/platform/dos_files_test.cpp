// DOS handles, names, attributes, find first/next, create-unique and C-library streams.
#include "dos_fixture.h"

#include <cerrno>
#include <cstring>
#include <set>
#include <vector>

namespace {

using namespace plat;
namespace fs = std::filesystem;

// Reads from the handle's current position to the end of the file. It neither rewinds nor closes
// the handle, so a caller that has moved the position gets the rest of the file alone. An error
// from dos_read ends the loop just as the end of the file does and is not reported.
std::string read_all(int h) {
    std::string out;
    char buf[7]; // small, so that reads are split
    size_t got;
    while (dos_read(h, buf, sizeof buf, got) == 0 && got > 0) out.append(buf, got);
    return out;
}

// Returns void because the ASSERT macros need it. A failed assertion here leaves this helper but
// not the calling test, which goes on with its next line.
void write_str(int h, const std::string& s) {
    size_t put = 0;
    ASSERT_EQ(dos_write(h, s.data(), s.size(), put), 0);
    ASSERT_EQ(put, s.size());
}

using dos_files = dos_tree;

// Follows one file through a pair of handles that share a position, then reopens it to check the
// access modes and the error codes. The offsets build on each other, so a seek or write added in
// between changes the later numbers.
TEST_F(dos_files, handles_read_write_seek_and_truncate) {
    int h;
    ASSERT_EQ(dos_create("data.bin", 0, h), 0);
    EXPECT_GT(h, 4) << "handles 0-4 are the standard devices";
    EXPECT_TRUE(exists("c/DATA.BIN")) << "new names in capitals";
    write_str(h, "hello world");
    long pos;
    ASSERT_EQ(dos_seek(h, 5, 0, pos), 0);
    size_t put;
    // The position is 5 here, so "hello world" is cut to "hello". The seek to the end below then
    // answers 5 instead of 11.
    ASSERT_EQ(dos_write(h, nullptr, 0, put), 0) << "writing 0 bytes truncates";
    ASSERT_EQ(dos_seek(h, 0, 2, pos), 0);
    EXPECT_EQ(pos, 5);
    int copy;
    ASSERT_EQ(dos_dup(h, copy), 0);
    // Origin 1 counts from the current position: 5 - 2 = 3. The move is made through the copy and
    // then read back through h, which shows that both use one position.
    ASSERT_EQ(dos_seek(copy, -2, 1, pos), 0);
    EXPECT_EQ(pos, 3);
    ASSERT_EQ(dos_seek(h, 0, 1, pos), 0);
    EXPECT_EQ(pos, 3) << "a dup shares the file position";
    ASSERT_EQ(dos_close(h), 0);
    // Reading goes on from the shared position 3, which leaves "lo" of "hello". Closing h has
    // neither closed the file nor reset the position.
    EXPECT_EQ(read_all(copy), "lo") << "the dup stays open";
    EXPECT_EQ(dos_close(copy), 0);
    EXPECT_EQ(dos_close(copy), err_invalid_handle);

    ASSERT_EQ(dos_open("DATA.BIN", open_read, h), 0);
    EXPECT_EQ(dos_write(h, "x", 1, put), err_access_denied);
    uint16_t info;
    ASSERT_EQ(dos_device_info(h, info), 0);
    EXPECT_EQ(info & 0x80, 0);
    // The low six bits hold the drive counted from A = 0, so 2 is C. Bit 0x80 is checked first
    // because it tells a device from a file.
    EXPECT_EQ(info & 0x3F, 2) << "drive C";
    uint16_t date, time;
    ASSERT_EQ(dos_get_file_time(h, date, time), 0);
    // A DOS date keeps the year in its top seven bits as an offset from 1980, so the shift by 9
    // leaves 44 for 2024.
    EXPECT_GE(date >> 9, 2024 - 1980);
    EXPECT_EQ(dos_close(h), 0);

    ASSERT_EQ(dos_open("\\DATA.BIN", open_write, h), 0);
    // info only lends its address as a one-byte buffer. The read must be refused because the
    // handle was opened for writing.
    EXPECT_EQ(dos_read(h, &info, 1, put), err_access_denied);
    dos_close(h);

    EXPECT_EQ(dos_open("missing.txt", open_read, h), err_file_not_found);
    // A missing last part of the path gives "file not found", while a missing folder on the way
    // gives "path not found". Callers can tell the two apart by the code.
    EXPECT_EQ(dos_open("nodir\\x.txt", open_read, h), err_path_not_found);
    EXPECT_EQ(dos_open("DATA.BIN", 0x03, h), err_invalid_access);
    EXPECT_EQ(dos_create_new("data.bin", 0, h), err_file_exists);
    folder("c/SUB");
    EXPECT_EQ(dos_open("SUB", open_read, h), err_access_denied);
}

// Opens one file until the handles run out. The test leans on the five standard handles being
// taken from the start: 20 - 5 = 15 opens succeed.
TEST_F(dos_files, a_process_has_twenty_handles) {
    put("c/F.TXT");
    std::vector<int> open;
    int h, rc;
    while ((rc = dos_open("F.TXT", open_read | share_deny_none, h)) == 0) open.push_back(h);
    EXPECT_EQ(rc, err_too_many_files);
    EXPECT_EQ(open.size(), 15u);
    // The vector still holds the number after the close, so it can be compared with the handle
    // that the next open gives.
    dos_close(open.back());
    EXPECT_EQ(dos_open("F.TXT", open_read | share_deny_none, h), 0);
    EXPECT_EQ(h, open.back()) << "the lowest free handle";
}

// Renaming may move a file between folders of one drive, but not to another drive and not onto an
// existing name. The steps depend on each other: \B must exist until it becomes \BB, and the later
// paths use that new name.
TEST_F(dos_files, delete_and_rename) {
    put("c/A/old.txt", "x");
    folder("c/B");
    folder("d/X");
    // The host file is called old.txt, so this also checks that the lookup ignores case.
    EXPECT_EQ(dos_rename("\\A\\OLD.TXT", "\\B\\NEW.TXT"), 0);
    EXPECT_EQ(get("c/B/NEW.TXT"), "x");
    EXPECT_EQ(dos_rename("\\B\\NEW.TXT", "D:\\X\\NEW.TXT"), err_not_same_device);
    put("c/B/OTHER.TXT");
    EXPECT_EQ(dos_rename("\\B\\NEW.TXT", "\\B\\other.txt"), err_access_denied) << "target exists";
    EXPECT_EQ(dos_rename("\\B\\GONE.TXT", "\\B\\X.TXT"), err_file_not_found);
    // The same folder is renamed in place on the next line. What is refused is a new parent, not
    // the renaming of a directory.
    EXPECT_EQ(dos_rename("\\B", "\\A\\B"), err_access_denied) << "a directory does not move";
    EXPECT_EQ(dos_rename("\\B", "\\BB"), 0);

    int h;
    ASSERT_EQ(dos_open("\\BB\\NEW.TXT", open_read, h), 0);
    EXPECT_EQ(dos_delete("\\BB\\NEW.TXT"), err_access_denied) << "open files stay";
    // An open handle blocks renaming as well as deleting. Once h is closed, the same file can be
    // deleted.
    EXPECT_EQ(dos_rename("\\BB\\NEW.TXT", "\\BB\\N.TXT"), err_access_denied);
    dos_close(h);
    EXPECT_EQ(dos_delete("\\BB\\new.txt"), 0);
    EXPECT_FALSE(exists("c/BB/NEW.TXT"));
    EXPECT_EQ(dos_delete("\\BB\\new.txt"), err_file_not_found);
    EXPECT_EQ(dos_delete("\\BB"), err_access_denied);
}

TEST_F(dos_files, link_gives_a_file_a_second_name) {
    put("c/A/REPORT.KVT", "old");
    folder("d/X");
    // Both names lead to one file, so no content is copied from one to the other later. The
    // replace below gives the first name to another file, and the second name keeps "old".
    ASSERT_EQ(dos_link("\\A\\REPORT.KVT", "\\A\\REPORT.KVK"), 0);
    EXPECT_EQ(get("c/A/REPORT.KVT"), "old") << "still under its own name";
    EXPECT_EQ(get("c/A/REPORT.KVK"), "old");
    // Replacing the first name leaves the second with the old content.
    put("c/A/NEW.TMP", "new");
    ASSERT_EQ(dos_replace("\\A\\NEW.TMP", "\\A\\REPORT.KVT"), 0);
    EXPECT_EQ(get("c/A/REPORT.KVT"), "new");
    EXPECT_EQ(get("c/A/REPORT.KVK"), "old");

    EXPECT_EQ(dos_link("\\A\\REPORT.KVT", "\\A\\REPORT.KVK"), err_access_denied) << "exists";
    EXPECT_EQ(dos_link("\\A\\GONE.KVT", "\\A\\GONE.KVK"), err_file_not_found);
    // D:\X was made beforehand so that the refusal comes from the different drive and not from a
    // missing folder.
    EXPECT_EQ(dos_link("\\A\\REPORT.KVT", "D:\\X\\R.KVK"), err_not_same_device);
    EXPECT_EQ(dos_link("\\A", "\\B"), err_access_denied) << "a directory";
    EXPECT_EQ(get("c/A/REPORT.KVK"), "old");
}

// Makes the host sync fail and checks that the replace stops before the rename: both files keep
// their names and contents, so the same call can simply be tried again.
TEST_F(dos_files, replace_refuses_when_the_new_file_cannot_be_synced) {
    put("c/A/REPORT.KVT", "old");
    put("c/A/NEW.TMP", "new");
    // A static can be used in the lambda without a capture. It outlives the test body, so it is
    // set to 0 at the start in case the test runs more than once in a process.
    static int syncs;
    syncs = 0;
    set_host_sync([](int) {
        ++syncs;
        errno = EIO;
        return -1;
    });
    EXPECT_EQ(dos_replace("\\A\\NEW.TMP", "\\A\\REPORT.KVT"), err_write_fault);
    // Puts the real sync back before the second dos_replace, which would otherwise fail in the
    // same way.
    set_host_sync(nullptr);
    // One call means that the replace gave up at the first failed sync, which is that of the new
    // file, and did not go on to sync the folder.
    EXPECT_EQ(syncs, 1);
    EXPECT_EQ(get("c/A/REPORT.KVT"), "old");
    EXPECT_EQ(get("c/A/NEW.TMP"), "new");
    EXPECT_EQ(dos_replace("\\A\\NEW.TMP", "\\A\\REPORT.KVT"), 0);
    EXPECT_EQ(get("c/A/REPORT.KVT"), "new");
}

// Hidden is kept as the world execute bit and read-only as a missing owner write bit. The archive
// attribute has no bit checked here and is reported for the plain files of this test, even after
// attributes of 0 were asked for at creation.
TEST_F(dos_files, attributes_live_in_permission_bits) {
    using p = fs::perms;
    int h;
    ASSERT_EQ(dos_create("f.txt", attr_hidden, h), 0);
    dos_close(h);
    EXPECT_NE(perms("c/F.TXT") & p::others_exec, p::none) << "hidden = world execute";
    uint8_t a;
    ASSERT_EQ(dos_get_attr("F.TXT", a), 0);
    EXPECT_EQ(a, attr_hidden | attr_archive);

    // Setting attributes replaces the whole set: hidden is not in the new value, so its permission
    // bit is cleared too.
    ASSERT_EQ(dos_set_attr("F.TXT", attr_read_only | attr_system), 0);
    EXPECT_EQ(perms("c/F.TXT") & (p::owner_write | p::others_exec), p::none);
    ASSERT_EQ(dos_get_attr("F.TXT", a), 0);
    EXPECT_EQ(a, attr_read_only | attr_archive) << "system is not kept";
    EXPECT_EQ(dos_open("F.TXT", open_read_write, h), err_access_denied);
    // Creating over an existing file would empty it, so read-only must stop this just as it stops
    // opening for writing and deleting.
    EXPECT_EQ(dos_create("F.TXT", 0, h), err_access_denied);
    EXPECT_EQ(dos_delete("F.TXT"), err_access_denied);
    ASSERT_EQ(dos_open("F.TXT", open_read, h), 0);
    dos_close(h);
    ASSERT_EQ(dos_set_attr("F.TXT", 0), 0);
    EXPECT_NE(perms("c/F.TXT") & p::owner_write, p::none);
    EXPECT_EQ(dos_open("F.TXT", open_read_write, h), 0);
    dos_close(h);

    folder("c/DIR");
    ASSERT_EQ(dos_get_attr("dir", a), 0);
    EXPECT_EQ(a, attr_directory);
    EXPECT_EQ(dos_set_attr("F.TXT", attr_directory), err_access_denied);
    EXPECT_EQ(dos_get_attr("none", a), err_file_not_found);

    // The read-only attribute belongs to the file and not to the handle that creates it. Without
    // this rule a program could never fill a file that it creates as read-only.
    ASSERT_EQ(dos_create("ro.txt", attr_read_only, h), 0);
    write_str(h, "still writable through its creating handle");
    dos_close(h);
    ASSERT_EQ(dos_get_attr("RO.TXT", a), 0);
    EXPECT_EQ(a & attr_read_only, attr_read_only);
}

TEST_F(dos_files, find_first_next_filters_like_dos) {
    put("c/K/A.KVT");
    put("c/K/b.kvt");
    put("c/K/C.TXT");
    put("c/K/H.KVT");
    put("c/K/README");
    put("c/K/toolongname.kvt");
    folder("c/K/SUB.KVT");
    // Gives H.KVT the hidden attribute directly on the host, through the bit that stands for it.
    fs::permissions(root / "c/K/H.KVT", fs::perms::others_exec, fs::perm_options::add);

    // Runs a whole search and collects the names in the order found. The vectors are compared as
    // they are, so the expected lists check the order as well as the names.
    auto names = [](const char* pattern, uint8_t attr) {
        std::vector<std::string> out;
        find_data fd;
        for (int rc = dos_find_first(pattern, attr, fd); rc == 0; rc = dos_find_next(fd))
            out.push_back(fd.name);
        return out;
    };
    using v = std::vector<std::string>;
    // Attribute 0 asks for plain files. The hidden and directory bits in the next searches add
    // such entries to the plain files and do not replace them, so A.KVT and B.KVT stay in the
    // lists.
    EXPECT_EQ(names("\\K\\*.KVT", 0), (v{"A.KVT", "B.KVT"}));
    EXPECT_EQ(names("\\K\\*.kvt", attr_hidden), (v{"A.KVT", "B.KVT", "H.KVT"}));
    EXPECT_EQ(names("\\K\\*.KVT", attr_directory), (v{"A.KVT", "B.KVT", "SUB.KVT"}));
    EXPECT_EQ(names("\\K\\*.*", attr_directory | attr_hidden),
              (v{".", "..", "A.KVT", "B.KVT", "C.TXT", "H.KVT", "README", "SUB.KVT"}));
    // A pattern without a dot asks for an empty extension, so README is found and A.KVT is not.
    // "*.*" takes both.
    EXPECT_EQ(names("\\K\\*", 0), (v{"README"}));
    EXPECT_EQ(names("\\*.*", attr_directory), (v{"K"})) << "no dots in the root";
    EXPECT_EQ(names("\\K\\*.*", attr_volume), (v{}));

    find_data fd;
    EXPECT_EQ(dos_find_first("\\K\\*.DOC", 0, fd), err_no_more_files);
    EXPECT_EQ(dos_find_first("\\NONE\\*.*", 0, fd), err_path_not_found);
    ASSERT_EQ(dos_find_first("\\K\\B.KVT", 0, fd), 0);
    EXPECT_EQ(fd.attr, attr_archive);
    EXPECT_EQ(dos_find_next(fd), err_no_more_files);
    // A finished search stays finished: asking again gives the same answer and does not start
    // over.
    EXPECT_EQ(dos_find_next(fd), err_no_more_files);
    // A device name is found in a folder that exists, although no such file was put there.
    ASSERT_EQ(dos_find_first("\\K\\PRN", 0, fd), 0);
    EXPECT_STREQ(fd.name, "PRN");
    EXPECT_EQ(fd.attr, 0x40);

    // Two searches at once keep their own state.
    find_data one, two;
    ASSERT_EQ(dos_find_first("\\K\\*.KVT", 0, one), 0);
    ASSERT_EQ(dos_find_first("\\K\\*.TXT", 0, two), 0);
    // Moving the first search on must not touch the second, which still holds C.TXT and then ends
    // by itself.
    ASSERT_EQ(dos_find_next(one), 0);
    EXPECT_STREQ(one.name, "B.KVT");
    EXPECT_STREQ(two.name, "C.TXT");
    EXPECT_EQ(dos_find_next(two), err_no_more_files);
}

// Host names that are no 8.3 name as they stand are not seen through the drive: not cut
// down to one ("notes.text" is not NOTES.TEX), and a file made under the cut name is new.
TEST_F(dos_files, host_names_dos_cannot_hold_are_invisible) {
    put("c/K/notes.text", "host");
    put("c/K/toolongname.kvt", "host");
    put("c/K/Mixed.Txt", "seen");

    std::vector<std::string> listed;
    find_data fd;
    // Hidden files are asked for as well, so a name that is missing from the list is missing
    // because of its form and not because of an attribute.
    for (int rc = dos_find_first("\\K\\*.*", attr_hidden, fd); rc == 0; rc = dos_find_next(fd))
        listed.push_back(fd.name);
    EXPECT_EQ(listed, (std::vector<std::string>{"MIXED.TXT"}));
    // The wildcard would match NOTES.TEX, the name that cutting "notes.text" to 8.3 would give.
    EXPECT_EQ(dos_find_first("\\K\\NOTES.TE?", 0, fd), err_no_more_files);

    // These are the cut forms of the two long host names. Opening, reading attributes and deleting
    // must all miss them, above all deleting, which would otherwise remove a host file under a
    // name it does not have.
    const char* hidden[] = {"\\K\\NOTES.TEX", "\\K\\notes.tex", "\\K\\TOOLONGN.KVT"};
    for (const char* name : hidden) {
        int h = -1;
        EXPECT_EQ(dos_open(name, open_read, h), err_file_not_found) << name;
        uint8_t attr = 0;
        EXPECT_EQ(dos_get_attr(name, attr), err_file_not_found) << name;
        EXPECT_EQ(dos_delete(name), err_file_not_found) << name;
    }
    int h = -1;
    ASSERT_EQ(dos_open("\\K\\mixed.txt", open_read, h), 0);
    EXPECT_EQ(read_all(h), "seen");
    dos_close(h);

    ASSERT_EQ(dos_create("\\K\\NOTES.TEX", 0, h), 0);
    write_str(h, "dos");
    dos_close(h);
    EXPECT_EQ(get("c/K/NOTES.TEX"), "dos");
    // The new file stands beside the long-named one. Had the create found notes.text under the cut
    // name, "host" would have been overwritten.
    EXPECT_EQ(get("c/K/notes.text"), "host");
}

TEST_F(dos_files, create_unique_appends_a_new_name) {
    folder("c/TMP");
    // Makes \TMP the current directory of C, so that "C:" and the empty string in the list below
    // lead to the same folder as the full paths.
    ASSERT_EQ(dos_chdir("\\TMP"), 0);
    std::set<std::string> names;
    for (const char* dir : {"C:\\TMP\\", "C:\\TMP", "C:", ""}) {
        char path[80];
        // The path is both input and output: the new name is appended to the directory in the same
        // buffer, so a string literal cannot be passed.
        std::strcpy(path, dir);
        int h;
        ASSERT_EQ(dos_create_unique(path, sizeof path, 0, h), 0) << dir;
        dos_close(h);
        std::string p = path;
        ASSERT_GT(p.size(), std::strlen(dir)) << dir;
        std::string name =
            p.substr(p.find_last_of("\\:") == std::string::npos ? 0 : p.find_last_of("\\:") + 1);
        // Eight characters also prove that a backslash was put in after "C:\TMP". Without one, the
        // last part would be "TMP" plus the name, 11 characters long.
        EXPECT_EQ(name.size(), 8u) << p;
        EXPECT_TRUE(exists("c/TMP/" + name)) << p;
        names.insert(name);
    }
    EXPECT_EQ(names.size(), 4u);
    // The directory takes 7 characters, the name 8 and the end mark 1, so 16 bytes are needed and
    // 10 are there.
    char small[10] = "C:\\TMP\\";
    int h;
    EXPECT_NE(dos_create_unique(small, sizeof small, 0, h), 0) << "no room for the name";
}

TEST_F(dos_files, free_space_and_remote_drives) {
    long free_c = dos_free_space(3);
    EXPECT_GT(free_c, 0);
    // The answer is held to what a 32-bit signed long can carry, which matters on hosts where long
    // is wider and disks are larger.
    EXPECT_LE(free_c, 0x7FFFFFFFL);
    EXPECT_EQ(dos_free_space(0), free_c) << "0 is the current drive";
    EXPECT_EQ(dos_free_space(5), -1);
    int remote = -1;
    ASSERT_EQ(dos_is_remote(3, remote), 0);
    EXPECT_EQ(remote, 0);
    // N is the 14th letter, which gives the 14 asked for below. The last argument makes the drive
    // remote; the fixture maps C with false.
    map_drive('N', (root / "d").string(), true);
    ASSERT_EQ(dos_is_remote(14, remote), 0);
    EXPECT_EQ(remote, 1);
    EXPECT_EQ(dos_is_remote(26, remote), err_invalid_drive);
}

// ---- streams -------------------------------------------------------------------------------

TEST_F(dos_files, text_streams_translate_line_ends_and_stop_at_ctrl_z) {
    dos_stream* s = dos_fopen("T.TXT", "w");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(dos_fputs("one\ntwo\n", s), 0);
    EXPECT_EQ(dos_fputc('x', s), 'x');
    EXPECT_EQ(dos_fclose(s), 0);
    EXPECT_EQ(get("c/T.TXT"), "one\r\ntwo\r\nx");

    // The hex escape ends at the "t", which is no hex digit, so this is the byte 0x1A followed by
    // "tail".
    put("c/T.TXT", "a\r\nb\rc\r\n\x1Atail");
    s = dos_fopen("t.txt", "r");
    ASSERT_NE(s, nullptr);
    char line[16];
    ASSERT_NE(dos_fgets(line, sizeof line, s), nullptr);
    EXPECT_STREQ(line, "a\n");
    // The caller got two characters, "a" and the line end, but three bytes were used on disk
    // because the CR was dropped.
    EXPECT_EQ(dos_ftell(s), 3) << "ftell counts the bytes on disk";
    ASSERT_NE(dos_fgets(line, sizeof line, s), nullptr);
    EXPECT_STREQ(line, "b\rc\n") << "a lone CR stays";
    EXPECT_EQ(dos_fgets(line, sizeof line, s), nullptr) << "Ctrl-Z ends the text";
    EXPECT_EQ(dos_feof(s), 1);
    dos_fclose(s);

    s = dos_fopen("t.txt", "rb");
    char buf[32];
    size_t n = dos_fread(buf, 1, sizeof buf, s);
    EXPECT_EQ(std::string(buf, n), "a\r\nb\rc\r\n\x1Atail");
    EXPECT_EQ(dos_feof(s), 1);
    // The file has 13 bytes, so 4 before the end is offset 9, just after the Ctrl-Z. Binary mode
    // reads on past that byte.
    ASSERT_EQ(dos_fseek(s, -4, 2), 0);
    EXPECT_EQ(dos_fgetc(s), 't');
    dos_fclose(s);
}

TEST_F(dos_files, append_modes_and_read_write_streams) {
    put("c/LOG.TXT", "old\r\n\x1A");
    dos_stream* s = dos_fopen("log.txt", "a");
    dos_fputs("kept\n", s);
    dos_fclose(s);
    EXPECT_EQ(get("c/LOG.TXT"), "old\r\n\x1Akept\r\n") << "\"a\" leaves the Ctrl-Z";

    put("c/LOG.TXT", "old\r\n\x1A");
    s = dos_fopen("log.txt", "a+");
    dos_fputs("new\n", s);
    // Goes back to the start to read the first line. The write that follows must still land behind
    // "new", not over the text after "old".
    ASSERT_EQ(dos_fseek(s, 0, 0), 0);
    char line[16];
    ASSERT_NE(dos_fgets(line, sizeof line, s), nullptr);
    EXPECT_STREQ(line, "old\n");
    dos_fputs("end\n", s); // appends, wherever the stream stood
    dos_fclose(s);
    EXPECT_EQ(get("c/LOG.TXT"), "old\r\nnew\r\nend\r\n") << "\"a+\" drops it";

    s = dos_fopen("NEW.DAT", "w+b");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(dos_fwrite("\n\n\n", 1, 3, s), 3u);
    // Overwrites the middle one of three line feeds. Binary mode adds no CR, so the position after
    // one character is 2.
    ASSERT_EQ(dos_fseek(s, 1, 0), 0);
    EXPECT_EQ(dos_fputc('x', s), 'x');
    EXPECT_EQ(dos_ftell(s), 2);
    // Reads straight after a write with no seek between them, which standard C streams do not
    // allow but these streams must handle.
    EXPECT_EQ(dos_fgetc(s), '\n');
    dos_fclose(s);
    EXPECT_EQ(get("c/NEW.DAT"), "\nx\n");
}

TEST_F(dos_files, stream_errors_set_the_c_library_number) {
    set_errno_value(0);
    EXPECT_EQ(dos_fopen("missing.txt", "r"), nullptr);
    EXPECT_EQ(errno_value(), 2);
    EXPECT_EQ(dos_fopen("nodir\\x.txt", "w"), nullptr);
    // A missing folder and a missing file share the C library number 2, though the DOS calls give
    // different codes for them.
    EXPECT_EQ(errno_value(), 2);
    put("c/RO.TXT");
    dos_set_attr("RO.TXT", attr_read_only);
    EXPECT_EQ(dos_fopen("ro.txt", "a"), nullptr);
    EXPECT_EQ(errno_value(), 13);
    EXPECT_EQ(dos_fopen("ro.txt", "q"), nullptr);
    EXPECT_EQ(errno_value(), 22);
    // Collects streams until no more can be opened. They must be closed again before the dos_fopen
    // below, which would otherwise find no room.
    std::vector<dos_stream*> open;
    while (dos_stream* s = dos_fopen("ro.txt", "r")) open.push_back(s);
    EXPECT_EQ(errno_value(), 24);
    for (dos_stream* s : open) dos_fclose(s);

    dos_stream* s = dos_fopen("ro.txt", "r");
    EXPECT_EQ(dos_fputc('x', s), -1);
    EXPECT_EQ(dos_ferror(s), 1);
    dos_fclose(s);
    // Several DOS errors fall together in one C number: a sharing violation becomes 13, the same
    // as the refused access above.
    EXPECT_EQ(errno_from_dos_error(err_sharing_violation), 13);
    EXPECT_EQ(errno_from_dos_error(err_file_exists), 17);
}

} // namespace
