#include "batch/RelatorioCommand.h"

namespace kolpex::batch {

BatchOutcome runRelatorio(BatchContext& ctx) {
    allowOnlyFields(ctx.file, {"text"});
    const std::string text = stringField(ctx.file, "text");
    ctx.report.append(text);
    if (ctx.results != nullptr)
        *ctx.results = {{"text", text}};
    return BatchOutcome::Ran;
}

} // namespace kolpex::batch
