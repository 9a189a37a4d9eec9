#pragma once

#include "core/Extended.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kolpex {

// The language of a model term: sums, differences, products, quotients, powers, unary signs,
// parentheses, decimal constants and variable references. A term is typed with column names;
// ReplaceFieldNames turns them into references "V<n>" (n = the column's place in the table, from 1),
// and a reference names a variable slot by the digits it holds ("V12" and "A1B2" are both slot 12).
// Slot n holds column n of the row in hand; an assignment "name=expression" also writes slot 102.

inline constexpr int kTermSlotCount = 102;
inline constexpr int kAssignmentSlot = 102;

// Rewrites every column name of the term as "V<n>". A name is replaced only where the run of
// characters from the match to the next "(", ")", "*", "+", "-", "/" or "^" is exactly the name;
// the first longer run stops the search for that column (so "X" followed by a blank stays).
std::string ReplaceFieldNames(std::string term, const std::vector<std::string>& columnNames);

// The three faults of the grammar, with the numbers and texts the users know them by.
enum class TermSyntax { Ok = 0, Syntax = 1, Parentheses = 2, Empty = 3 };
const char* termSyntaxMessage(TermSyntax code);

// Why one evaluation gave no number.
// TooLarge: a finite value beyond what a fit can square and sum (kLargestFitValue).
enum class TermFault { None, DivisionByZero, NegativeFractionalPower, Overflow, TooLarge };
const char* termFaultMessage(TermFault fault);

// A term parsed once into a small postfix program. Evaluating it costs a few array operations per
// row and never allocates: a block of rows is evaluated one operation at a time, so the dispatch
// cost is shared by the whole block.
class CompiledTerm {
public:
    static constexpr int kBlockRows = 256;

    explicit CompiledTerm(const std::string& translated);

    // The first grammar fault met (Ok when the term is well formed).
    TermSyntax syntax() const { return syntax_; }
    // A name whose digits give no slot from 1 to 102 (an unreplaced column name, "V0", "V103"), or
    // empty when every name has a slot.
    const std::string& unslottedName() const { return unslottedName_; }
    // The slots the term reads, each once, in order of first use.
    const std::vector<int>& slotsRead() const { return slotsRead_; }
    bool assigns() const { return assigns_; }
    // Depth of the evaluation stack; the caller's scratch holds depth() * kBlockRows values.
    int depth() const { return depth_; }

    // Evaluates rows 0 .. rows-1 of a block: slot s of row r is slots[s][r] (slots has
    // kTermSlotCount + 1 entries, index 0 unused; only the slots read need storage, and
    // slots[kAssignmentSlot] is written by an assignment). Requires a well-formed term with every
    // name slotted. A row whose value is not a finite number yields a non-finite value.
    void evaluateBlock(Extended* const* slots, int rows, Extended* out, Extended* scratch) const;

    // One row, telling which operation first failed (for the message naming the fault).
    Extended evaluateRow(const Extended* slotValues, TermFault* fault) const;

private:
    enum class Op : std::uint8_t { Slot, Constant, Add, Sub, Mul, Div, Pow, PowInt, Negate, Assign };
    struct Instruction {
        Op op;
        int slot = 0;
        long long whole = 0;
        Extended value = 0;
    };
    friend class TermParser;

    std::vector<Instruction> code_;
    std::vector<int> slotsRead_;
    std::string unslottedName_;
    TermSyntax syntax_ = TermSyntax::Ok;
    bool assigns_ = false;
    int depth_ = 0;
};

// a^b as the language defines it: b = 0 gives 1, a = 0 with b > 0 gives 0, a whole b (|b| up to
// 2147483647) by repeated squaring (a negative one through the reciprocal), any other as exp(b ln a).
Extended termPower(Extended a, Extended b);

} // namespace kolpex
