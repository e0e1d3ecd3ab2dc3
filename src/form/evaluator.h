// The calculator's expression evaluator: "+", "-", "*" or "X", "/", parentheses, a unary minus
// and numbers as parse_number reads them ("12K", "1.5"); anything else in the text is ignored.
#pragma once

// Limit of the parse stack, the start entry included.
inline constexpr int evaluator_stack_max = 20;

// The value of the expression in `text`, or 0 after any error (a token that cannot follow,
// a lone ".", division by zero, more than evaluator_stack_max stack entries). The text is
// capitalised in place for the scan and restored before the call returns.
double evaluate(char* text);
