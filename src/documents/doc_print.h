// Printing a document file with the document printing program "prt_docs.com", which lies in
// the print program's directory (program entry 2) and is no part of this system.
#pragma once

// Runs "prt_docs.com" with the file's name (without its directory) as its command tail;
// when it cannot be started, "Error...Cannot Spawn PRT_DOCS.COM" is shown until a key.
void print_documents(const char* path);
