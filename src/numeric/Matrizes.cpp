// The shared matrix type, its printer into the report editor and its in-place column heapsort.
//
// SortColumn is the classic heapsort (J. W. J. Williams, CACM 1964, with R. W. Floyd's heap
// construction): a max-heap over rows 1 ... rows of the one column, built by sifting down from the
// last parent, then the largest value swapped to the end and the heap shrunk until one value is
// left. Only that column's values move.

#include "numeric/Matrizes.h"

#include "core/ReportDocument.h"
#include "core/ReportFormat.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace kolpex {

Matrizes::Matrizes(std::int32_t rows, std::int32_t cols)
    : items_(std::make_shared<std::vector<std::vector<Extended>>>()), rows_(std::max(rows, 0)),
      cols_(std::max(cols, 0)) {
    items_->assign(static_cast<std::size_t>(rows_),
                   std::vector<Extended>(static_cast<std::size_t>(cols_), 0.0L));
}

Matrizes::Matrizes(std::initializer_list<std::initializer_list<Extended>> rows)
    : items_(std::make_shared<std::vector<std::vector<Extended>>>()),
      rows_(static_cast<std::int32_t>(rows.size())),
      cols_(rows.size() == 0 ? 0 : static_cast<std::int32_t>(rows.begin()->size())) {
    items_->reserve(rows.size());
    for (const auto& row : rows) {
        if (static_cast<std::int32_t>(row.size()) != cols_)
            throw std::invalid_argument("Matrizes: rows of different lengths");
        items_->emplace_back(row);
    }
}

void PrintMatrix(const Matrizes& matrix, std::string_view title, int decimals, ReportDocument& trelat) {
    std::string text = "\r\n";
    if (matrix.error) {
        text += "Matriz  ";
        text += title;
        text += " não foi impressa devido a ocorrência de um erro ";
        text += "\r\n";
        trelat.append(text);
        return;
    }
    text += title;
    text += "\r\n";
    for (std::int32_t i = 0; i < matrix.rows(); ++i) {
        for (std::int32_t j = 0; j < matrix.cols(); ++j) {
            text += Fixed(matrix.item(i, j), 15, decimals);
            text += ' ';
        }
        text += "\r\n\r\n";
    }
    trelat.append(text);
}

namespace {

// Sifts the value at heap position `node` (1-based) down a max-heap of `size` positions.
template <class At> void siftDown(At& at, std::int32_t node, std::int32_t size) {
    const Extended value = at(node);
    for (;;) {
        std::int32_t child = 2 * node;
        if (child > size)
            break;
        if (child < size && at(child) < at(child + 1))
            ++child;
        if (!(value < at(child)))
            break;
        at(node) = at(child);
        node = child;
    }
    at(node) = value;
}

} // namespace

void SortColumn(Matrizes matrix, std::int32_t column) {
    const std::int32_t n = matrix.rows();
    if (n < 2 || column < 0 || column >= matrix.cols())
        return;
    auto at = [&matrix, column](std::int32_t position) -> Extended& {
        return matrix.item(position - 1, column);
    };
    for (std::int32_t node = n / 2; node >= 1; --node)
        siftDown(at, node, n);
    for (std::int32_t last = n; last > 1; --last) {
        std::swap(at(1), at(last));
        siftDown(at, 1, last - 1);
    }
}

} // namespace kolpex
