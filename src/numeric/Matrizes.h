#pragma once

// The small matrix type of the descriptive statistics and the kernel density estimation, its
// printer and its column sort.

#include "core/Extended.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <vector>

namespace kolpex {

class ReportDocument;

// A rows x cols matrix of Extended values, item(i, j) with 0-based row i and column j.
//
// It is a value with shared element storage: copies share the same rows, so a routine that receives
// a copy and changes elements (SortColumn) changes the caller's matrix. The shape is fixed when the
// matrix is made. `error` is set by the code that filled the matrix when its computation failed;
// PrintMatrix then prints a message instead of the elements.
class Matrizes {
public:
    Matrizes() = default;
    // A rows x cols matrix of zeros (negative sizes count as 0).
    Matrizes(std::int32_t rows, std::int32_t cols);
    // A matrix given row by row; every row must have the length of the first.
    Matrizes(std::initializer_list<std::initializer_list<Extended>> rows);

    std::int32_t rows() const { return rows_; }
    std::int32_t cols() const { return cols_; }

    Extended& item(std::int32_t i, std::int32_t j) {
        return (*items_)[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
    }
    Extended item(std::int32_t i, std::int32_t j) const {
        return (*items_)[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
    }

    bool error = false;

    // True when both values use the same element storage.
    bool sharesStorageWith(const Matrizes& other) const { return items_ == other.items_; }

private:
    std::shared_ptr<std::vector<std::vector<Extended>>> items_ =
        std::make_shared<std::vector<std::vector<Extended>>>();
    std::int32_t rows_ = 0;
    std::int32_t cols_ = 0;
};

// Appends the matrix to the report editor's document: CR LF, the title, CR LF, then each row as
// its elements in fixed notation of width 15 with `decimals` decimals, each followed by a blank,
// and "\r\n\r\n" after the row. A matrix with its error flag set prints only CR LF, "Matriz  " +
// title + " não foi impressa devido a ocorrência de um erro ", CR LF.
void PrintMatrix(const Matrizes& matrix, std::string_view title, int decimals, ReportDocument& trelat);

// Sorts the values of one column (0-based) ascending in place by heapsort; the other columns stay
// where they are, so rows are not kept together. Nothing happens when the matrix has fewer than two
// rows or the column is outside 0 ... cols - 1.
void SortColumn(Matrizes matrix, std::int32_t column);

} // namespace kolpex
