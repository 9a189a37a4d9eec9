#include "plans/batch/PlanoJson.h"

namespace kolpex::batch {

nlohmann::json planResultsJson(const PlanTable& plan, const std::string& output) {
    nlohmann::json rows = nlohmann::json::array();
    const std::size_t coded = plan.codedColumns();
    for (std::int64_t r = 0; r < plan.rows; ++r) {
        nlohmann::json row = nlohmann::json::array({plan.plotNumber(r)});
        const std::int32_t* codes = plan.row(r);
        for (std::size_t c = 0; c < coded; ++c)
            row.push_back(codes[c]);
        rows.push_back(std::move(row));
    }
    return {{"output", output}, {"columns", plan.columns}, {"rows", rows}};
}

} // namespace kolpex::batch
