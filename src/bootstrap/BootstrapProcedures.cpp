#include "bootstrap/BootstrapProcedures.h"

#include "bootstrap/Resampling.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <numeric>
#include <span>

namespace kolpex {

namespace {

// A difference over the standard error of a mean; a resample without error variance makes every
// non-zero difference infinitely large rather than a division by zero.
inline Extended standardized(Extended difference, Extended standardError) {
    if (standardError > 0)
        return difference / standardError;
    return difference > 0 ? std::numeric_limits<Extended>::infinity() : 0;
}

std::vector<int> orderByMean(const std::vector<Extended>& means) {
    std::vector<int> order(means.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return means[a] < means[b]; });
    return order;
}

// Observed thresholds in ascending order with the slot each one counts into.
struct Thresholds {
    std::vector<Extended> value;
    std::vector<std::int32_t> slot;

    Thresholds(const std::vector<Extended>& bySlot, const std::vector<std::int32_t>& slots) {
        std::vector<std::size_t> k(slots.size());
        std::iota(k.begin(), k.end(), std::size_t{0});
        std::stable_sort(k.begin(), k.end(),
                         [&](std::size_t a, std::size_t b) { return bySlot[a] < bySlot[b]; });
        for (const std::size_t i : k) {
            value.push_back(bySlot[i]);
            slot.push_back(slots[i]);
        }
    }

    // How many thresholds lie at or below x: a draw x reaches exactly the thresholds with a sorted
    // position below this, so one tally per draw replaces comparing it with every threshold.
    std::size_t reachedBy(Extended x) const {
        return static_cast<std::size_t>(std::upper_bound(value.begin(), value.end(), x) - value.begin());
    }

    // From tallies of reachedBy() (size thresholds + 1) to counts by slot: threshold k is reached by
    // every draw whose tally position is above k.
    std::vector<std::int64_t> countsBySlot(const std::vector<std::int64_t>& tally, std::size_t slots) const {
        std::vector<std::int64_t> counts(slots, 0);
        std::int64_t above = 0;
        for (std::size_t k = value.size(); k-- > 0;) {
            above += tally[k + 1];
            counts[static_cast<std::size_t>(slot[k])] = above;
        }
        return counts;
    }
};

// Each worker's workspace starts on a cache line of its own, so that one thread's writes to its
// counts and fit never evict a line the other thread is using.
constexpr std::size_t kCacheLine = 64;

// Room for one statistic of every resample, left uninitialised: the loop writes each entry once,
// and the first touch of the pages then happens on the threads instead of in one zeroing pass here.
std::unique_ptr<Extended[]> drawsFor(std::size_t count) {
    return std::unique_ptr<Extended[]>(new Extended[count]);
}

template <class Worker>
std::int64_t sumOver(const std::vector<Worker>& workers, std::int64_t Worker::*field) {
    std::int64_t total = 0;
    for (const auto& w : workers)
        total += w.*field;
    return total;
}

template <class Worker>
std::vector<std::int64_t> sumOver(const std::vector<Worker>& workers,
                                  std::vector<std::int64_t> Worker::*field) {
    std::vector<std::int64_t> total((workers.front().*field).size(), 0);
    for (const auto& w : workers)
        for (std::size_t k = 0; k < total.size(); ++k)
            total[k] += (w.*field)[k];
    return total;
}

} // namespace

ObservedAnalysis observedAnalysis(const OneWayData& data) {
    ObservedAnalysis a;
    a.means.resize(static_cast<std::size_t>(data.treatments()));
    a.variances.resize(a.means.size());
    fitOneWay(data.values.data(), data, a.means.data(), a.variances.data(), true, a.fit);
    return a;
}

std::optional<PairwiseResult> pairwiseComparisons(const OneWayData& data, std::int64_t resamples,
                                                  Extended alpha, std::uint64_t runSeed,
                                                  const RunControl& control) {
    PairwiseResult r;
    r.anova = observedAnalysis(data);
    const int t = data.treatments();
    r.order = orderByMean(r.anova.means);
    for (const int i : r.order)
        r.sortedMeans.push_back(r.anova.means[static_cast<std::size_t>(i)]);
    const Extended standardError = std::sqrt(r.anova.fit.meanVariance);
    const std::size_t pairs = static_cast<std::size_t>(t) * (t - 1) / 2;

    // Pair slots in the order k < l, l outer: slot of (k, l) = l(l-1)/2 + k.
    std::vector<Extended> observed(pairs);
    std::vector<std::int32_t> slots(pairs);
    for (int l = 1; l < t; ++l)
        for (int k = 0; k < l; ++k) {
            const auto s = static_cast<std::size_t>(l * (l - 1) / 2 + k);
            observed[s] = standardized(r.sortedMeans[l] - r.sortedMeans[k], standardError);
            slots[s] = static_cast<std::int32_t>(s);
        }
    const Thresholds thresholds(observed, slots);

    struct alignas(kCacheLine) Worker {
        SampleBuffers buffers;
        std::vector<Extended> sorted, spanLargest;
        std::vector<std::int64_t> corrected, adjusted; // tallies by reachedBy() position
        std::int64_t fExceeded = 0;
    };
    const unsigned workerCount = resampleWorkers(resamples, control);
    std::vector<Worker> workers;
    for (unsigned w = 0; w < workerCount; ++w)
        workers.push_back({SampleBuffers(data), std::vector<Extended>(static_cast<std::size_t>(t)),
                           std::vector<Extended>(static_cast<std::size_t>(t) + 1),
                           std::vector<std::int64_t>(pairs + 1), std::vector<std::int64_t>(pairs + 1), 0});
    const auto draws = static_cast<std::size_t>(resamples);
    const auto largestDraws = drawsFor(draws);
    // spanDraws[(r - 2) * B + b]: the largest q among pairs spanning r means in resample b.
    const auto spanDraws = drawsFor(static_cast<std::size_t>(t - 1) * draws);
    const Extended observedF = r.anova.fit.f;

    const bool finished = forEachResampleBlock(
        resamples, runSeed, control,
        [&](unsigned id, std::int64_t first, std::int64_t count, BlockRandom& random) {
            Worker& w = workers[id];
            for (std::int64_t b = first; b < first + count; ++b) {
                w.buffers.drawAndFit(data, random);
                if (w.buffers.fit.f >= observedF)
                    ++w.fExceeded;
                std::copy(w.buffers.means.begin(), w.buffers.means.end(), w.sorted.begin());
                std::sort(w.sorted.begin(), w.sorted.end());
                const Extended se = std::sqrt(w.buffers.fit.meanVariance);
                std::fill(w.spanLargest.begin(), w.spanLargest.end(), Extended(-1));
                Extended largest = -1;
                for (int l = 1; l < t; ++l)
                    for (int k = 0; k < l; ++k) {
                        const Extended q = standardized(w.sorted[l] - w.sorted[k], se);
                        ++w.corrected[thresholds.reachedBy(q)];
                        largest = std::max(largest, q);
                        Extended& span = w.spanLargest[static_cast<std::size_t>(l - k + 1)];
                        span = std::max(span, q);
                    }
                largestDraws[static_cast<std::size_t>(b)] = largest;
                for (int span = 2; span <= t; ++span)
                    spanDraws[static_cast<std::size_t>(span - 2) * static_cast<std::size_t>(resamples) +
                              static_cast<std::size_t>(b)] = w.spanLargest[static_cast<std::size_t>(span)];
                ++w.adjusted[thresholds.reachedBy(largest)];
            }
        });
    if (!finished)
        return std::nullopt;

    const auto b = static_cast<Extended>(resamples);
    r.anova.bootstrapFProbability = sumOver(workers, &Worker::fExceeded) / b;
    const auto corrected = thresholds.countsBySlot(sumOver(workers, &Worker::corrected), pairs);
    const auto adjusted = thresholds.countsBySlot(sumOver(workers, &Worker::adjusted), pairs);
    r.corrected.assign(static_cast<std::size_t>(t), std::vector<Extended>(static_cast<std::size_t>(t), 0));
    r.adjusted = r.corrected;
    for (int l = 1; l < t; ++l)
        for (int k = 0; k < l; ++k) {
            const auto s = static_cast<std::size_t>(l * (l - 1) / 2 + k);
            r.corrected[l][k] = corrected[s] / (static_cast<Extended>(pairs) * b);
            r.adjusted[l][k] = adjusted[s] / b;
        }
    // The t quantiles are independent selections, each in its own stretch of the draws: spread over
    // the threads, they no longer hold the second thread idle after the resamples.
    r.qSpan.assign(static_cast<std::size_t>(t) + 1, 0);
    forEachTask(static_cast<std::size_t>(t), control, [&](std::size_t task) {
        if (task == 0) {
            r.qMax = bootstrapQuantile({largestDraws.get(), draws}, alpha);
            return;
        }
        const std::size_t span = task + 1;
        r.qSpan[span] = bootstrapQuantile({spanDraws.get() + (span - 2) * draws, draws}, alpha);
    });
    return r;
}

std::optional<ControlResult> controlComparisons(const OneWayData& data, int controlTreatment,
                                                std::int64_t resamples, Extended alpha, std::uint64_t runSeed,
                                                const RunControl& control) {
    ControlResult r;
    r.anova = observedAnalysis(data);
    r.control = controlTreatment;
    const int t = data.treatments();
    const auto others = static_cast<std::size_t>(t - 1);
    const Extended standardError = std::sqrt(r.anova.fit.meanVariance);
    std::vector<Extended> observed;
    std::vector<std::int32_t> slots;
    for (int i = 0; i < t; ++i)
        if (i != controlTreatment) {
            observed.push_back(
                standardized(std::fabs(r.anova.means[static_cast<std::size_t>(controlTreatment)] -
                                       r.anova.means[static_cast<std::size_t>(i)]),
                             standardError));
            slots.push_back(i);
        }
    const Thresholds thresholds(observed, slots);

    struct alignas(kCacheLine) Worker {
        SampleBuffers buffers;
        std::vector<std::int64_t> corrected, adjusted; // tallies by reachedBy() position
        std::int64_t fExceeded = 0;
    };
    const unsigned workerCount = resampleWorkers(resamples, control);
    std::vector<Worker> workers;
    for (unsigned w = 0; w < workerCount; ++w)
        workers.push_back({SampleBuffers(data), std::vector<std::int64_t>(others + 1),
                           std::vector<std::int64_t>(others + 1), 0});
    const auto largestDraws = drawsFor(static_cast<std::size_t>(resamples));
    const Extended observedF = r.anova.fit.f;

    const bool finished = forEachResampleBlock(
        resamples, runSeed, control,
        [&](unsigned id, std::int64_t first, std::int64_t count, BlockRandom& random) {
            Worker& w = workers[id];
            for (std::int64_t b = first; b < first + count; ++b) {
                w.buffers.drawAndFit(data, random);
                if (w.buffers.fit.f >= observedF)
                    ++w.fExceeded;
                const Extended se = std::sqrt(w.buffers.fit.meanVariance);
                const Extended controlMean = w.buffers.means[static_cast<std::size_t>(controlTreatment)];
                Extended largest = -1;
                for (int i = 0; i < t; ++i)
                    if (i != controlTreatment) {
                        const Extended d = standardized(
                            std::fabs(controlMean - w.buffers.means[static_cast<std::size_t>(i)]), se);
                        ++w.corrected[thresholds.reachedBy(d)];
                        largest = std::max(largest, d);
                    }
                largestDraws[static_cast<std::size_t>(b)] = largest;
                ++w.adjusted[thresholds.reachedBy(largest)];
            }
        });
    if (!finished)
        return std::nullopt;

    const auto b = static_cast<Extended>(resamples);
    r.anova.bootstrapFProbability = sumOver(workers, &Worker::fExceeded) / b;
    const auto corrected =
        thresholds.countsBySlot(sumOver(workers, &Worker::corrected), static_cast<std::size_t>(t));
    const auto adjusted =
        thresholds.countsBySlot(sumOver(workers, &Worker::adjusted), static_cast<std::size_t>(t));
    r.corrected.assign(static_cast<std::size_t>(t), 0);
    r.adjusted.assign(static_cast<std::size_t>(t), 0);
    for (int i = 0; i < t; ++i) {
        r.corrected[static_cast<std::size_t>(i)] =
            corrected[static_cast<std::size_t>(i)] / (static_cast<Extended>(others) * b);
        r.adjusted[static_cast<std::size_t>(i)] = adjusted[static_cast<std::size_t>(i)] / b;
    }
    r.quantile = bootstrapQuantile({largestDraws.get(), static_cast<std::size_t>(resamples)}, alpha);
    return r;
}

namespace {

// Splits [first, last] (0-based codes) at the largest between-parts sum of squares of the means,
// the larger split on ties, and recurses into parts of two or more means; pre-order.
int buildPartitions(const std::vector<Extended>& m, int first, int last, std::vector<Partition>& out) {
    const int s = last - first + 1;
    const Extended all = std::accumulate(m.begin() + first, m.begin() + last + 1, Extended(0));
    int bestK = 1;
    Extended best = -std::numeric_limits<Extended>::infinity();
    Extended lower = 0;
    for (int k = 1; k < s; ++k) {
        lower += m[static_cast<std::size_t>(first + k - 1)];
        const Extended upper = all - lower;
        const Extended b0 = lower * lower / k + upper * upper / (s - k) - all * all / s;
        if (b0 >= best) {
            best = b0;
            bestK = k;
        }
    }
    const int index = static_cast<int>(out.size());
    out.push_back({first + 1, first + bestK, first + bestK + 1, last + 1,
                   m[static_cast<std::size_t>(last)] - m[static_cast<std::size_t>(first)], 0, -1, -1});
    if (bestK >= 2) {
        const int child = buildPartitions(m, first, first + bestK - 1, out);
        out[static_cast<std::size_t>(index)].lowChild = child;
    }
    if (s - bestK >= 2) {
        const int child = buildPartitions(m, first + bestK, last, out);
        out[static_cast<std::size_t>(index)].highChild = child;
    }
    return index;
}

void assignGroups(const std::vector<Partition>& parts, int index, Extended alpha, int& next,
                  std::vector<int>& group) {
    const Partition& p = parts[static_cast<std::size_t>(index)];
    if (p.probability > alpha)
        return;
    for (int c = p.lowFirst; c <= p.lowLast; ++c)
        group[static_cast<std::size_t>(c - 1)] = next;
    for (int c = p.highFirst; c <= p.highLast; ++c)
        group[static_cast<std::size_t>(c - 1)] = next + 1;
    next += 2;
    if (p.lowChild >= 0)
        assignGroups(parts, p.lowChild, alpha, next, group);
    if (p.highChild >= 0)
        assignGroups(parts, p.highChild, alpha, next, group);
}

} // namespace

std::optional<ClusteringResult> bootstrapClustering(const OneWayData& data, std::int64_t resamples,
                                                    Extended alpha, std::uint64_t runSeed,
                                                    const RunControl& control) {
    ClusteringResult r;
    r.anova = observedAnalysis(data);
    const int t = data.treatments();
    r.order = orderByMean(r.anova.means);
    for (const int i : r.order)
        r.sortedMeans.push_back(r.anova.means[static_cast<std::size_t>(i)]);
    buildPartitions(r.sortedMeans, 0, t - 1, r.partitions);
    const std::size_t partitionCount = r.partitions.size();

    struct alignas(kCacheLine) Worker {
        SampleBuffers buffers;
        std::vector<std::int64_t> reached;
        std::int64_t fExceeded = 0;
    };
    const unsigned workerCount = resampleWorkers(resamples, control);
    std::vector<Worker> workers;
    for (unsigned w = 0; w < workerCount; ++w)
        workers.push_back({SampleBuffers(data), std::vector<std::int64_t>(partitionCount), 0});
    const Extended observedF = r.anova.fit.f;
    const Extended* values = data.values.data();
    const std::int32_t* offset = data.offset.data();
    const std::int32_t* size = data.size.data();
    const int* order = r.order.data();
    // A resampled range equal to L0 counts, and equality is common: node means are averages of the
    // same few data values. Rounding of the running sums must not decide such a tie, so ranges
    // within a few units of the data's last digits of L0 are taken as equal; far below any digit
    // the report prints.
    Extended largestValue = 0;
    for (const Extended v : data.values)
        largestValue = std::max(largestValue, std::fabs(v));
    const Extended tieWidth = 1e-13L * largestValue;

    const bool finished = forEachResampleBlock(
        resamples, runSeed, control,
        [&](unsigned id, std::int64_t first, std::int64_t count, BlockRandom& random) {
            Worker& w = workers[id];
            for (std::int64_t b = first; b < first + count; ++b) {
                w.buffers.drawAndFit(data, random);
                if (w.buffers.fit.f >= observedF)
                    ++w.fExceeded;
                for (std::size_t p = 0; p < partitionCount; ++p) {
                    const Partition& part = r.partitions[p];
                    const int lo = part.lowFirst - 1, hi = part.highLast - 1;
                    const auto nodeSize = static_cast<std::uint32_t>(hi - lo + 1);
                    Extended smallest = std::numeric_limits<Extended>::infinity();
                    Extended largest = -smallest;
                    for (int h = lo; h <= hi; ++h) {
                        const std::int32_t n = size[order[h]];
                        Extended sum = 0;
                        for (std::int32_t j = 0; j < n; ++j) {
                            const int u = order[lo + static_cast<int>(random.index(nodeSize))];
                            sum += values[offset[u] + static_cast<std::int32_t>(
                                                          random.index(static_cast<std::uint32_t>(size[u])))];
                        }
                        const Extended mean = sum / n;
                        smallest = std::min(smallest, mean);
                        largest = std::max(largest, mean);
                    }
                    if (largest - smallest >= part.rangeL0 - tieWidth)
                        ++w.reached[p];
                }
            }
        });
    if (!finished)
        return std::nullopt;

    const auto b = static_cast<Extended>(resamples);
    r.anova.bootstrapFProbability = sumOver(workers, &Worker::fExceeded) / b;
    const auto reached = sumOver(workers, &Worker::reached);
    for (std::size_t p = 0; p < partitionCount; ++p)
        r.partitions[p].probability = reached[p] / b;

    std::vector<int> raw(static_cast<std::size_t>(t), 1);
    int next = 1;
    assignGroups(r.partitions, 0, alpha, next, raw);
    r.group.assign(static_cast<std::size_t>(t), 1);
    for (int k = 1; k < t; ++k)
        r.group[static_cast<std::size_t>(k)] =
            r.group[static_cast<std::size_t>(k - 1)] +
            (raw[static_cast<std::size_t>(k)] != raw[static_cast<std::size_t>(k - 1)]);
    return r;
}

namespace {

bool coveredBy(const Groups& groups, int first, int last) {
    for (const auto& [a, b] : groups)
        if (a <= first && first <= b && last <= b)
            return true;
    return false;
}

void addSingles(Groups& groups, int t) {
    std::vector<bool> covered(static_cast<std::size_t>(t), false);
    for (const auto& [a, b] : groups)
        for (int k = a; k <= b; ++k)
            covered[static_cast<std::size_t>(k)] = true;
    for (int k = 0; k < t; ++k)
        if (!covered[static_cast<std::size_t>(k)])
            groups.emplace_back(k, k);
    std::sort(groups.begin(), groups.end());
}

} // namespace

Groups tukeyGroups(const std::vector<Extended>& m, Extended dms) {
    const int t = static_cast<int>(m.size());
    Groups groups;
    bool reachedLast = false;
    for (int i = 0; i < t && !reachedLast; ++i) {
        int last = i;
        while (last + 1 < t && m[static_cast<std::size_t>(last + 1)] <= m[static_cast<std::size_t>(i)] + dms)
            ++last;
        if (!coveredBy(groups, i, last))
            groups.emplace_back(i, last);
        reachedLast = last == t - 1;
    }
    addSingles(groups, t);
    return groups;
}

Groups snkGroups(const std::vector<Extended>& m, const std::vector<Extended>& dmsBySpan) {
    const int t = static_cast<int>(m.size());
    Groups groups;
    for (int p = t; p >= 2; --p)
        for (int i = 0; i + p - 1 < t; ++i) {
            const int e = i + p - 1;
            if (m[static_cast<std::size_t>(e)] <=
                    m[static_cast<std::size_t>(i)] + dmsBySpan[static_cast<std::size_t>(p)] &&
                !coveredBy(groups, i, e))
                groups.emplace_back(i, e);
        }
    addSingles(groups, t);
    return groups;
}

} // namespace kolpex
