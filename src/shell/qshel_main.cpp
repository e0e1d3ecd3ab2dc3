// Entry point of qshel, the stand-in for the menu shell.
#include "shell/qshel.h"

int main(int argc, char** argv) {
    return shell::qshel_main(argc, argv);
}
