// Build-a-PAK: the pages selected on the single-page menu written as a new PAK file of a menu
// letter, which the menu offers at once.
#pragma once

// Asks for the target letter (C, or Ctrl-A to Ctrl-I), the title and whether to overwrite,
// writes the PAK and updates the menu table. A file that cannot be created ends the program;
// one that cannot be written whole is warned of, and an old PAK of the letter is kept.
void build_a_pak();
