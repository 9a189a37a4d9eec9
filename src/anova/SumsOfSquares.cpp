#include "anova/SumsOfSquares.h"

#include "anova/ModelLanguage.h"

#include <algorithm>
#include <cmath>

namespace kolpex {

namespace {

// Rounding error allowance relative to the magnitude of the combined terms: far above the error of
// extended sums over millions of rows (about 2^-64 per operation), far below any digit a report
// prints of a real effect.
constexpr Extended kNoiseRatio = 0x1p-56L;

std::vector<int> columnsOf(const AnalysisState& state, const std::vector<std::string>& names) {
    std::vector<int> cols;
    for (const auto& n : names)
        cols.push_back(state.variableIndex(n));
    return cols;
}

std::vector<int> pick(const std::vector<int>& from, const std::vector<int>& positions) {
    std::vector<int> out;
    for (const int p : positions)
        out.push_back(from[static_cast<std::size_t>(p)]);
    return out;
}

Extended meanSquare(Extended ss, std::int64_t df) {
    return df > 0 ? ss / static_cast<Extended>(df) : Extended(0);
}

} // namespace

void forEachCombination(int k, int u, const std::function<void(const std::vector<int>&)>& fn) {
    if (u < 1 || u > k)
        return;
    std::vector<int> pos(static_cast<std::size_t>(u));
    for (int i = 0; i < u; ++i)
        pos[static_cast<std::size_t>(i)] = i;
    while (true) {
        fn(pos);
        int i = u - 1;
        while (i >= 0 && pos[static_cast<std::size_t>(i)] == k - u + i)
            --i;
        if (i < 0)
            return;
        ++pos[static_cast<std::size_t>(i)];
        for (int j = i + 1; j < u; ++j)
            pos[static_cast<std::size_t>(j)] = pos[static_cast<std::size_t>(j - 1)] + 1;
    }
}

Extended dropRoundingNoise(Extended value, Extended scale) {
    return std::fabs(value) <= kNoiseRatio * std::fabs(scale) ? Extended(0) : value;
}

SumsOfSquares::SumsOfSquares(const AnalysisRows& data) : data_(data) {
    const auto& d = data.deviations();
    Extended sum = 0;
    for (const Extended x : d)
        sum += x;
    devMean_ = d.empty() ? Extended(0) : sum / static_cast<Extended>(d.size());
    Extended ss = 0;
    for (const Extended x : d) {
        const Extended e = x - devMean_;
        ss += e * e;
    }
    totalSS_ = ss;
}

SumsOfSquares::CellSum SumsOfSquares::cellSum(const std::vector<int>& columns) {
    std::vector<int> key = columns;
    std::sort(key.begin(), key.end());
    key.erase(std::unique(key.begin(), key.end()), key.end());
    if (const auto it = cache_.find(key); it != cache_.end())
        return it->second;
    const Grouping g = data_.group(key);
    const CellTotals t = cellTotals(g, data_.deviations().data());
    CellSum out;
    out.cells = g.cellCount;
    for (std::uint32_t c = 0; c < g.cellCount; ++c) {
        const auto n = static_cast<Extended>(t.count[c]);
        const Extended e = t.sum[c] / n - devMean_;
        out.ss += n * e * e;
    }
    out.ss = dropRoundingNoise(out.ss, totalSS_);
    cache_.emplace(std::move(key), out);
    return out;
}

LineResult SumsOfSquares::interaction(const std::vector<int>& columns) {
    const CellSum all = cellSum(columns);
    Extended ss = all.ss;
    Extended scale = std::fabs(all.ss);
    std::int64_t df = all.cells - 1;
    const int k = static_cast<int>(columns.size());
    int sign = -1;
    for (int u = k - 1; u >= 1; --u) {
        forEachCombination(k, u, [&](const std::vector<int>& pos) {
            const CellSum s = cellSum(pick(columns, pos));
            ss += sign * s.ss;
            scale += std::fabs(s.ss);
            df += sign * (s.cells - 1);
        });
        sign = -sign;
    }
    LineResult r;
    r.df = static_cast<std::int32_t>(df);
    r.ss = dropRoundingNoise(ss, scale);
    return r;
}

SumsOfSquares::Within SumsOfSquares::withinBlocks(const std::vector<int>& nestingColumns,
                                                  const std::vector<int>& cellColumns) {
    std::vector<int> all = nestingColumns;
    all.insert(all.end(), cellColumns.begin(), cellColumns.end());
    const Grouping blocks = data_.group(nestingColumns);
    const Grouping cells = data_.group(all);
    const Extended* d = data_.deviations().data();
    const CellTotals bt = cellTotals(blocks, d);
    const CellTotals ct = cellTotals(cells, d);
    std::vector<std::uint32_t> blockOfCell(cells.cellCount, 0);
    for (std::size_t i = 0; i < cells.cell.size(); ++i)
        blockOfCell[cells.cell[i]] = blocks.cell[i];
    Within w;
    for (std::uint32_t c = 0; c < cells.cellCount; ++c) {
        const std::uint32_t b = blockOfCell[c];
        const auto n = static_cast<Extended>(ct.count[c]);
        const Extended e = ct.sum[c] / n - bt.sum[b] / static_cast<Extended>(bt.count[b]);
        w.ss += n * e * e;
    }
    w.ss = dropRoundingNoise(w.ss, totalSS_);
    w.df = static_cast<std::int64_t>(cells.cellCount) - static_cast<std::int64_t>(blocks.cellCount);
    return w;
}

LineResult SumsOfSquares::nested(const std::vector<int>& nestedColumns,
                                 const std::vector<int>& nestingColumns) {
    const Within all = withinBlocks(nestingColumns, nestedColumns);
    Extended ss = all.ss;
    Extended scale = std::fabs(all.ss);
    std::int64_t df = all.df;
    const int o = static_cast<int>(nestedColumns.size());
    int sign = -1;
    for (int u = o - 1; u >= 1; --u) {
        forEachCombination(o, u, [&](const std::vector<int>& pos) {
            const Within w = withinBlocks(nestingColumns, pick(nestedColumns, pos));
            ss += sign * w.ss;
            scale += std::fabs(w.ss);
            df += sign * w.df;
        });
        sign = -sign;
    }
    LineResult r;
    r.df = static_cast<std::int32_t>(df);
    r.ss = dropRoundingNoise(ss, scale);
    return r;
}

void computeLineSums(AnalysisState& state, const AnalysisRows& data) {
    SumsOfSquares sums(data);
    const int L = state.lineCount();
    Extended sumSS = 0;
    Extended scale = sums.totalSS();
    std::int64_t sumDf = 0;
    for (int i = 0; i + 1 < L; ++i) {
        ModelLine& line = state.lines[static_cast<std::size_t>(i)];
        LineResult r;
        if (lineShape(line.text, line.type) == LineType::Nested) {
            const NestedFactors nf = nestedFactors(line.text, line.type);
            r = sums.nested(columnsOf(state, nf.nested), columnsOf(state, nf.nesting));
        } else {
            // A main effect is the one-factor case: its cells' sum of squares with no subsets.
            r = sums.interaction(columnsOf(state, factorList(line.text, line.type)));
        }
        r.ms = meanSquare(r.ss, r.df);
        line.result = r;
        sumSS += r.ss;
        scale += std::fabs(r.ss);
        sumDf += r.df;
    }

    const auto n = static_cast<std::int64_t>(data.size());
    Totals& t = state.totals;
    t.observations = static_cast<Extended>(n);
    t.df = static_cast<std::int32_t>(n - 1);
    t.ss = sums.totalSS();
    t.variance = n > 1 ? t.ss / static_cast<Extended>(n - 1) : Extended(0);
    t.mean = data.mean();

    ModelLine& residual = state.lines[static_cast<std::size_t>(L - 1)];
    residual.result = LineResult{};
    residual.result.df = static_cast<std::int32_t>(t.df - sumDf);
    residual.result.ss = dropRoundingNoise(t.ss - sumSS, scale);
    residual.result.ms = meanSquare(residual.result.ss, residual.result.df);
}

} // namespace kolpex
