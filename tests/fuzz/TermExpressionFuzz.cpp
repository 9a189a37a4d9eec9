// libFuzzer entry for the regression's term language: the input is a term as typed in the model
// list. Replacing the column names, parsing and evaluating must answer without fault whatever the
// text, and a well-formed term must give the same value row by row as a block at a time.
#include "regression/TermExpression.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 4096)
        return 0;
    const std::string typed(reinterpret_cast<const char*>(data), size);
    const std::vector<std::string> columns = {"X1", "X2", "Lote", "Peso seco", "Y", "X"};
    const std::string translated = kolpex::ReplaceFieldNames(typed, columns);
    const kolpex::CompiledTerm term(translated);
    kolpex::termSyntaxMessage(term.syntax());
    if (term.syntax() != kolpex::TermSyntax::Ok || !term.unslottedName().empty())
        return 0;

    constexpr int kRows = 4;
    constexpr int kSlots = kolpex::kTermSlotCount + 1;
    // Slot s of row r holds (s - 50) / 4 + r: zeros, negatives and fractions all occur.
    std::vector<kolpex::Extended> storage(
        static_cast<std::size_t>(kSlots * kolpex::CompiledTerm::kBlockRows));
    std::array<kolpex::Extended*, kSlots> slots{};
    for (int s = 0; s < kSlots; ++s) {
        slots[static_cast<std::size_t>(s)] = storage.data() + s * kolpex::CompiledTerm::kBlockRows;
        for (int r = 0; r < kRows; ++r)
            slots[static_cast<std::size_t>(s)][r] = (s - 50) / 4.0L + r;
    }
    // Each row's slots as evaluateRow reads them, taken before the block runs (an assignment writes
    // slot 102 of the block).
    std::vector<std::array<kolpex::Extended, kSlots>> rowSlots(kRows);
    for (int r = 0; r < kRows; ++r)
        for (int s = 1; s < kSlots; ++s)
            rowSlots[static_cast<std::size_t>(r)][static_cast<std::size_t>(s)] =
                slots[static_cast<std::size_t>(s)][r];
    std::vector<kolpex::Extended> scratch(
        static_cast<std::size_t>(std::max(term.depth(), 1) * kolpex::CompiledTerm::kBlockRows));
    std::array<kolpex::Extended, kRows> block{};
    term.evaluateBlock(slots.data(), kRows, block.data(), scratch.data());
    for (int r = 0; r < kRows; ++r) {
        const auto& row = rowSlots[static_cast<std::size_t>(r)];
        kolpex::TermFault fault = kolpex::TermFault::None;
        const kolpex::Extended value = term.evaluateRow(row.data(), &fault);
        kolpex::termFaultMessage(fault);
        // The block's value is what a fit uses and the row's fault what the message names: a row
        // that evaluates cleanly must agree with its block, a value that is not a number must have
        // its fault named, and a division by zero or a fractional power of a negative number must
        // never reach a fit as a number.
        const kolpex::Extended inBlock = block[static_cast<std::size_t>(r)];
        if (fault == kolpex::TermFault::None && std::isfinite(value) && !(inBlock == value))
            __builtin_trap();
        if (!std::isfinite(inBlock) && fault == kolpex::TermFault::None)
            __builtin_trap();
        if ((fault == kolpex::TermFault::DivisionByZero ||
             fault == kolpex::TermFault::NegativeFractionalPower) &&
            std::isfinite(inBlock))
            __builtin_trap();
    }
    return 0;
}
