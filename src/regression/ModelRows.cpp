#include "regression/ModelRows.h"

#include "core/ReportFormat.h"

#include <algorithm>
#include <cmath>

namespace kolpex {

ModelTerms::ModelTerms(const std::vector<std::string>& typedTerms,
                       const std::vector<std::string>& columnNames)
    : typed(typedTerms) {
    translated.reserve(typed.size());
    compiled.reserve(typed.size());
    for (const auto& t : typed) {
        translated.push_back(ReplaceFieldNames(t, columnNames));
        compiled.emplace_back(translated.back());
    }
}

std::vector<std::string> columnNamesOf(const DataTable& table) {
    std::vector<std::string> names;
    for (int c = 0; c < table.columnCount(); ++c)
        names.push_back(table.column(c).name);
    return names;
}

namespace {

std::string termLabel(const ModelTerms& terms, int j) {
    return "Termo b(" + Int(j + 1, 3) + ") \"" + terms.typed[static_cast<std::size_t>(j)] + "\"";
}

} // namespace

std::optional<std::string> modelTermsProblem(const ModelTerms& terms, const DataTable& table) {
    const int columns = table.columnCount();
    bool assignedBefore = false;
    for (int j = 0; j < terms.size(); ++j) {
        const CompiledTerm& term = terms.compiled[static_cast<std::size_t>(j)];
        const std::string label = termLabel(terms, j);
        if (term.syntax() != TermSyntax::Ok)
            return label + ": " + termSyntaxMessage(term.syntax()) +
                   ". O termo não pode ser calculado em nenhuma linha da tabela.";
        if (!term.unslottedName().empty())
            // Only the first 102 columns can be named in a term; a smaller table is simply the table.
            return label + ": o nome \"" + term.unslottedName() + "\" não corresponde a nenhuma " +
                   (columns < kAssignmentSlot ? "coluna da tabela." : "das 102 primeiras colunas da tabela.");
        for (const int slot : term.slotsRead()) {
            if (slot == kAssignmentSlot && columns < kAssignmentSlot) {
                if (!assignedBefore)
                    return label + ": \"V102\" só tem valor depois de um termo anterior com atribuição.";
                continue;
            }
            if (slot > columns)
                return label + ": a tabela não tem a coluna " + std::to_string(slot) + ".";
            const ColumnDef& column = table.column(slot - 1);
            if (column.type != ColumnType::Numeric)
                return label + ": a coluna \"" + column.name + "\" é de texto e não pode entrar num termo.";
        }
        assignedBefore = assignedBefore || term.assigns();
    }
    return std::nullopt;
}

std::string rowFaultMessage(const RowFault& fault, const ModelTerms& terms, const std::string& response) {
    const std::string what =
        fault.term == terms.size() ? "A variável resposta " + response : termLabel(terms, fault.term);
    return what + ": " + termFaultMessage(fault.fault) + " na linha " + std::to_string(fault.row + 1) +
           " da tabela. A análise da variável " + response + " foi interrompida.";
}

ModelRows::ModelRows(const DataTable& table, const ModelTerms& terms, int responseColumn)
    : terms_(terms), rowCount_(table.rowCount()) {
    constexpr int B = CompiledTerm::kBlockRows;
    const int columns = table.columnCount();
    std::vector<int> slotsRead;
    for (const auto& term : terms.compiled)
        for (const int slot : term.slotsRead())
            if (slot <= columns && std::find(slotsRead.begin(), slotsRead.end(), slot) == slotsRead.end())
                slotsRead.push_back(slot);
    std::sort(slotsRead.begin(), slotsRead.end());
    slotColumns_ = slotsRead;

    std::vector<int> read;
    for (const int slot : slotsRead)
        read.push_back(slot - 1);
    read.push_back(responseColumn);
    std::vector<ColumnData> data = table.readColumns(read);
    for (std::size_t c = 0; c + 1 < data.size(); ++c)
        columns_.push_back(std::move(std::get<NumericColumn>(data[c])));
    response_ = std::move(std::get<NumericColumn>(data.back()));

    for (std::int64_t row = 0; row < rowCount_; ++row)
        ++(rowIsComplete(row) ? used_ : leftOut_);

    slotStorage_.assign(static_cast<std::size_t>(kTermSlotCount + 1) * B, Extended{0});
    for (int s = 0; s <= kTermSlotCount; ++s)
        slots_.push_back(slotStorage_.data() + static_cast<std::ptrdiff_t>(s) * B);
    const int k = terms.size();
    valueStorage_.assign(static_cast<std::size_t>(k + 1) * B, Extended{0});
    for (int j = 0; j <= k; ++j)
        values_.push_back(valueStorage_.data() + static_cast<std::ptrdiff_t>(j) * B);
    int depth = 1;
    for (const auto& term : terms.compiled)
        depth = std::max(depth, term.depth());
    scratch_.assign(static_cast<std::size_t>(depth) * B, Extended{0});
    tableRows_.assign(B, 0);
}

bool ModelRows::rowIsComplete(std::int64_t row) const {
    const auto r = static_cast<std::size_t>(row);
    if (response_.null[r])
        return false;
    for (const auto& column : columns_)
        if (column.null[r])
            return false;
    return true;
}

std::optional<RowFault> ModelRows::evaluate(int rows) {
    for (int j = 0; j < terms_.size(); ++j) {
        const CompiledTerm& term = terms_.compiled[static_cast<std::size_t>(j)];
        Extended* out = const_cast<Extended*>(values_[static_cast<std::size_t>(j)]);
        // A term that assigns writes slot 102 for every row before the next term reads it.
        Extended saved[kTermSlotCount + 1];
        term.evaluateBlock(slots_.data(), rows, out, scratch_.data());
        for (int r = 0; r < rows; ++r) {
            if (std::fabs(out[r]) <= kLargestFitValue) // false for NaN
                continue;
            for (int s = 0; s <= kTermSlotCount; ++s)
                saved[s] = slots_[static_cast<std::size_t>(s)][r];
            RowFault fault;
            fault.term = j;
            fault.row = tableRows_[static_cast<std::size_t>(r)];
            term.evaluateRow(saved, &fault.fault);
            if (fault.fault == TermFault::None)
                fault.fault = std::isfinite(out[r]) ? TermFault::TooLarge : TermFault::Overflow;
            return fault;
        }
    }
    const Extended* response = values_[static_cast<std::size_t>(terms_.size())];
    for (int r = 0; r < rows; ++r)
        if (!(std::fabs(response[r]) <= kLargestFitValue))
            return RowFault{terms_.size(), tableRows_[static_cast<std::size_t>(r)],
                            std::isfinite(response[r]) ? TermFault::TooLarge : TermFault::Overflow};
    return std::nullopt;
}

} // namespace kolpex
