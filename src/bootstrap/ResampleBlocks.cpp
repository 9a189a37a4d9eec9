#include "bootstrap/ResampleBlocks.h"

#include "core/Parallelism.h"

#include <algorithm>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace kolpex {

unsigned resampleWorkers(std::int64_t resamples, const RunControl& control) {
    const unsigned wanted = control.threads > 0 ? control.threads : workerThreads();
    const std::int64_t blocks = (resamples + kResampleBlock - 1) / kResampleBlock;
    return static_cast<unsigned>(std::max<std::int64_t>(1, std::min<std::int64_t>(wanted, blocks)));
}

namespace {

// Runs loop(0) here and loop(1) .. loop(workers - 1) on their own threads; the first exception a
// loop lets out is rethrown once every thread has ended, and `stopped` tells the others to stop.
template <class Loop> void runOnWorkers(unsigned workers, std::atomic<bool>& stopped, const Loop& loop) {
    std::exception_ptr failure;
    std::mutex failureLock;
    auto guarded = [&](unsigned worker) {
        try {
            loop(worker);
        } catch (...) {
            const std::lock_guard<std::mutex> lock(failureLock);
            if (!failure)
                failure = std::current_exception();
            stopped.store(true);
        }
    };
    std::vector<std::thread> threads;
    threads.reserve(workers - 1);
    for (unsigned w = 1; w < workers; ++w)
        threads.emplace_back(guarded, w);
    guarded(0);
    for (auto& t : threads)
        t.join();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace

// Plain std::thread: the computation layer is Qt-free, the blocks are uniform and few, and an
// atomic counter is all the scheduling they need, so a task library would add a dependency for
// nothing.
bool forEachResampleBlock(std::int64_t resamples, std::uint64_t runSeed, const RunControl& control,
                          const BlockWork& work) {
    const std::int64_t blocks = (resamples + kResampleBlock - 1) / kResampleBlock;
    std::atomic<std::int64_t> nextBlock{0};
    std::atomic<bool> stopped{false};
    runOnWorkers(resampleWorkers(resamples, control), stopped, [&](unsigned worker) {
        for (;;) {
            if (stopped.load(std::memory_order_relaxed))
                return;
            if (control.cancel && control.cancel->load(std::memory_order_relaxed)) {
                stopped.store(true);
                return;
            }
            const std::int64_t block = nextBlock.fetch_add(1);
            if (block >= blocks)
                return;
            const std::int64_t first = block * kResampleBlock;
            const std::int64_t count = std::min(kResampleBlock, resamples - first);
            BlockRandom random(runSeed, static_cast<std::uint64_t>(block));
            work(worker, first, count, random);
            if (control.progress)
                control.progress->fetch_add(count, std::memory_order_relaxed);
        }
    });
    return !(control.cancel && control.cancel->load());
}

void forEachTask(std::size_t count, const RunControl& control, const std::function<void(std::size_t)>& task) {
    const unsigned wanted = control.threads > 0 ? control.threads : workerThreads();
    const auto workers =
        static_cast<unsigned>(std::max<std::size_t>(1, std::min<std::size_t>(wanted, count)));
    std::atomic<std::size_t> next{0};
    std::atomic<bool> stopped{false};
    runOnWorkers(workers, stopped, [&](unsigned) {
        for (std::size_t k = next.fetch_add(1); k < count && !stopped.load(std::memory_order_relaxed);
             k = next.fetch_add(1))
            task(k);
    });
}

} // namespace kolpex
