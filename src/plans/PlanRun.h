#pragma once

#include "plans/LatticePlan.h"
#include "plans/RandomizedPlan.h"

#include <string>

namespace kolpex {

class Interaction;
class Random;
class ReportDocument;

// What the plan dialogs do once everything is confirmed and a file is chosen; the windows and the batch
// command share them. The table is written at `path` (replacing a file only once it is complete) and
// the field sheet, naming the file `shownName`, is appended to `sheet`. Raises DataTableError when the
// table cannot be written; nothing is appended then. Each returns the plan it wrote.

PlanTable makeRandomizedPlan(const RandomizedPlanRequest& request, const std::string& path,
                             const std::string& shownName, Random& random, ReportDocument& sheet);

// The construction's warnings are shown through `ui` as it meets them.
PlanTable makeLatticePlan(const LatticeRequest& request, const std::string& path,
                          const std::string& shownName, Random& random, Interaction& ui,
                          ReportDocument& sheet);

} // namespace kolpex
