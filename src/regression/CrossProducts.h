#pragma once

#include "core/Extended.h"
#include "regression/ModelRows.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace kolpex {

// Sums of squares and cross products of a model's variables (the terms, then the response) about
// their means, with the means and the number of rows.
//
// Raw cross products lose every significant digit when the variables share a large offset or are
// nearly collinear: Σx² and n·x̄² then agree in all their leading digits. Each block of rows is
// therefore taken about its own mean (products of those deviations in double precision, which keeps
// the inner loop vectorised) and the blocks are pooled in extended precision with the exact update
// for a shift of mean (Chan, Golub and LeVeque, 1979). When some variable turns out to be all but a
// linear function of the others (polynomial terms, for one), the pass is made again with the
// products in extended precision, which keeps three more digits. The raw matrix X'X is rebuilt from
// the centred one only for printing.
struct CrossProducts {
    int variables = 0; // k terms + the response
    std::int64_t n = 0;
    std::vector<Extended> mean;    // variables
    std::vector<Extended> centred; // variables x variables, symmetric

    Extended centredAt(int i, int j) const {
        return centred[static_cast<std::size_t>(i) * static_cast<std::size_t>(variables) +
                       static_cast<std::size_t>(j)];
    }
    // Raw cross products with the intercept's column in front: index 0 is the constant 1,
    // index v + 1 is variable v.
    Extended raw(int i, int j) const;
};

// One pass over the used rows; the first row where a term gives no number stops it.
std::optional<RowFault> accumulateCrossProducts(ModelRows& rows, CrossProducts& out);

} // namespace kolpex
