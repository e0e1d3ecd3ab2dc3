// The one dispatch point for the PAK commands that act outside the PAK interpreter: output
// to the printer, file copies and appends, deletions, command lines, other programs, the
// exit command and informational messages. The printer table's own sequences come here too.
#pragma once

// Carries out one command as stored: its type character, then its text (a byte string for
// A, C and X; tokens already replaced for the others).
void docommand(const char* text);
