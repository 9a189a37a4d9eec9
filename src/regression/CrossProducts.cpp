#include "regression/CrossProducts.h"

#include <algorithm>
#include <cmath>

namespace kolpex {

Extended CrossProducts::raw(int i, int j) const {
    const Extended nn = static_cast<Extended>(n);
    if (i == 0 && j == 0)
        return nn;
    if (i == 0 || j == 0)
        return nn * mean[static_cast<std::size_t>(std::max(i, j) - 1)];
    return centredAt(i - 1, j - 1) +
           nn * mean[static_cast<std::size_t>(i - 1)] * mean[static_cast<std::size_t>(j - 1)];
}

namespace {

// One pass with the products of each block's deviations formed and summed in `Real`.
template <typename Real> std::optional<RowFault> accumulate(ModelRows& rows, CrossProducts& out) {
    const int v = rows.variableCount();
    const auto sv = static_cast<std::size_t>(v);
    out.variables = v;
    out.n = 0;
    out.mean.assign(sv, Extended{0});
    out.centred.assign(sv * sv, Extended{0});

    std::vector<Extended> blockMean(sv);
    std::vector<Real> deviations(sv * CompiledTerm::kBlockRows);
    std::vector<Real> blockProducts(sv * sv);

    auto fault = rows.forEachBlock([&](const Extended* const* values, int count, const std::int64_t*) {
        for (std::size_t j = 0; j < sv; ++j) {
            Extended sum = 0;
            for (int r = 0; r < count; ++r)
                sum += values[j][r];
            blockMean[j] = sum / count;
        }
        for (int r = 0; r < count; ++r) {
            Real* z = deviations.data() + static_cast<std::size_t>(r) * sv;
            for (std::size_t j = 0; j < sv; ++j)
                z[j] = static_cast<Real>(values[j][r] - blockMean[j]);
        }
        std::fill(blockProducts.begin(), blockProducts.end(), Real{0});
        for (int r = 0; r < count; ++r) {
            const Real* z = deviations.data() + static_cast<std::size_t>(r) * sv;
            for (std::size_t i = 0; i < sv; ++i) {
                const Real zi = z[i];
                Real* acc = blockProducts.data() + i * sv;
                for (std::size_t j = i; j < sv; ++j)
                    acc[j] += zi * z[j];
            }
        }
        // Pooling: C = Ca + Cb + δδᵀ·na·nb/n, mean = mean_a + δ·nb/n, δ = mean_b − mean_a.
        const Extended na = static_cast<Extended>(out.n);
        const Extended nb = count;
        const Extended nn = na + nb;
        for (std::size_t i = 0; i < sv; ++i) {
            const Extended di = blockMean[i] - out.mean[i];
            for (std::size_t j = i; j < sv; ++j) {
                const Extended dj = blockMean[j] - out.mean[j];
                out.centred[i * sv + j] +=
                    static_cast<Extended>(blockProducts[i * sv + j]) + di * dj * na * nb / nn;
            }
        }
        for (std::size_t j = 0; j < sv; ++j)
            out.mean[j] += (blockMean[j] - out.mean[j]) * nb / nn;
        out.n += count;
    });
    for (std::size_t i = 0; i < sv; ++i)
        for (std::size_t j = 0; j < i; ++j)
            out.centred[i * sv + j] = out.centred[j * sv + i];
    return fault;
}

// True when some variable is all but a linear function of the ones before it (and not exactly one,
// which the fit leaves out as aliased): 1 - R² of its regression on them, the pivot of the
// correlation matrix's sweep, falls below 1e-4. Double-precision products carry about 1e-16 of
// relative error, which such a pivot magnifies past 1e-12.
bool nearlyCollinear(const CrossProducts& cp) {
    const auto sv = static_cast<std::size_t>(cp.variables);
    std::vector<Extended> r(sv * sv, Extended{0});
    std::vector<Extended> scale(sv, Extended{0});
    for (std::size_t i = 0; i < sv; ++i) {
        const Extended d = cp.centred[i * sv + i];
        scale[i] = d > 0 ? 1 / std::sqrt(d) : Extended{0};
    }
    for (std::size_t i = 0; i < sv; ++i)
        for (std::size_t j = 0; j < sv; ++j)
            r[i * sv + j] = cp.centred[i * sv + j] * scale[i] * scale[j];
    for (std::size_t k = 0; k < sv; ++k) {
        const Extended pivot = r[k * sv + k];
        if (scale[k] == 0 || pivot < 1e-13L)
            continue; // constant or aliased: the fit deals with it
        if (pivot < 1e-4L)
            return true;
        for (std::size_t i = k + 1; i < sv; ++i) {
            const Extended f = r[i * sv + k] / pivot;
            for (std::size_t j = k + 1; j < sv; ++j)
                r[i * sv + j] -= f * r[k * sv + j];
        }
    }
    return false;
}

} // namespace

std::optional<RowFault> accumulateCrossProducts(ModelRows& rows, CrossProducts& out) {
    auto fault = accumulate<double>(rows, out);
    if (!fault && nearlyCollinear(out))
        fault = accumulate<Extended>(rows, out);
    return fault;
}

} // namespace kolpex
