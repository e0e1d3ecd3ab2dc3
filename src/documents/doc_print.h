// Printing a document file with the document printing program "prt_docs.com", which lies in
// the print program's directory (program entry 2) and is no part of this system.
#pragma once

// Runs "prt_docs.com" with `name` as its command tail, the screen saved around it; when it
// cannot be started, "Error...Cannot Spawn PRT_DOCS.COM" is shown until a key.
void run_document_printer(const char* name);
// A document file printed: run_document_printer with its name without the directory.
void print_documents(const char* path);
