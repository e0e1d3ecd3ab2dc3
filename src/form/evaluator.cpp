// The expression evaluator: a scanner over the capitalised text and an SLR shift-reduce parser
// driven by an action table and a goto table, computing the value while it reduces.
//
// Grammar: expression = expression ("+" | "-") term | term; term = term ("*" | "X" | "/")
// factor | factor; factor = "-" primary | primary; primary = number | "(" expression ")".
#include "form/evaluator.h"

#include "common/numbers.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

enum token_kind : uint8_t {
    tok_plus,
    tok_minus,
    tok_multiply,
    tok_divide,
    tok_open,
    tok_close,
    tok_number,
    tok_end,
    tok_bad, // a lone "."
    token_kinds
};

struct token {
    token_kind kind;
    double value;
};

bool is_digit_char(char c) {
    return c >= '0' && c <= '9';
}

// The next token from `p` in the capitalised text; `p` moves past it.
token next_token(const char*& p) {
    while (*p && !std::strchr("0123456789.+-*X/()", *p)) ++p;
    if (!*p) return {tok_end, 0};
    if (is_digit_char(*p) || *p == '.') {
        const char* start = p;
        bool point = false;
        for (;; ++p) {
            if (is_digit_char(*p) || *p == ',') continue;
            if (*p == '.' && !point) {
                point = true;
                continue;
            }
            break;
        }
        if (*p == 'K') ++p;
        int length = static_cast<int>(p - start);
        if (length == 1 && *start == '.') return {tok_bad, 0};
        return {tok_number, parse_number(start, length)};
    }
    switch (*p++) {
    case '+': return {tok_plus, 0};
    case '-': return {tok_minus, 0};
    case '/': return {tok_divide, 0};
    case '(': return {tok_open, 0};
    case ')': return {tok_close, 0};
    default: return {tok_multiply, 0}; // "*" or "X"
    }
}

enum nonterminal : uint8_t { nt_expression, nt_term, nt_factor, nt_primary, nonterminals };

enum rule_id : uint8_t {
    expression_plus,  // expression "+" term
    expression_minus, // expression "-" term
    expression_term,  // term
    term_multiply,    // term multiply factor
    term_divide,      // term "/" factor
    term_factor,      // factor
    factor_negate,    // "-" primary
    primary_number,   // number
    primary_paren,    // "(" expression ")"
};

struct rule_def {
    nonterminal lhs;
    uint8_t length;
};

// By rule_id. "factor: primary" has no reduction of its own: the goto table sends a primary
// wherever a factor would go, except after a unary minus.
constexpr rule_def rules[] = {
    {nt_expression, 3}, // expression_plus
    {nt_expression, 3}, // expression_minus
    {nt_expression, 1}, // expression_term
    {nt_term, 3},       // term_multiply
    {nt_term, 3},       // term_divide
    {nt_term, 1},       // term_factor
    {nt_factor, 2},     // factor_negate
    {nt_primary, 1},    // primary_number
    {nt_primary, 3},    // primary_paren
};

enum action_kind : uint8_t { act_fail, act_shift, act_reduce, act_accept };

struct action {
    action_kind kind = act_fail;
    uint8_t arg = 0; // shift: the new state; reduce: the rule
};

constexpr int state_count = 28; // states 0 to 27; the numbers not used have no actions
constexpr uint8_t no_goto = 0xFF;

using action_table = std::array<std::array<action, token_kinds>, state_count>;
using goto_table = std::array<std::array<uint8_t, state_count>, nonterminals>;

constexpr action shift(int state) {
    return {act_shift, static_cast<uint8_t>(state)};
}
constexpr action reduce(rule_id r) {
    return {act_reduce, r};
}

constexpr action_table build_actions() {
    action_table a{};
    // Where an operand may start: after the start, "(", a binary operator.
    for (int s : {0, 9, 12, 13, 14, 15}) {
        a[s][tok_number] = shift(10);
        a[s][tok_minus] = shift(5);
        a[s][tok_open] = shift(9);
    }
    // After a unary minus: no second minus.
    a[5][tok_number] = shift(10);
    a[5][tok_open] = shift(9);
    a[1][tok_end] = {act_accept, 0};
    a[1][tok_plus] = shift(12);
    a[1][tok_minus] = shift(13);
    a[19][tok_plus] = shift(12);
    a[19][tok_minus] = shift(13);
    a[19][tok_close] = shift(27);
    // States that reduce on every look-ahead except, for a completed term, multiply and
    // divide, which bind tighter.
    auto reduce_always = [&a](int s, rule_id r) {
        for (auto& cell : a[s]) cell = reduce(r);
    };
    reduce_always(2, expression_term);
    reduce_always(21, expression_plus);
    reduce_always(22, expression_minus);
    for (int s : {2, 21, 22}) {
        a[s][tok_multiply] = shift(14);
        a[s][tok_divide] = shift(15);
    }
    reduce_always(3, term_factor);
    reduce_always(10, primary_number);
    reduce_always(17, factor_negate);
    reduce_always(23, term_multiply);
    reduce_always(24, term_divide);
    reduce_always(27, primary_paren);
    return a;
}

constexpr goto_table build_gotos() {
    goto_table g{};
    for (auto& row : g) row.fill(no_goto);
    g[nt_expression][0] = 1;
    g[nt_expression][9] = 19;
    g[nt_term][0] = 2;
    g[nt_term][9] = 2;
    g[nt_term][12] = 21;
    g[nt_term][13] = 22;
    for (int s : {0, 9, 12, 13}) g[nt_factor][s] = 3;
    g[nt_factor][14] = 23;
    g[nt_factor][15] = 24;
    g[nt_primary] = g[nt_factor]; // a primary is a factor at once ...
    g[nt_primary][5] = 17;        // ... except after a unary minus
    return g;
}

constexpr action_table actions = build_actions();
constexpr goto_table gotos = build_gotos();

struct stack_entry {
    uint8_t state;
    double value;
};

struct parser {
    std::array<stack_entry, evaluator_stack_max> stack{};
    int count = 0;
    const char* pos = nullptr;
    token look{};

    bool push(uint8_t state, double value) {
        if (count >= evaluator_stack_max) return false;
        stack[count++] = {state, value};
        return true;
    }

    // Pops the rule's right side and pushes its value in the goto state; false on any error.
    bool reduce_by(rule_id r) {
        const rule_def& rule = rules[r];
        const stack_entry* rhs = &stack[count - rule.length];
        double v = rhs[0].value;
        switch (r) {
        case expression_plus: v = rhs[0].value + rhs[2].value; break;
        case expression_minus: v = rhs[0].value - rhs[2].value; break;
        case term_multiply: v = rhs[0].value * rhs[2].value; break;
        case term_divide:
            if (rhs[2].value == 0) return false;
            v = rhs[0].value / rhs[2].value;
            break;
        case factor_negate: v = -rhs[1].value; break;
        case primary_paren: v = rhs[1].value; break;
        default: break; // the value passes on
        }
        count -= rule.length;
        uint8_t next = gotos[rule.lhs][stack[count - 1].state];
        return next != no_goto && push(next, v);
    }

    double run(const char* text) {
        pos = text;
        push(0, 0);
        look = next_token(pos);
        for (;;) {
            const action& a = actions[stack[count - 1].state][look.kind];
            switch (a.kind) {
            case act_fail: return 0;
            case act_accept: return stack[1].value;
            case act_shift:
                if (!push(a.arg, look.value)) return 0;
                look = next_token(pos);
                break;
            case act_reduce:
                if (!reduce_by(static_cast<rule_id>(a.arg))) return 0;
                break;
            }
        }
    }
};

} // namespace

double evaluate(char* text) {
    // The scan reads capitals ("x" is the multiply sign, "k" the thousands suffix); the
    // caller gets its text back as it was.
    std::string saved(text);
    for (char* p = text; *p; ++p)
        if (*p >= 'a' && *p <= 'z') *p = static_cast<char>(*p - 32);
    parser p;
    double v = p.run(text);
    std::memcpy(text, saved.c_str(), saved.size() + 1);
    return v;
}
