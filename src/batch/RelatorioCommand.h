#pragma once

#include "batch/BatchContext.h"

namespace kolpex::batch {

// {"analysis": "relatorio", "text": "..."}: appends the text to the report as it stands. Lets a
// script put a heading before other analyses and checks the runner's output end to end.
BatchOutcome runRelatorio(BatchContext& ctx);

} // namespace kolpex::batch
