// Host services that only qshel needs: the environment it hands to programs, the
// interactive signals while a program runs, and its own location (its session folder:
// session_folder.h).
#pragma once
#include <string>

namespace plat {

// Sets or removes a variable of the environment that programs inherit.
void set_env(const char* name, const std::string& value);
void unset_env(const char* name);

// While held, Ctrl-C and Ctrl-\ sent to qshel's process group do not end qshel. A caught
// signal (not an ignored one) is used, so a program started meanwhile gets the default.
// Released, they get back what they had before.
void hold_interactive_signals(bool hold);

// The folder of the running executable, or an empty text when it cannot be told.
std::string own_executable_folder();

} // namespace plat
