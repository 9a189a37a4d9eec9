// Time per call of the numerical library's routines, at arguments the analyses use. The
// studentized range quantile is also timed over the whole grid r = 2 ... 100, v = 1 ... 10^6 at the
// tests' probabilities 0.90, 0.95 and 0.99.

#include "numeric/Distributions.h"
#include "numeric/Matrizes.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

using namespace kolpex;

namespace {

// Cycles through a small set of arguments so that no call is a repeat of the previous one.
template <class F> void cycle(benchmark::State& state, const std::vector<Extended>& xs, F f) {
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(f(xs[i]));
        i = i + 1 == xs.size() ? 0 : i + 1;
    }
}

const std::vector<Extended> kStatistics = {0.3L, 0.8L, 1.3L, 2.1L, 3.7L, 5.2L, 9.9L};
const std::vector<Extended> kProbabilities = {0.05L, 0.1L, 0.5L, 0.9L, 0.95L, 0.975L, 0.99L};
const std::vector<Extended> kUpperProbabilities = {0.9L, 0.95L, 0.975L, 0.99L};

void BM_NormalCdf(benchmark::State& s) {
    cycle(s, kStatistics, [](Extended x) { return NormalCdf(x); });
}
void BM_NormalQuantile(benchmark::State& s) {
    cycle(s, kProbabilities, [](Extended p) { return NormalQuantile(p); });
}
void BM_StudentTCdf(benchmark::State& s) {
    cycle(s, kStatistics, [&](Extended t) { return StudentTCdf(static_cast<int>(s.range(0)), t); });
}
void BM_StudentTQuantile(benchmark::State& s) {
    cycle(s, kProbabilities, [&](Extended p) { return StudentTQuantile(static_cast<int>(s.range(0)), p); });
}
void BM_ChiSquareQuantile(benchmark::State& s) {
    cycle(s, kProbabilities, [&](Extended p) { return ChiSquareQuantile(static_cast<int>(s.range(0)), p); });
}
void BM_ChiSquareCdf(benchmark::State& s) {
    cycle(s, kStatistics,
          [&](Extended x) { return ChiSquareCdf(x * s.range(0), static_cast<Extended>(s.range(0))); });
}
void BM_FCdf(benchmark::State& s) {
    cycle(s, kStatistics,
          [&](Extended f) { return FCdf(static_cast<int>(s.range(0)), static_cast<int>(s.range(1)), f); });
}
void BM_FCdfPeizerPratt(benchmark::State& s) {
    cycle(s, kStatistics, [&](Extended f) {
        return FCdfPeizerPratt(static_cast<int>(s.range(0)), static_cast<int>(s.range(1)), f);
    });
}
void BM_FQuantile(benchmark::State& s) {
    cycle(s, kUpperProbabilities, [&](Extended p) {
        return FQuantile(static_cast<int>(s.range(0)), static_cast<int>(s.range(1)), p);
    });
}
void BM_StudentizedRangeQuantile(benchmark::State& s) {
    int fault = 0;
    cycle(s, kUpperProbabilities, [&](Extended p) {
        return StudentizedRangeQuantile(p, static_cast<Extended>(s.range(1)),
                                        static_cast<Extended>(s.range(0)), fault);
    });
}
void BM_StudentizedRangeCdf(benchmark::State& s) {
    int fault = 0;
    cycle(s, kStatistics, [&](Extended q) {
        return StudentizedRangeCdf(q, static_cast<Extended>(s.range(1)), static_cast<Extended>(s.range(0)),
                                   fault);
    });
}

// One iteration is a sweep over the grid; the counter gives the mean time per quantile.
void BM_StudentizedRangeQuantileGrid(benchmark::State& s) {
    const Extended rs[] = {2, 3, 4, 5, 6, 8, 10, 15, 20, 30, 50, 75, 100};
    const Extended vs[] = {1, 2, 3, 5, 7, 8, 10, 15, 20, 30, 60, 120, 1000, 1e4L, 1e5L, 1e6L};
    const Extended ps[] = {0.90L, 0.95L, 0.99L};
    int fault = 0;
    long calls = 0;
    for (auto _ : s) {
        for (Extended p : ps)
            for (Extended r : rs)
                for (Extended v : vs) {
                    benchmark::DoNotOptimize(StudentizedRangeQuantile(p, v, r, fault));
                    ++calls;
                }
    }
    s.counters["per_quantile"] = benchmark::Counter(
        static_cast<double>(calls), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_LogGammaLanczos(benchmark::State& s) {
    int fault = 0;
    cycle(s, kStatistics, [&](Extended x) { return LogGammaLanczos(x * 10, fault); });
}
void BM_IncompleteGammaP(benchmark::State& s) {
    int fault = 0;
    cycle(s, kStatistics, [&](Extended x) {
        return IncompleteGammaP(static_cast<Extended>(s.range(0)), x * s.range(0) / 3, fault);
    });
}
void BM_PoissonCdf(benchmark::State& s) {
    cycle(s, kStatistics, [](Extended y) { return PoissonCdf(std::floor(y * 3), 7.5L); });
}
void BM_IncompleteBeta(benchmark::State& s) {
    int fault = 0;
    cycle(s, kProbabilities, [&](Extended x) { return IncompleteBeta(3.5L, 12, x, fault); });
}
void BM_BinomialCdf(benchmark::State& s) {
    int fault = 0;
    cycle(s, kStatistics, [&](Extended y) { return BinomialCdf(40, 0.3L, std::floor(y * 3), fault); });
}
void BM_GammaQuantile(benchmark::State& s) {
    int fault = 0;
    cycle(s, kProbabilities,
          [&](Extended p) { return GammaQuantile(1, static_cast<Extended>(s.range(0)), p, fault); });
}
void BM_ChiSquareQuantileGamma(benchmark::State& s) {
    int fault = 0;
    cycle(s, kProbabilities,
          [&](Extended p) { return ChiSquareQuantileGamma(p, static_cast<Extended>(s.range(0)), fault); });
}
void BM_NoncentralTCdf(benchmark::State& s) {
    int fault = 0;
    cycle(s, kStatistics, [&](Extended t) { return NoncentralTCdf(1.5L, 12, t, fault); });
}
void BM_NoncentralTQuantile(benchmark::State& s) {
    int fault = 0;
    cycle(s, kProbabilities, [&](Extended p) { return NoncentralTQuantile(1.5L, 12, p, fault); });
}
void BM_NoncentralChiSquareCdf(benchmark::State& s) {
    int fault = 0;
    cycle(s, kStatistics, [&](Extended x) { return NoncentralChiSquareCdf(4, 6, x * 3, fault); });
}
void BM_SortColumn(benchmark::State& s) {
    const int n = static_cast<int>(s.range(0));
    std::mt19937 random(7);
    std::uniform_real_distribution<double> u;
    std::vector<Extended> values(static_cast<std::size_t>(n));
    for (auto& v : values)
        v = u(random);
    Matrizes m(n, 2);
    for (auto _ : s) {
        s.PauseTiming();
        for (int i = 0; i < n; ++i)
            m.item(i, 1) = values[static_cast<std::size_t>(i)];
        s.ResumeTiming();
        SortColumn(m, 1);
    }
}

} // namespace

BENCHMARK(BM_NormalCdf);
BENCHMARK(BM_NormalQuantile);
BENCHMARK(BM_StudentTCdf)->Arg(3)->Arg(12);
BENCHMARK(BM_StudentTQuantile)->Arg(2)->Arg(12);
BENCHMARK(BM_ChiSquareQuantile)->Arg(3)->Arg(30)->Arg(3000);
BENCHMARK(BM_ChiSquareCdf)->Arg(5)->Arg(20);
BENCHMARK(BM_FCdf)->Args({3, 20})->Args({4, 60});
BENCHMARK(BM_FCdfPeizerPratt)->Args({3, 20});
BENCHMARK(BM_FQuantile)->Args({3, 20})->Args({4, 60});
BENCHMARK(BM_StudentizedRangeCdf)->Args({5, 20})->Args({5, 2000000});
BENCHMARK(BM_StudentizedRangeQuantile)->Args({5, 20})->Args({20, 60});
BENCHMARK(BM_StudentizedRangeQuantileGrid)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LogGammaLanczos);
BENCHMARK(BM_IncompleteGammaP)->Arg(3)->Arg(300);
BENCHMARK(BM_PoissonCdf);
BENCHMARK(BM_IncompleteBeta);
BENCHMARK(BM_BinomialCdf);
BENCHMARK(BM_GammaQuantile)->Arg(3)->Arg(300);
BENCHMARK(BM_ChiSquareQuantileGamma)->Arg(5)->Arg(100);
BENCHMARK(BM_NoncentralTCdf);
BENCHMARK(BM_NoncentralTQuantile);
BENCHMARK(BM_NoncentralChiSquareCdf);
BENCHMARK(BM_SortColumn)->Arg(1000)->Arg(100000);

BENCHMARK_MAIN();
