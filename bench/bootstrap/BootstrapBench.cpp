// Wall-clock time of each bootstrap procedure on t = 20 treatments of 10 values (N = 200) with
// B = 10 000 resamples, on 1 and on 2 threads: runs alternate between the two thread counts, so a
// change in the machine's load touches both alike, and the medians are printed with the median of
// the run-by-run speed-ups. compare_r.sh runs the same resampling written in vectorised R beside it.
//
//   bootstrap_bench [B] [runs] [procedure]     (runs: 7; procedure: every one, or its name below)

#include "bootstrap/BootstrapProcedures.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

using namespace kolpex;

namespace {

OneWayData benchData() {
    OneWayData d;
    std::mt19937_64 source(12345);
    std::normal_distribution<double> normal(50.0, 5.0);
    d.offset.push_back(0);
    for (int i = 0; i < 20; ++i) {
        d.names.push_back(std::to_string(i + 1));
        d.size.push_back(10);
        d.offset.push_back(d.offset.back() + 10);
        for (int j = 0; j < 10; ++j)
            d.values.push_back(normal(source) + i * 0.5);
    }
    return d;
}

double seconds(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv) {
    const std::int64_t b = argc > 1 ? std::atoll(argv[1]) : 10000;
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
    const std::string only = argc > 3 ? argv[3] : "";
    const OneWayData data = benchData();
    const struct {
        const char* name;
        std::function<void(const RunControl&)> run;
    } procedures[] = {
        {"tukey/snk", [&](const RunControl& c) { pairwiseComparisons(data, b, 0.05L, 1, c); }},
        {"controle", [&](const RunControl& c) { controlComparisons(data, 0, b, 0.05L, 1, c); }},
        {"agrupamento", [&](const RunControl& c) { bootstrapClustering(data, b, 0.05L, 1, c); }},
    };
    std::printf("t = 20, N = 200, B = %lld, medians of %d alternated runs\n", static_cast<long long>(b),
                runs);
    for (const auto& p : procedures) {
        if (!only.empty() && only != p.name)
            continue;
        RunControl one, two;
        one.threads = 1;
        two.threads = 2;
        p.run(one); // warm-up: the first run pays for the pages of the workspace
        std::vector<double> t1, t2, ratio;
        for (int run = 0; run < runs; ++run) {
            t1.push_back(seconds([&] { p.run(one); }));
            t2.push_back(seconds([&] { p.run(two); }));
            ratio.push_back(t1.back() / t2.back());
        }
        // On a loaded machine the fastest runs are the ones least disturbed: their ratio is printed too.
        const double best1 = *std::min_element(t1.begin(), t1.end());
        const double best2 = *std::min_element(t2.begin(), t2.end());
        std::printf("kolpex %-12s 1 thread: %.3f s   2 threads: %.3f s   speed-up %.2f (runs %.2f to %.2f; "
                    "fastest runs %.3f / %.3f s = %.2f)\n",
                    p.name, median(t1), median(t2), median(ratio),
                    *std::min_element(ratio.begin(), ratio.end()),
                    *std::max_element(ratio.begin(), ratio.end()), best1, best2, best1 / best2);
    }
}
