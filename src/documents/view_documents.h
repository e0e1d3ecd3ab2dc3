// view_documents: the list window of a document file ("VIEW DOCUMENTS (%s), %d Available")
// or of the scrap file ("VIEW SCRAPS, %d Available"), a page of entries at a time, with the
// number list at its foot and the keys that page, show, delete, print, renumber,
// alphabetize and search.
#pragma once

// Lists the file `path` for the current field (document_store().field, kept clear of
// document_store().field_row). Answers the first number typed when left with Enter, or 0
// when left with Esc or when the file has no documents.
int view_documents(const char* path, bool scraps);
