#pragma once
// The names an analysis file gives the regression's option boxes and the selection methods: read
// by the batch runner, written by "Salvar análise…", so that a saved analysis always reads back.

#include "regression/LinearRegression.h"
#include "regression/ModelSelection.h"

namespace kolpex {

struct RegressionOptionName {
    const char* name;
    bool RegressionOptions::*box;
};

inline constexpr RegressionOptionName kRegressionOptionNames[] = {
    {"tipo1", &RegressionOptions::sequential},          {"tipo2", &RegressionOptions::partial},
    {"r2parciais", &RegressionOptions::partialR2},      {"xx", &RegressionOptions::crossProducts},
    {"xxinversa", &RegressionOptions::inverse},         {"preditos", &RegressionOptions::predicted},
    {"padronizados", &RegressionOptions::standardized},
};

// By SelectionMethod.
inline constexpr const char* kSelectionMethodNames[] = {"backward", "forward", "stepwise"};

} // namespace kolpex
