#pragma once

#include "regression/LinearRegression.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace kolpex::batch {

// "regressao" for --format json: {"fits": [...]}, one per response; "selecao" gives the same list,
// one per model reported along the selection, under "steps".
nlohmann::json regressionFitsJson(const std::vector<RegressionResult>& fits);

} // namespace kolpex::batch
