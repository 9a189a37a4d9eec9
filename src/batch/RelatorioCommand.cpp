#include "batch/RelatorioCommand.h"

namespace kolpex::batch {

BatchOutcome runRelatorio(BatchContext& ctx) {
    ctx.report.append(stringField(ctx.file, "text"));
    return BatchOutcome::Ran;
}

} // namespace kolpex::batch
