#pragma once

#include "bootstrap/BlockRandom.h"

#include <atomic>
#include <cstdint>
#include <functional>

namespace kolpex {

// What a window (or the batch runner) passes to a long bootstrap run.
struct RunControl {
    unsigned threads = 0;                          // 0: workerThreads()
    const std::atomic<bool>* cancel = nullptr;     // set by "Cancelar"
    std::atomic<std::int64_t>* progress = nullptr; // resamples done so far
};

// Resamples are handed out in fixed blocks of this many; the block, not the thread, owns a stream.
inline constexpr std::int64_t kResampleBlock = 128;

// The work of one block: resamples first .. first + count - 1 drawn from `random`, by worker number
// `worker` (0 .. workers - 1), which indexes the caller's per-thread workspace.
using BlockWork =
    std::function<void(unsigned worker, std::int64_t first, std::int64_t count, BlockRandom& random)>;

// The number of workers forEachResampleBlock will use for `resamples` under `control`.
unsigned resampleWorkers(std::int64_t resamples, const RunControl& control);

// Runs every block of `resamples` on resampleWorkers(...) threads, handing blocks out in order as
// threads become free. Returns false when cancelled (the partial results are then meaningless).
bool forEachResampleBlock(std::int64_t resamples, std::uint64_t runSeed, const RunControl& control,
                          const BlockWork& work);

// Runs task(0) .. task(count - 1), spread over as many threads as `control` allows: for the work
// after the resamples whose pieces are independent, so the order they run in changes nothing.
void forEachTask(std::size_t count, const RunControl& control, const std::function<void(std::size_t)>& task);

} // namespace kolpex
