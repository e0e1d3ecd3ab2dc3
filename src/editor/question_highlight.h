// Question highlighting: the first row of the question that belongs to a choice field lights
// up while the field is current and goes back to the question colour after a key on it.
#pragma once

// Entry action: writes the question of `field` (on the current screen) in colour index 5.
// Answers `field`.
int question_highlighted(int field, int key);
// Leave action: writes the question of the current field in colour index 4. Answers `next`.
int question_normal(int next, int key);
