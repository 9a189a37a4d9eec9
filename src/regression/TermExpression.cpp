#include "regression/TermExpression.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <locale>
#include <sstream>

namespace kolpex {

namespace {

bool stopsNameRun(char c) {
    return std::strchr("()*+-/^", c) != nullptr && c != '\0';
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

bool isDelimiter(char c) {
    return isBlank(c) || (c != '\0' && std::strchr("+-/*%^=()$", c) != nullptr);
}

bool isAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The decimal forms a number token may take: digits, an optional fraction, an optional unsigned
// exponent ("2", "0.5", "1E3", "2.5e10").
bool isDecimalNumber(const std::string& s) {
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t from = i;
        while (i < s.size() && isDigit(s[i]))
            ++i;
        return i > from;
    };
    if (!digits())
        return false;
    if (i < s.size() && s[i] == '.') {
        ++i;
        digits();
    }
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
        ++i;
        if (!digits())
            return false;
    }
    return i == s.size();
}

Extended decimalValue(const std::string& s) {
    std::istringstream in(s);
    in.imbue(std::locale::classic());
    long double v = 0;
    in >> v;
    return v;
}

// The slot a name denotes: its decimal digits in order; 0 when they give none from 1 to 102.
int slotOfName(const std::string& name) {
    int slot = 0;
    bool any = false;
    for (const char c : name) {
        if (!isDigit(c))
            continue;
        any = true;
        slot = slot * 10 + (c - '0');
        if (slot > kTermSlotCount)
            return 0;
    }
    return any ? slot : 0;
}

Extended wholePower(Extended a, long long n) {
    if (n == 0)
        return 1;
    if (a == 0 && n > 0)
        return 0;
    unsigned long long e = static_cast<unsigned long long>(n < 0 ? -n : n);
    Extended result = 1;
    Extended base = a;
    while (e != 0) {
        if (e & 1U)
            result *= base;
        e >>= 1U;
        if (e != 0)
            base *= base;
    }
    return n < 0 ? 1 / result : result;
}

bool isWholeExponent(Extended b) {
    return b == std::floor(b) && std::fabs(b) <= 2147483647.0L;
}

} // namespace

Extended termPower(Extended a, Extended b) {
    if (b == 0)
        return 1;
    if (a == 0 && b > 0)
        return 0;
    if (isWholeExponent(b))
        return wholePower(a, static_cast<long long>(b));
    return std::exp(b * std::log(a));
}

std::string ReplaceFieldNames(std::string term, const std::vector<std::string>& columnNames) {
    for (std::size_t i = 0; i < columnNames.size(); ++i) {
        const std::string& name = columnNames[i];
        if (name.empty())
            continue;
        const std::string reference = "V" + std::to_string(i + 1);
        for (;;) {
            const std::size_t at = term.find(name);
            if (at == std::string::npos)
                break;
            std::size_t end = at;
            while (end < term.size() && !stopsNameRun(term[end]))
                ++end;
            if (end - at != name.size())
                break;
            term.replace(at, name.size(), reference);
        }
    }
    return term;
}

const char* termSyntaxMessage(TermSyntax code) {
    switch (code) {
    case TermSyntax::Syntax:
        return "Erro de sintaxe";
    case TermSyntax::Parentheses:
        return "Erro na colocacao de parenteses";
    case TermSyntax::Empty:
        return "Expressao nao encontrada";
    case TermSyntax::Ok:
        break;
    }
    return "";
}

const char* termFaultMessage(TermFault fault) {
    switch (fault) {
    case TermFault::DivisionByZero:
        return "divisão por zero";
    case TermFault::NegativeFractionalPower:
        return "potência fracionária de número negativo";
    case TermFault::Overflow:
        return "o resultado não é um número finito";
    case TermFault::TooLarge:
        return "o valor passa de 1E150 em módulo, grande demais para o ajuste";
    case TermFault::None:
        break;
    }
    return "";
}

// Recursive descent over the tokens, writing the postfix program. A fault is recorded (the first
// one counts) and parsing goes on past the offending token, so that the first fault reported is the
// one a reader of the grammar expects.
class TermParser {
public:
    TermParser(CompiledTerm& term, const std::string& text) : term_(term), text_(text + "$") {}

    void run() {
        next();
        if (token_ == "$") {
            fault(TermSyntax::Empty);
            push(CompiledTerm::Op::Constant);
            return;
        }
        statement();
        // Text after a complete statement ("X1)*X2", "X1 X2") would otherwise be dropped without a
        // word, and the fit would carry the term's label for what it did not compute.
        if (token_ != "$")
            fault(token_ == ")" ? TermSyntax::Parentheses : TermSyntax::Syntax);
    }

private:
    void statement() {
        if (kind_ == Kind::Name && !token_.empty()) {
            const std::size_t pos = pos_;
            const std::string token = token_;
            next();
            if (token_ == "=") {
                next();
                expression();
                emit({CompiledTerm::Op::Assign});
                term_.assigns_ = true;
                return;
            }
            pos_ = pos;
            token_ = token;
            kind_ = Kind::Name;
        }
        expression();
    }

    enum class Kind { Operator, Name, Number };
    static constexpr int kNestingLimit = 400;

    void next() {
        token_.clear();
        while (isBlank(text_[pos_]))
            ++pos_;
        const char c = text_[pos_];
        if (c == '$') {
            token_ = "$";
            kind_ = Kind::Operator;
        } else if (std::strchr("+-*/^=()", c) != nullptr) {
            token_ = std::string(1, c);
            kind_ = Kind::Operator;
            ++pos_;
        } else if (isAsciiLetter(c) || isDigit(c)) {
            kind_ = isDigit(c) ? Kind::Number : Kind::Name;
            const std::size_t from = pos_;
            while (!isDelimiter(text_[pos_]))
                ++pos_;
            token_ = text_.substr(from, pos_ - from);
        }
        // Any other character gives no token and is not passed; the kind stays as it was.
    }

    void fault(TermSyntax code) {
        if (term_.syntax_ == TermSyntax::Ok)
            term_.syntax_ = code;
    }

    void emit(const CompiledTerm::Instruction& ins) {
        switch (ins.op) {
        case CompiledTerm::Op::Slot:
        case CompiledTerm::Op::Constant:
            ++height_;
            term_.depth_ = std::max(term_.depth_, height_);
            break;
        case CompiledTerm::Op::Add:
        case CompiledTerm::Op::Sub:
        case CompiledTerm::Op::Mul:
        case CompiledTerm::Op::Div:
        case CompiledTerm::Op::Pow:
            --height_;
            break;
        default:
            break;
        }
        term_.code_.push_back(ins);
    }

    void push(CompiledTerm::Op op, Extended value = 0) {
        CompiledTerm::Instruction ins{op};
        ins.value = value;
        emit(ins);
    }

    bool tooDeep() {
        if (nesting_ < kNestingLimit)
            return false;
        fault(TermSyntax::Syntax);
        return true;
    }

    void expression() {
        if (tooDeep()) {
            push(CompiledTerm::Op::Constant);
            return;
        }
        ++nesting_;
        product();
        while (token_ == "+" || token_ == "-") {
            const auto op = token_ == "+" ? CompiledTerm::Op::Add : CompiledTerm::Op::Sub;
            next();
            product();
            emit({op});
        }
        --nesting_;
    }

    void product() {
        power();
        while (token_ == "*" || token_ == "/") {
            const auto op = token_ == "*" ? CompiledTerm::Op::Mul : CompiledTerm::Op::Div;
            next();
            power();
            emit({op});
        }
    }

    void power() {
        signedPrimary();
        if (token_ != "^")
            return;
        next();
        if (tooDeep()) {
            push(CompiledTerm::Op::Constant);
        } else {
            ++nesting_;
            power();
            --nesting_;
        }
        // A constant whole exponent (the usual X^2) skips the general power's tests on every row.
        CompiledTerm::Instruction& last = term_.code_.back();
        if (last.op == CompiledTerm::Op::Constant && isWholeExponent(last.value)) {
            const long long whole = static_cast<long long>(last.value);
            term_.code_.pop_back();
            --height_;
            CompiledTerm::Instruction ins{CompiledTerm::Op::PowInt};
            ins.whole = whole;
            emit(ins);
        } else {
            emit({CompiledTerm::Op::Pow});
        }
    }

    void signedPrimary() {
        bool negate = false;
        if (token_ == "+" || token_ == "-") {
            negate = token_ == "-";
            next();
        }
        primary();
        if (!negate)
            return;
        CompiledTerm::Instruction& last = term_.code_.back();
        if (last.op == CompiledTerm::Op::Constant)
            last.value = -last.value;
        else
            emit({CompiledTerm::Op::Negate});
    }

    void primary() {
        if (token_ == "(") {
            next();
            expression();
            if (token_ != ")")
                fault(TermSyntax::Parentheses);
            next();
        } else if (kind_ == Kind::Number && !token_.empty() && token_ != "$") {
            if (!isDecimalNumber(token_))
                fault(TermSyntax::Syntax);
            push(CompiledTerm::Op::Constant, isDecimalNumber(token_) ? decimalValue(token_) : 0);
            next();
        } else if (kind_ == Kind::Name && !token_.empty() && token_ != "$") {
            const int slot = slotOfName(token_);
            if (slot == 0 && term_.unslottedName_.empty())
                term_.unslottedName_ = token_;
            if (slot != 0 &&
                std::find(term_.slotsRead_.begin(), term_.slotsRead_.end(), slot) == term_.slotsRead_.end())
                term_.slotsRead_.push_back(slot);
            CompiledTerm::Instruction ins{CompiledTerm::Op::Slot};
            ins.slot = slot;
            emit(ins);
            next();
        } else {
            fault(TermSyntax::Syntax);
            push(CompiledTerm::Op::Constant);
            next();
        }
    }

    CompiledTerm& term_;
    std::string text_;
    std::size_t pos_ = 0;
    std::string token_;
    Kind kind_ = Kind::Operator;
    int height_ = 0;
    int nesting_ = 0;
};

CompiledTerm::CompiledTerm(const std::string& translated) {
    TermParser(*this, translated).run();
}

namespace {

// In a block a fault leaves NaN in its row, and NaN must survive every later operation, so that the
// row is found and named however the term goes on: 1/(1/0) and ((-8)^0.5)^0 are faults, not 0 and 1.
constexpr Extended kFaultValue = std::numeric_limits<Extended>::quiet_NaN();

Extended blockPower(Extended a, Extended b) {
    if (std::isnan(a) || std::isnan(b) || (a == 0 && b < 0))
        return kFaultValue;
    return termPower(a, b);
}

Extended blockWholePower(Extended a, long long n) {
    if (std::isnan(a) || (a == 0 && n < 0))
        return kFaultValue;
    return wholePower(a, n);
}

} // namespace

void CompiledTerm::evaluateBlock(Extended* const* slots, int rows, Extended* out, Extended* scratch) const {
    constexpr int B = kBlockRows;
    int height = 0;
    for (const Instruction& ins : code_) {
        Extended* top = scratch + static_cast<std::ptrdiff_t>(height) * B;
        Extended* below = top - B;
        switch (ins.op) {
        case Op::Slot: {
            const Extended* src = slots[ins.slot];
            std::copy(src, src + rows, top);
            ++height;
            break;
        }
        case Op::Constant:
            std::fill(top, top + rows, ins.value);
            ++height;
            break;
        case Op::Add:
            top = below, below -= B;
            for (int r = 0; r < rows; ++r)
                below[r] += top[r];
            --height;
            break;
        case Op::Sub:
            top = below, below -= B;
            for (int r = 0; r < rows; ++r)
                below[r] -= top[r];
            --height;
            break;
        case Op::Mul:
            top = below, below -= B;
            for (int r = 0; r < rows; ++r)
                below[r] *= top[r];
            --height;
            break;
        case Op::Div:
            top = below, below -= B;
            for (int r = 0; r < rows; ++r)
                below[r] = top[r] == 0 ? kFaultValue : below[r] / top[r];
            --height;
            break;
        case Op::Pow:
            top = below, below -= B;
            for (int r = 0; r < rows; ++r)
                below[r] = blockPower(below[r], top[r]);
            --height;
            break;
        case Op::PowInt:
            if (ins.whole == 2) {
                for (int r = 0; r < rows; ++r)
                    below[r] *= below[r];
            } else {
                for (int r = 0; r < rows; ++r)
                    below[r] = blockWholePower(below[r], ins.whole);
            }
            break;
        case Op::Negate:
            for (int r = 0; r < rows; ++r)
                below[r] = -below[r];
            break;
        case Op::Assign:
            std::copy(below, below + rows, slots[kAssignmentSlot]);
            break;
        }
    }
    std::copy(scratch, scratch + rows, out);
}

Extended CompiledTerm::evaluateRow(const Extended* slotValues, TermFault* fault) const {
    std::vector<Extended> stack;
    stack.reserve(static_cast<std::size_t>(depth_) + 1);
    TermFault first = TermFault::None;
    const auto note = [&](TermFault f) {
        if (first == TermFault::None)
            first = f;
    };
    for (const Instruction& ins : code_) {
        Extended b = 0;
        if (ins.op == Op::Add || ins.op == Op::Sub || ins.op == Op::Mul || ins.op == Op::Div ||
            ins.op == Op::Pow) {
            b = stack.back();
            stack.pop_back();
        }
        switch (ins.op) {
        case Op::Slot:
            stack.push_back(slotValues[ins.slot]);
            break;
        case Op::Constant:
            stack.push_back(ins.value);
            break;
        case Op::Add:
            stack.back() += b;
            break;
        case Op::Sub:
            stack.back() -= b;
            break;
        case Op::Mul:
            stack.back() *= b;
            break;
        case Op::Div:
            if (b == 0)
                note(TermFault::DivisionByZero);
            stack.back() /= b;
            break;
        case Op::Pow: {
            const Extended a = stack.back();
            if (a == 0 && b < 0)
                note(TermFault::DivisionByZero);
            else if (a < 0 && b != 0 && !isWholeExponent(b))
                note(TermFault::NegativeFractionalPower);
            stack.back() = termPower(a, b);
            break;
        }
        case Op::PowInt:
            if (stack.back() == 0 && ins.whole < 0)
                note(TermFault::DivisionByZero);
            stack.back() = wholePower(stack.back(), ins.whole);
            break;
        case Op::Negate:
            stack.back() = -stack.back();
            break;
        case Op::Assign:
            break;
        }
        if (!std::isfinite(stack.back()))
            note(TermFault::Overflow);
    }
    if (fault)
        *fault = first;
    return stack.empty() ? Extended{0} : stack.back();
}

} // namespace kolpex
