// Entry point of kvtpdf, the PDF printer and the form's review copy.
#include "pdf/kvtpdf.h"

int main(int argc, char** argv) {
    return pdf::kvtpdf_main(argc, argv);
}
