#pragma once

#include "regression/LinearRegression.h"
#include "regression/ModelSelection.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace kolpex::batch {

// "regressao" for --format json: {"fits": [...]}, one per response; "selecao" gives the same list,
// one per model reported along the selection, under "steps".
// Each fit carries "type1" and "type2" when the report prints those tables.
nlohmann::json regressionFitsJson(const std::vector<RegressionResult>& fits);
// The decision lines of a selection, in report order, under "decisions".
nlohmann::json selectionDecisionsJson(const std::vector<SelectionDecision>& decisions);

} // namespace kolpex::batch
