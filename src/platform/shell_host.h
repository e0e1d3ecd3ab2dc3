// Host services that only qshel needs: its private session folder, the environment it
// hands to programs, the interactive signals while a program runs, and its own location.
#pragma once
#include <string>

namespace plat {

// Creates a fresh folder only this user can enter (under TMPDIR, else /tmp) and answers
// its path, or an empty text on failure.
std::string make_private_folder();

// Sets or removes a variable of the environment that programs inherit.
void set_env(const char* name, const std::string& value);
void unset_env(const char* name);

// While held, Ctrl-C and Ctrl-\ sent to qshel's process group do not end qshel. A caught
// signal (not an ignored one) is used, so a program started meanwhile gets the default.
void hold_interactive_signals(bool hold);

// The folder of the running executable, or an empty text when it cannot be told.
std::string own_executable_folder();

} // namespace plat
