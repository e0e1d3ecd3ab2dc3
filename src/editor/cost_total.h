// The cost-to-complete total of the B screens: B-2-5 kept as the sum of the four "ESTIMATED
// COST TO COMPLETE" figures.
#pragma once

// Leave action on B-1 and B-2: when the current field is a cost figure (index 1 or 3) and
// changed, B-2-5 = B-1-2 + B-1-4 + B-2-2 + B-2-4, redrawn only while B-2 is on the screen.
// Answers `next`.
int cost_total(int next, int key);
