// Carrying out a command by its type: paper alignment and control bytes so far. Every other
// type, like any type that is no command, gives the "unknown" warning and the run goes on.
#include "print/docommand.h"

#include "print/messages.h"
#include "print/page_commands.h"
#include "print/printer_output.h"

void docommand(const char* text) {
    switch (text[0]) {
    case 'A': align_command(text); break;
    case 'C': prtstr(text + 1); break;
    default: warning("docommand() unknown [%s]", text); break;
    }
}
