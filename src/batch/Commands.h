#pragma once

#include "batch/BatchContext.h"

#include <string>
#include <vector>

namespace kolpex::batch {

using CommandFunction = BatchOutcome (*)(BatchContext&);

struct CommandEntry {
    const char* name; // the value of "analysis"
    CommandFunction run;
};

// Every command kolpex-batch knows, one line per analysis.
const std::vector<CommandEntry>& commands();

} // namespace kolpex::batch
