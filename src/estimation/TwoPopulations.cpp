#include "estimation/TwoPopulations.h"

#include "core/ReportFormat.h"
#include "estimation/SampleMoments.h"

#include <algorithm>

namespace kolpex {

namespace {

// Walks per-row keys (null rows skipped) and marks each row's population. Key is double for
// numeric columns and the level code for text ones; equality is what matters.
template <typename Key, typename IsNull>
void assignPopulations(const std::vector<Key>& keys, IsNull isNullAt, TwoLevelClassification& c, Key& key1,
                       Key& key2) {
    c.population.assign(keys.size(), 0);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (isNullAt(i))
            continue;
        const Key k = keys[i];
        if (!c.level1Seen) {
            c.level1Seen = true;
            key1 = k;
        } else if (k != key1 && !c.level2Seen) {
            c.level2Seen = true;
            key2 = k;
        } else if (k != key1 && k != key2) {
            c.moreThanTwoLevels = true;
            return;
        }
        c.population[i] = k == key1 ? 1 : 2;
    }
}

} // namespace

TwoLevelClassification classifyTwoLevels(const DataTable& table, int column) {
    TwoLevelClassification c;
    if (table.column(column).type == ColumnType::Text) {
        const TextColumn t = table.readText(column);
        std::int32_t k1 = -1;
        std::int32_t k2 = -1;
        assignPopulations(
            t.codes, [&](std::size_t i) { return t.codes[i] < 0; }, c, k1, k2);
        if (c.level1Seen)
            c.label1 = t.levels[static_cast<std::size_t>(k1)];
        if (c.level2Seen)
            c.label2 = t.levels[static_cast<std::size_t>(k2)];
    } else {
        const NumericColumn n = table.readNumeric(column);
        double k1 = 0;
        double k2 = 0;
        assignPopulations(
            n.values, [&](std::size_t i) { return n.null[i] != 0; }, c, k1, k2);
        if (c.level1Seen)
            c.label1 = General(k1);
        if (c.level2Seen)
            c.label2 = General(k2);
    }
    return c;
}

TwoSamples splitSamples(const DataTable& table, int response, const TwoLevelClassification& c) {
    const NumericColumn r = table.readNumeric(response);
    std::vector<double> one;
    std::vector<double> two;
    const std::size_t rows = std::min(r.values.size(), c.population.size());
    for (std::size_t i = 0; i < rows; ++i) {
        if (r.null[i] != 0 || c.population[i] == 0)
            continue;
        (c.population[i] == 1 ? one : two).push_back(r.values[i]);
    }
    const SampleMoments m1 = sampleMoments(one);
    const SampleMoments m2 = sampleMoments(two);
    const auto variance = [](const SampleMoments& m) {
        return m.n > 1 ? m.M2 / static_cast<Extended>(m.n - 1) : Extended{0};
    };
    TwoSamples s;
    s.mean1 = m1.mean;
    s.n1 = static_cast<std::int32_t>(std::min<std::int64_t>(m1.n, INT32_MAX));
    s.mean2 = m2.mean;
    s.n2 = static_cast<std::int32_t>(std::min<std::int64_t>(m2.n, INT32_MAX));
    s.variance1 = variance(m1);
    s.variance2 = variance(m2);
    return s;
}

} // namespace kolpex
