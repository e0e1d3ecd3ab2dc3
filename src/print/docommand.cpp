// Carrying out a command by its type. No command type is carried out yet: each one, like any
// type that is no command, gives the "unknown" warning and the run goes on.
#include "print/docommand.h"

#include "print/messages.h"

void docommand(const char* text) {
    switch (text[0]) {
    default: warning("docommand() unknown [%s]", text); break;
    }
}
