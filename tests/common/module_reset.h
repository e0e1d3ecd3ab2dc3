// One reset for the state of every module, so that no test sees what an earlier one left.
// Every test binary runs it before and after each test (module_reset.cpp installs it as a
// test listener); a test that needs a fresh start part-way through may call it too.
#pragma once

// Gives every module its state as at program start: frees the form's values, the report's
// insertion list, the print heap blocks and the line pool, closes every DOS stream, drops
// drive and device mappings, the launcher block and the key source, and goes back to a
// private session.
void reset_all_modules();
