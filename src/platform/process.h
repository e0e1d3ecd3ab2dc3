// Program execution of the personality: a DOS command line run as a child process, and the
// command interpreter for the one kind of line that is meant for it.
#pragma once
#include <string>
#include <vector>

namespace plat {

// Splits a DOS command tail into words (blanks separate; no quoting, as DOS programs see it).
std::vector<std::string> split_command_line(const std::string& line);

// Finds the host executable for a DOS program name: a DOS path, or a bare name looked for
// as COMMAND.COM does (current directory, then the directories of the DOS PATH variable,
// trying .COM, .EXE and .BAT when no extension is given). Answers 0 or a DOS error (2).
int find_program(const std::string& dos_name, std::string& host_path);

// Whether a child gets the terminal. A program lends it: its display gives the terminal
// back as it found it (in the usual line mode, the cursor shown) and repaints everything
// when the child has ended. qshel keeps it: its programs run on the personality and take the
// terminal on themselves.
enum class child_terminal { lend, keep };

// Runs the program with `args` (the words of its command tail) in the personality's
// environment and waits: the host file is executed directly (argv[0] its host path, then
// the words; environment and standard handles inherited; host working directory the
// current DOS directory), never through a shell. `exit_code` is what DOS function 4Dh
// reports: the exit code (0-255) for a normal end; for a child ended by a signal,
// 100h + the signal number (termination type 1 in the high byte, as for Ctrl-C). Answers
// 0 or a DOS error (2 program not found, 5 not executable, 11 not a format the host runs,
// 8 cannot start).
int dos_exec(const std::string& dos_name, const std::vector<std::string>& args, int& exit_code,
             child_terminal terminal = child_terminal::lend);

// DOS function 4B00h: runs the program file `dos_path` exactly as named, with no search and
// no extension tried, as dos_exec runs a program (the terminal lent). Answers 0 or a DOS
// error (2 no such file, 3 no such directory, or those of dos_exec).
int dos_load_exec(const std::string& dos_path, const std::vector<std::string>& args,
                  int& exit_code);

// Runs a line through the command interpreter: COMSPEC when it names a program (a DOS
// path), given "/C" and the words of the line, else /bin/sh -c with the line (the terminal
// lent). Only print-package S lines and the diagnostic DOS shell come here.
int dos_command_interpreter(const std::string& line, int& exit_code);

// DOS environment variables (the process environment).
const char* dos_getenv(const char* name);

// DOS clock: time of day and date.
struct dos_time {
    int hour, minute, second, hundredths;
};
struct dos_date {
    int year, month, day, weekday; // weekday 0 = Sunday
};
dos_time get_time();
dos_date get_date();

} // namespace plat
