#include "kernel/batch/KernelJson.h"

#include "batch/JsonOutput.h"

namespace kolpex::batch {

// The estimate on its grid, with the bandwidth it used and the sample it came from.
nlohmann::json kernelResultsJson(const KernelSample& sample, const Matrizes& estimate,
                                 const KernelSettings& settings) {
    nlohmann::json points = nlohmann::json::array();
    for (std::int32_t k = 0; k < estimate.rows(); ++k)
        points.push_back(
            {{"x", jsonNumber(estimate.item(k, 0))}, {"density", jsonNumber(estimate.item(k, 1))}});
    return {{"kernel", static_cast<int>(settings.kernel)},
            {"bandwidth_rule", static_cast<int>(settings.rule)},
            {"h", jsonNumber(settings.userH)},
            {"n", sample.data.rows()},
            {"left_out", sample.leftOut},
            {"points", points}};
}

} // namespace kolpex::batch
