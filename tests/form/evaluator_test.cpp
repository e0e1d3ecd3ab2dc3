// The calculator's expressions: values, precedence, the unary minus, ignored text, every
// error giving 0, the stack limit, and the caller's text left as it was.
#include "form/evaluator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

double eval_text(const std::string& s) {
    std::vector<char> buf(s.begin(), s.end());
    buf.push_back(0);
    return evaluate(buf.data());
}

struct eval_case {
    const char* text;
    double expected;
};

TEST(Evaluator, ValuesAndErrors) {
    const eval_case cases[] = {
        // Precedence and left associativity.
        {"2+3*4", 14},
        {"2*3+4", 10},
        {"8-3-2", 3},
        {"8/4/2", 1},
        {"2*(3+4)", 14},
        {"(((7)))", 7},
        {"((120+150)/2)x200", 27000},
        {"((120+150)/2)X200", 27000},
        {"((120+150)/2)*200", 27000},
        {"1.5+.5", 2},
        {"7/2", 3.5},
        // Unary minus at the start, after an operator, after "(".
        {"-2*3", -6},
        {"2*-3", -6},
        {"2--3", 5},
        {"-(2+3)", -5},
        {"(-4)/2", -2},
        {"0-5", -5},
        // Numbers as typed into fields.
        {"12k/4", 3000},
        {"12K/4", 3000},
        {"1,234+1", 2}, // the number stops at the comma
        // Other text is ignored; a word with an X is a multiply sign.
        {"3 apples + 4 pears", 7},
        {"2 boxes 3", 6},
        {"  $10 + $5.25 ", 15.25},
        // Errors.
        {"", 0},
        {"   ", 0},
        {"abc", 0},
        {"1/0", 0},
        {"1/(2-2)", 0},
        {"6/0+1", 0},
        {"2 3", 0},
        {"2(3)", 0},
        {"(2+3", 0},
        {"2+3)", 0},
        {"()", 0},
        {"+2", 0},
        {"2*+3", 0},
        {"--3", 0},
        {"2+--3", 0},
        {"2*", 0},
        {"box 3", 0},
        {".", 0},
        {"2+.", 0},
        {". 5", 0},
        {"1.5.5", 0}, // 1.5 and .5 and 5: numbers in a row
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.text + "\"");
        EXPECT_DOUBLE_EQ(c.expected, eval_text(c.text));
    }
}

TEST(Evaluator, StackHoldsTwentyEntries) {
    auto nested = [](int pairs, const char* inner) {
        return std::string(static_cast<size_t>(pairs), '(') + inner +
               std::string(static_cast<size_t>(pairs), ')');
    };
    EXPECT_DOUBLE_EQ(42, eval_text(nested(17, "42")));
    EXPECT_DOUBLE_EQ(0, eval_text(nested(18, "42")));
    // An operator and its right operand inside the deepest parenthesis need one entry more.
    EXPECT_DOUBLE_EQ(3, eval_text(nested(16, "1+2")));
    EXPECT_DOUBLE_EQ(0, eval_text(nested(17, "1+2")));
    // Long flat expressions reduce as they go and never fill the stack.
    std::string sum = "1";
    for (int i = 0; i < 100; ++i) sum += "+1*1";
    EXPECT_DOUBLE_EQ(101, eval_text(sum));
}

TEST(Evaluator, TextIsGivenBackUnchanged) {
    char text[] = "12k x (3 apples) / 2boxes";
    const std::string before = text;
    EXPECT_DOUBLE_EQ(0, evaluate(text)); // "2BOXES": a number and then a multiply at the end
    EXPECT_EQ(before, text);
    char good[] = "12k x (3 apples)";
    EXPECT_DOUBLE_EQ(36000, evaluate(good));
    EXPECT_STREQ("12k x (3 apples)", good);
}

} // namespace
