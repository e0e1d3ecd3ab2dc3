// Saving a marked scrap: the text between the two scrap marks of a TEXT field written into the
// scrap file as a one-string document, new or in place of scrap n.
#pragma once

// Writes `text` as scrap `number` (-1 or beyond the count: a new scrap) when this station
// may write the scrap file, and shows "<Scrap saved as %d>" at row 24, column 50. Beeps and
// writes nothing when the file is in use elsewhere, cannot be written, or `text` is empty.
void save_scrap(const char* text, int number);
