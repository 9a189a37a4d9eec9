#include "plans/PlanRun.h"

#include "core/Interaction.h"
#include "core/ReportDocument.h"
#include "plans/FieldSheet.h"

namespace kolpex {

PlanTable makeRandomizedPlan(const RandomizedPlanRequest& request, const std::string& path,
                             const std::string& shownName, Random& random, ReportDocument& sheet) {
    PlanTable plan = standardOrderPlan(request);
    randomizePlan(plan, request, random);
    writePlanTable(path, plan);
    sheet.append(randomizedFieldSheet(plan, request.design, shownName));
    return plan;
}

PlanTable makeLatticePlan(const LatticeRequest& request, const std::string& path,
                          const std::string& shownName, Random& random, Interaction& ui,
                          ReportDocument& sheet) {
    LatticePlan plan = buildLattice(request);
    for (const std::string& warning : plan.warnings)
        ui.warning(warning);
    if (plan.table.rows > 0)
        relabelTreatments(plan.table, request.treatments(), random);
    writePlanTable(path, plan.table);
    sheet.append(latticeFieldSheet(plan.table, shownName));
    return plan.table;
}

} // namespace kolpex
