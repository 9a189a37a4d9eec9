/*
 * Groups a sample into equal classes, closed below and open above, and turns them into report text
 * and chart points. A sorted sample with its summary goes through classCount and frequencyTable,
 * whose result feeds frequencyReport, histogramPoints and normalCurvePoints. A typed sample takes
 * a separate route: typedSampleReport accepts values in any order and works out its own moments,
 * classes, grouped median and mode. Both routes lay the grid from half a class below the minimum.
 */
#include "descriptive/FrequencyDistribution.h"

#include "core/ReportFormat.h"
#include "numeric/Distributions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kolpex {

namespace {

// Nearest integer, ties to even (the default rounding mode).
std::int64_t roundEven(Extended v) {
    return static_cast<std::int64_t>(std::nearbyint(v));
}

// Each lower limit is the previous upper limit itself, so rounding can leave no gap or overlap
// between neighbours. k must be at least 1, since users of the table read its first and last
// class.
std::vector<FrequencyClass> emptyClasses(Extended first, Extended width, std::int64_t k) {
    std::vector<FrequencyClass> classes(static_cast<std::size_t>(k));
    Extended lower = first;
    for (auto& c : classes) {
        c.lower = lower;
        c.upper = lower + width;
        c.midpoint = (c.lower + c.upper) / 2;
        lower = c.upper;
    }
    return classes;
}

} // namespace

// A sample without spread gets one class, which also keeps Scott's rule from dividing by a zero
// sd.
std::int64_t classCount(ClassRule rule, Extended manualCount, const SampleSummary& s) {
    if (!(s.range > 0))
        return 1;
    const Extended n = static_cast<Extended>(s.n);
    std::int64_t k = 1;
    switch (rule) {
    case ClassRule::Empirical:
        // The two formulas meet at n = 100, where both give 10; 1000 values give 5 * 3 = 15
        // classes instead of the 32 of the square root.
        k = roundEven(s.n > 100 ? 5 * std::log10(n) : std::sqrt(n));
        break;
    case ClassRule::Scott:
        // The 1 is added because frequencyTable divides the range by k - 1. For n = 1000, range
        // 6.98 and sd 1 this gives 20 + 1 classes, and a width of 6.98 / 20 = 0.349, which is 3.49
        // sd / cbrt(n).
        k = roundEven(std::cbrt(n) * s.range / (3.49L * s.sd)) + 1;
        break;
    case ClassRule::Manual:
        k = roundEven(manualCount);
        break;
    }
    return k < 1 ? 1 : k;
}

FrequencyTable frequencyTable(std::span<const Extended> x, const SampleSummary& s,
                              const DescriptiveSettings& o) {
    FrequencyTable t;
    const std::int64_t k = classCount(o.classRule, o.manualClasses, s);
    // With k - 1 widths across the range, the minimum and maximum become the midpoints of the
    // outer classes: 10 to 20 in 6 classes gives width 2 and a grid from 9 to 21. A single class
    // must hold both extremes, hence 2.1 ranges: 4 and 6 give 1.9 to 6.1. A constant 50 gets 47.5
    // to 52.5.
    if (k >= 2)
        t.width = s.range / static_cast<Extended>(k - 1);
    else if (s.range > 0)
        t.width = 2.1L * s.range;
    else if (s.minimum > 0)
        t.width = 0.1L * s.minimum;
    else // a constant sample at or below 0 still needs a class around its value
        t.width = s.minimum < 0 ? -0.1L * s.minimum : 1;
    t.classes = emptyClasses(s.minimum - t.width / 2, t.width, k);

    const Extended n = static_cast<Extended>(x.size());
    std::size_t current = 0;
    bool anyComplete = false;
    // Called once per class, in ascending order, when its count is final. The strict comparison
    // leaves the mode with the first of several equally full classes.
    const auto complete = [&](std::size_t i) {
        FrequencyClass& c = t.classes[i];
        c.relative = static_cast<Extended>(c.count) / n;
        if (!anyComplete || c.count > t.classes[t.modeClass].count)
            t.modeClass = i;
        anyComplete = true;
    };
    const std::size_t last = t.classes.size() - 1;
    // One pass is enough only because x is sorted. A value on a border moves to the next class,
    // and the last class takes whatever remains, so a rounded upper limit cannot lose the maximum.
    for (const Extended v : x) {
        while (current < last && v >= t.classes[current].upper)
            complete(current++);
        ++t.classes[current].count;
    }
    while (current <= last)
        complete(current++);

    const std::size_t v = t.modeClass;
    const FrequencyClass& m = t.classes[v];
    t.mode = m.midpoint;
    // The mode is interpolated towards the fuller neighbour: counts 4, 10, 7 with lower limit 20
    // and width 5 give 20 + 5 * 6 / 9 = 23.33. An outer class lacks one neighbour and keeps its
    // midpoint.
    if (v > 0 && v < last) {
        const auto d1 = static_cast<Extended>(m.count - t.classes[v - 1].count);
        const auto d2 = static_cast<Extended>(m.count - t.classes[v + 1].count);
        if (d1 + d2 > 0)
            t.mode = m.lower + t.width * d1 / (d1 + d2);
    }
    return t;
}

// The rule only selects the method line, so it must be the one the table was built with. The
// fields of a class row add up to the 88 columns of its ruled lines.
std::string frequencyReport(const FrequencyTable& t, ClassRule rule, int d) {
    const std::string rule80 = Rule();
    const std::string rule88 = Rule(88);
    std::string out;
    out +=
        rule80 + "\r\n\r\n" + "      Distribuição de freqüências       " + "\r\n\r\n" + rule80 + "\r\n\r\n";
    out += std::string("Número de classes:            ") + " " +
           Int(static_cast<std::int64_t>(t.classes.size()), 30) + "\r\n";
    out += rule == ClassRule::Empirical ? "Método empírico                    "
           : rule == ClassRule::Scott   ? "Método de Scott (1974) - biometrics"
                                        : "Determinação empírica ";
    out += "\r\n";
    out += std::string("Moda =                        ") + " " + Fixed(t.mode, 30, d) + "\r\n" +
           "Obs. Em distribuições multimodais apenas uma moda é calculada!\r\n";
    out += std::string("amplitude de classe  (c)  =   ") + " " + Fixed(t.width, 30, d) + "\r\n";
    out += rule88 + "\r\n" +
           "        Classes (i)                          Ponto médio X(i)       FO(i)         Fr(i)" +
           "\r\n" + rule88 + "\r\n";
    for (const FrequencyClass& c : t.classes)
        out += "[" + Fixed(c.lower, 18, d) + "; " + Fixed(c.upper, 18, d) + ")" + Fixed(c.midpoint, 20, d) +
               Fixed(static_cast<Extended>(c.count), 13, 0) + Fixed(c.relative, 15, d) + "\r\n";
    out += rule88 + "\r\n\r\n";
    return out;
}

// The zero points bring the polygon down to the axis and keep the spacing at one class width: a
// grid from 9 to 21 with width 2 gives x = 8, 10, ... 20, 22.
std::vector<ChartPoint> histogramPoints(const FrequencyTable& t) {
    std::vector<ChartPoint> points;
    points.reserve(t.classes.size() + 2);
    points.push_back({t.classes.front().lower - t.width / 2, 0});
    for (const FrequencyClass& c : t.classes)
        points.push_back({c.midpoint, 100 * c.relative});
    points.push_back({t.classes.back().upper + t.width / 2, 0});
    return points;
}

std::vector<ChartPoint> normalCurvePoints(const FrequencyTable& t, const SampleSummary& s) {
    const Extended first = t.classes.front().lower;
    // Point 192 falls on the upper limit of the last class; the 11 after it carry the curve a
    // little beyond the bars.
    const Extended step = (t.classes.back().upper - first) / 192;
    const Extended sigma = s.sd > 0 ? s.sd : 1;
    const auto height = [&](Extended x) {
        const Extended z = (x - s.mean) / sigma;
        // Density times class width times 100 puts the curve on the scale of the percentage bars.
        return 100 * t.width * std::exp(-z * z / 2) / (std::sqrt(2 * std::numbers::pi_v<Extended>) * sigma);
    };
    std::vector<ChartPoint> points;
    points.reserve(204);
    const Extended x0 = first - 0.2L * t.width;
    points.push_back({x0, height(x0)});
    for (int i = 1; i < 204; ++i) {
        const Extended x = first + i * step;
        points.push_back({x, height(x)});
    }
    return points;
}

TypedSampleReport typedSampleReport(std::span<const Extended> x) {
    TypedSampleReport r;
    const auto count = static_cast<std::int64_t>(x.size());
    const Extended n = static_cast<Extended>(count);
    Extended minimum = x.front(), maximum = x.front(), mean = 0, m2 = 0, i = 0;
    for (const Extended v : x) {
        minimum = std::min(minimum, v);
        maximum = std::max(maximum, v);
        i += 1;
        // The deviation is taken from the mean of the earlier values, so m2 must be updated before
        // mean. For 2, 4, 9 m2 goes 0, 2, 26 and the mean 2, 3, 5.
        const Extended d = v - mean;
        m2 += d * d * (i - 1) / i;
        mean += d / i;
    }
    Extended m3 = 0, m4 = 0;
    // Third and fourth powers need the final mean, hence a second pass.
    for (const Extended v : x) {
        const Extended d = v - mean;
        m3 += d * d * d;
        m4 += d * d * d * d;
    }
    const Extended variance = m2 / (n - 1);
    const Extended sd = std::sqrt(variance);
    const Extended cv = mean == 0 ? 0 : 100 * sd / mean;
    const Extended se = sd / std::sqrt(n);
    // The shape coefficients divide by n, unlike the variance with n - 1. Kurtosis is not reduced
    // by 3, so a normal sample gives about 3.
    const Extended skew = m2 == 0 ? 0 : (m3 / n) / std::pow(m2 / n, 1.5L);
    const Extended kurt = m2 == 0 ? 0 : (m4 / n) / ((m2 / n) * (m2 / n));
    const Extended range = maximum - minimum;

    // Even two distinct values give 0.51, rounded to 1, plus 1, so k - 1 is not zero below. Large
    // counts stop at 100.
    std::int64_t k = sd > 0 ? roundEven(std::exp(std::log(n) / 3) * range / (3.49L * sd)) + 1 : 2;
    if (k > 99)
        k = 100;
    Extended c = range / static_cast<Extended>(k - 1);
    // Only a constant sample has zero width; it gets one class of 0.01 centred on its value.
    if (c == 0) {
        k = 1;
        c = 0.01L;
    }
    FrequencyTable& t = r.table;
    t.width = c;
    t.classes = emptyClasses(minimum - c / 2, c, k);
    for (const Extended v : x)
        for (FrequencyClass& cl : t.classes)
            if (cl.lower <= v && v < cl.upper)
                ++cl.count;
    for (FrequencyClass& cl : t.classes)
        cl.relative = static_cast<Extended>(cl.count) / n;

    Extended median = 0;
    Extended cumulative = 0;
    for (const FrequencyClass& cl : t.classes) {
        // The median lies in the class where the running count passes n / 2: counts 2, 5, 3 put it
        // (5 - 2) / 5 = 0.6 of the way into the second. An empty class cannot satisfy the test, so
        // the division is by a positive count.
        if (cumulative <= n / 2 && n / 2 < cumulative + static_cast<Extended>(cl.count)) {
            median = cl.lower + (n / 2 - cumulative) / static_cast<Extended>(cl.count) * c;
            break;
        }
        cumulative += static_cast<Extended>(cl.count);
    }
    std::size_t a = 0;
    for (std::size_t j = 1; j < t.classes.size(); ++j)
        if (t.classes[j].count > t.classes[a].count)
            a = j;
    t.modeClass = a;
    const auto fo = [&](std::size_t j) { return static_cast<Extended>(t.classes[j].count); };
    // Here a missing neighbour counts as zero, unlike in frequencyTable: counts 6, 2 give d1 = 6
    // and d2 = 4, a mode 0.6 into the first class.
    const Extended d1 = a == 0 ? fo(a) : fo(a) - fo(a - 1);
    const Extended d2 = a + 1 == t.classes.size() ? fo(a) : fo(a) - fo(a + 1);
    t.mode = t.classes[a].lower + c * d1 / (d1 + d2);

    const std::string u79 = Rule(79, '_') + "\r\n";
    const std::string u80 = Rule(80, '_') + "\r\n";
    std::string& out = r.text;
    out += u79 + "                Amostra original \r\n" + u80;
    for (std::size_t j = 0; j < x.size(); ++j) {
        out += " " + Fixed(x[j], 18, 8);
        if (j % 4 == 3 || j + 1 == x.size())
            out += "\r\n";
    }
    out += u80 + "              distribuição de frequências - Critério de Scott(1974)\r\n" + u80 +
           "             LI                  LS    Ponto Médio            FOi           Fri\r\n" + u80;
    for (const FrequencyClass& cl : t.classes)
        out += Fixed(cl.lower, 15, 5) + " |---" + Fixed(cl.upper, 15, 5) + Fixed(cl.midpoint, 15, 5) +
               Fixed(static_cast<Extended>(cl.count), 15, 5) + Fixed(cl.relative, 15, 5) + "\r\n";
    out += u80 + "\r\n\r\n" + u80 + "      Estatísticas descritivas \r\n" + u80;
    const auto stat = [&](const char* label, Extended v) {
        out += std::string(label) + Fixed(v, 18, 6) + "\r\n";
    };
    out += std::string("n:                    ") + Int(count, 18) + "\r\n";
    stat("Média:                ", mean);
    stat("Variância:            ", variance);
    stat("Desvio padrão:        ", sd);
    stat("Coeficiente variaçao: ", cv);
    stat("Erro padrão da média: ", se);
    stat("Coef. de assimetria:  ", skew);
    stat("Coef. de Curtose:     ", kurt);
    stat("Mínimo:               ", minimum);
    stat("Máximo:               ", maximum);
    stat("Amplitude total:      ", range);
    stat("Mediana:              ", median);
    stat("Moda:                 ", t.mode);
    out += u80;
    // Filled by position, so the order must follow the fields of TypedSampleStatistics; two
    // swapped Extended values would still compile.
    r.statistics = {count, mean, variance, sd, cv, se, skew, kurt, minimum, maximum, range, median, t.mode};
    return r;
}

} // namespace kolpex
