// The one dispatch point for the PAK commands that act outside the PAK interpreter: output
// to the printer, file copies and appends, deletions, command lines, other programs, the
// exit command and informational messages. The printer table's own sequences come here too.
#pragma once

// Carries out one command as stored: its type character, then its text (a byte string for
// A, C and X; tokens already replaced for the others). A, B, C, D, E, K, O, S, W, X, Z and
// { are commands; any other type warns "docommand() unknown [%s]" and the run goes on. X
// and a chaining O, W or Z end the program.
void docommand(const char* text);
