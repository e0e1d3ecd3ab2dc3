// The invoice's arithmetic on E-1: the total of the five detail amounts, the tax at the rate
// typed, the amount due, and the jump over empty detail lines.
#pragma once

// After a change of a detail amount: E-1-17 = E-1-8 + E-1-10 + E-1-12 + E-1-14 + E-1-16,
// redrawn, then the tax and the amount due. Answers `next`.
int invoice_total(int next, int key);
// A forward move (not Tab or Shift-Tab) from an empty detail description whose amount is
// empty too goes to E-1-17, "Invoice Total:". Answers the field to go to.
int skip_empty_detail_lines(int next, int key);
// After a change of the current field: E-1-19 = E-1-18 / 100 x E-1-17, redrawn.
int tax(int next, int key);
// After a change of the current field: E-1-21 = E-1-17 + E-1-19 - E-1-20, redrawn.
int amount_due(int next, int key);
