// C-library streams on DOS paths: buffered fopen-style streams over DOS handles, text mode
// (LF written as CR LF, CR LF read as LF, Ctrl-Z ends reading) and the C error numbers.
#include "platform/dos_files.h"

#include "platform/dos_internal.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace plat {

// Puts one 512-byte buffer between the caller and a DOS handle, shared by reading and writing,
// with the state telling which of the two holds it. Reads pass begin_read, after which raw_peek
// fills the buffer and get_char translates text; writes pass begin_write, put_char and put_raw
// until flush_write hands the buffer to the handle. A change of direction first flushes pending
// output or gives back input read ahead. Open streams are also listed in detail::files(), where
// the flush of all streams, the exit handler and drop_all_streams find them.
struct dos_stream {
    int handle = -1;
    bool can_read = false, can_write = false, append = false, text = true, device = false;
    bool eof = false, error = false;
    enum class io { idle, reading, writing } state = io::idle;
    char buf[512];
    size_t pos = 0, len = 0; // reading: buf[pos, len) not yet handed out; writing: buf[0, len)
};

namespace {

constexpr int c_ebadf = 9, c_einval = 22, c_enospc = 28;

void fail(dos_stream* s, int c_errno) {
    s->error = true;
    set_errno_value(c_errno);
}

// Writes out pending output and leaves the stream idle; in any other state it does nothing and
// succeeds. The buffer is marked empty before the write, so bytes that fail to go out are not sent
// again by a later flush or close.
bool flush_write(dos_stream* s) {
    if (s->state != dos_stream::io::writing) return true;
    s->state = dos_stream::io::idle;
    size_t n = s->len;
    s->len = 0;
    if (n == 0) return true;
    long end;
    if (s->append) dos_seek(s->handle, 0, 2, end); // every write of "a" goes to the end
    size_t put = 0;
    int rc = dos_write(s->handle, s->buf, n, put);
    // A short write without a DOS error is reported as a full disk.
    if (rc || put < n) {
        fail(s, rc ? errno_from_dos_error(rc) : c_enospc);
        return false;
    }
    return true;
}

// Gives back what was read ahead, so that the handle stands where the stream does.
void drop_read(dos_stream* s) {
    if (s->state != dos_stream::io::reading) return;
    s->state = dos_stream::io::idle;
    // After 512 bytes were read and 10 handed out, the handle moves back by 502. Input read ahead
    // from a device is dropped instead of given back.
    long pos;
    if (s->pos < s->len && !s->device)
        dos_seek(s->handle, -static_cast<long>(s->len - s->pos), 1, pos);
    s->pos = s->len = 0;
}

bool begin_read(dos_stream* s) {
    if (!s->can_read) {
        fail(s, c_ebadf);
        return false;
    }
    // Pending output shares the buffer with input, so it must be gone before raw_peek can refill
    // it. The flush leaves pos and len equal, which makes the next raw_peek read from the handle.
    if (s->state == dos_stream::io::writing && !flush_write(s)) return false;
    s->state = dos_stream::io::reading;
    return true;
}

bool begin_write(dos_stream* s) {
    if (!s->can_write) {
        fail(s, c_ebadf);
        return false;
    }
    drop_read(s);
    s->state = dos_stream::io::writing;
    return true;
}

// Next raw byte, or -1 at the end of the file (or an error).
int raw_peek(dos_stream* s) {
    // Refills only when everything was handed out, and does not advance pos: the caller takes the
    // byte by moving pos itself.
    if (s->pos == s->len) {
        size_t got = 0;
        int rc = dos_read(s->handle, s->buf, sizeof s->buf, got);
        s->pos = 0;
        s->len = got;
        if (rc) {
            fail(s, errno_from_dos_error(rc));
            return -1;
        }
        if (got == 0) return -1;
    }
    // The cast keeps a byte of 0xFF at 255, apart from the -1 that means no byte.
    return static_cast<unsigned char>(s->buf[s->pos]);
}

// Next character as the program sees it, or -1 at the end of the file.
int get_char(dos_stream* s) {
    // The end is sticky: after a Ctrl-Z, which stays unconsumed in the buffer, reading goes on
    // only once dos_fseek has cleared eof.
    if (s->eof) return -1;
    int c = raw_peek(s);
    if (c < 0) {
        s->eof = !s->error;
        return -1;
    }
    if (s->text && c == 26) { // Ctrl-Z: the end of a text file
        s->eof = true;
        return -1;
    }
    ++s->pos;
    // The peek may refill the buffer when CR was its last byte; that is harmless, since CR is
    // already held in c. A CR without LF after it is returned as it is.
    if (s->text && c == '\r' && raw_peek(s) == '\n') {
        ++s->pos;
        return '\n';
    }
    return c;
}

bool put_raw(dos_stream* s, char c) {
    if (s->len == sizeof s->buf) {
        if (!flush_write(s)) return false;
        // The flush left the stream idle; without this the bytes stored next would not count as
        // pending output and would never be flushed.
        s->state = dos_stream::io::writing;
    }
    s->buf[s->len++] = c;
    return true;
}

bool put_char(dos_stream* s, char c) {
    if (s->text && c == '\n' && !put_raw(s, '\r')) return false;
    return put_raw(s, c);
}

// Devices get what was written at once, as the console must.
bool end_call(dos_stream* s) {
    return !s->device || flush_write(s);
}

void flush_all_at_exit() {
    // Only buffered bytes are written here; handles are not closed and streams not freed.
    for (dos_stream* s : detail::files().streams) flush_write(s);
}

} // namespace

// Flushes each stream before freeing it, then empties the list so that the exit handler finds no
// freed stream. The DOS handles are not closed here.
void detail::drop_all_streams() {
    auto& list = files().streams;
    for (dos_stream* s : list) {
        flush_write(s);
        delete s;
    }
    list.clear();
}

dos_stream* dos_fopen(const char* path, const char* mode) {
    char kind = mode[0];
    bool plus = false, binary = false;
    for (const char* m = mode + 1; *m; ++m) {
        if (*m == '+')
            plus = true;
        else if (*m == 'b')
            binary = true;
        else if (*m != 't')
            kind = 0;
    }
    // Any unknown letter after the first has set kind to 0, which ends in the default case with
    // EINVAL before a file is touched.
    int handle = -1, rc;
    uint8_t access = plus ? open_read_write : kind == 'r' ? open_read : open_write;
    switch (kind) {
    case 'r': rc = dos_open(path, access, handle); break;
    case 'w': rc = dos_create(path, 0, handle); break;
    case 'a':
        rc = dos_open(path, access, handle);
        // Only a missing file is created; any other error of the open is passed on, so an existing
        // file is not emptied by "a".
        if (rc == err_file_not_found) rc = dos_create(path, 0, handle);
        break;
    default: set_errno_value(c_einval); return nullptr;
    }
    if (rc) {
        set_errno_value(errno_from_dos_error(rc));
        return nullptr;
    }
    auto* s = new dos_stream;
    s->handle = handle;
    s->can_read = kind == 'r' || plus;
    s->can_write = kind != 'r' || plus;
    s->append = kind == 'a';
    s->text = !binary;
    uint16_t info = 0;
    s->device = dos_device_info(handle, info) == dos_ok && (info & 0x80);
    if (s->append && s->text && plus && !s->device) {
        // "a+" in text mode drops the Ctrl-Z that ends the file before appending.
        long end, at;
        char last = 0;
        size_t got = 0;
        // The seek to one byte before the end also yields that byte's offset in end. In a 100-byte
        // file it is 99, and the DOS write of zero bytes at 99 cuts the file there.
        if (dos_seek(handle, -1, 2, end) == dos_ok && dos_read(handle, &last, 1, got) == dos_ok &&
            got == 1 && last == 26) {
            size_t put;
            dos_seek(handle, end, 0, at);
            dos_write(handle, nullptr, 0, put);
        }
        dos_seek(handle, 0, 0, at);
    }
    auto& st = detail::files();
    st.streams.push_back(s);
    if (!st.exit_flush) {
        st.exit_flush = true;
        std::atexit(flush_all_at_exit);
    }
    return s;
}

// The stream is unlisted and freed even when the flush or the close fails, so it must not be used
// again whatever the answer.
int dos_fclose(dos_stream* s) {
    if (!s) return -1;
    bool ok = flush_write(s);
    if (dos_close(s->handle) != dos_ok) ok = false;
    auto& list = detail::files().streams;
    list.erase(std::remove(list.begin(), list.end(), s), list.end());
    delete s;
    return ok ? 0 : -1;
}

size_t dos_fread(void* buf, size_t size, size_t count, dos_stream* s) {
    if (size == 0 || count == 0) return 0;
    // Keeps size * count from overflowing size_t.
    if (count > SIZE_MAX / size) count = SIZE_MAX / size;
    if (!begin_read(s)) return 0;
    auto* out = static_cast<char*>(buf);
    size_t want = size * count, done = 0;
    while (done < want) {
        if (!s->text) {
            if (s->eof || raw_peek(s) < 0) {
                s->eof = !s->error;
                break;
            }
            size_t n = std::min(want - done, s->len - s->pos);
            std::memcpy(out + done, s->buf + s->pos, n);
            s->pos += n;
            done += n;
        } else {
            int c = get_char(s);
            if (c < 0) break;
            out[done++] = static_cast<char>(c);
        }
    }
    // Counts whole elements only: 10 bytes read with a size of 4 answer 2, though all 10 are in
    // the caller's buffer.
    return done / size;
}

size_t dos_fwrite(const void* buf, size_t size, size_t count, dos_stream* s) {
    if (size == 0 || count == 0) return 0;
    if (count > SIZE_MAX / size) count = SIZE_MAX / size;
    if (!begin_write(s)) return 0;
    const auto* in = static_cast<const char*>(buf);
    size_t want = size * count;
    // Counts the caller's bytes, not those stored: in text mode one LF counts once but takes two
    // bytes in the file.
    for (size_t i = 0; i < want; ++i)
        if (!put_char(s, in[i])) return i / size;
    return end_call(s) ? count : 0;
}

char* dos_fgets(char* buf, int n, dos_stream* s) {
    if (n <= 0 || !begin_read(s)) return nullptr;
    int i = 0;
    while (i < n - 1) {
        int c = get_char(s);
        if (c < 0) break;
        buf[i++] = static_cast<char>(c);
        if (c == '\n') break;
    }
    buf[i] = '\0';
    // With n of 1 there is room only for the terminator, so the empty string is a success and not
    // the end of the file.
    return (i == 0 && n > 1) || s->error ? nullptr : buf;
}

int dos_fputs(const char* text, dos_stream* s) {
    size_t n = std::strlen(text);
    return n == 0 || dos_fwrite(text, 1, n, s) == n ? 0 : -1;
}

int dos_fgetc(dos_stream* s) {
    return begin_read(s) ? get_char(s) : -1;
}

int dos_fputc(int c, dos_stream* s) {
    if (!begin_write(s) || !put_char(s, static_cast<char>(c)) || !end_call(s)) return -1;
    return static_cast<unsigned char>(c);
}

int dos_fseek(dos_stream* s, long offset, int whence) {
    if (!flush_write(s)) return -1;
    // Giving back the read-ahead first makes an offset relative to the current position count from
    // where the caller stands.
    drop_read(s);
    long pos;
    if (int rc = dos_seek(s->handle, offset, whence, pos)) {
        set_errno_value(rc == err_invalid_handle ? c_ebadf : c_einval);
        return -1;
    }
    s->eof = false;
    return 0;
}

long dos_ftell(dos_stream* s) {
    if (!flush_write(s)) return -1;
    long pos;
    if (dos_seek(s->handle, 0, 1, pos) != dos_ok) {
        set_errno_value(c_ebadf);
        return -1;
    }
    // The handle is ahead of the caller by the unread bytes: at 512 with 502 unread, the answer is
    // 10.
    if (s->state == dos_stream::io::reading) pos -= static_cast<long>(s->len - s->pos);
    return pos;
}

int dos_feof(dos_stream* s) {
    return s->eof ? 1 : 0;
}
int dos_ferror(dos_stream* s) {
    return s->error ? 1 : 0;
}

int dos_fflush(dos_stream* s) {
    if (!s) {
        bool ok = true;
        // The flush stands before ok, so one failing stream does not keep the rest from being
        // flushed.
        for (dos_stream* t : detail::files().streams) ok = flush_write(t) && ok;
        return ok ? 0 : -1;
    }
    if (!flush_write(s)) return -1;
    drop_read(s);
    return 0;
}

} // namespace plat
