// qshel's session folder in the temporary directory ("qshel-XXXXXX", holding the session
// file, the launcher block and the compiled key script): made with a record of the process
// that owns it, removed at every end of that process that can still run code (exit, and
// every catchable signal that would end it), and cleared at a later start when its owner is
// gone without removing it (killed by SIGKILL, or a machine that went down).
#pragma once
#include <string>

namespace plat {

// Creates a fresh session folder that only this user can enter, under TMPDIR (else /tmp),
// with its owner record (the file "owner": this process's id and start time), and arranges
// its removal at exit and on every catchable ending signal. Answers its path, or an empty
// text on failure.
std::string make_session_folder();
// Removes the session folder made by this process, now; nothing when there is none.
void remove_session_folder();
// Removes the session folders of this user in the temporary directory whose owner process
// is gone (no such process, or another process under its id). Folders without a readable
// owner record, and folders of other users, are left alone. Answers how many were removed.
int remove_stale_session_folders();

namespace detail {
// Removes the session folder from a signal handler (async-signal-safe; only in the process
// that made it).
void remove_session_folder_at_signal();
} // namespace detail

} // namespace plat
