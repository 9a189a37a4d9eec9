#include "batch/Commands.h"

#include "anova/AnavaBatch.h"
#include "batch/RelatorioCommand.h"
#include "calculators/ProbabilidadeBatch.h"
#include "data/DataBatch.h"
#include "estimation/EstimacaoBatch.h"
#include "estimation/HipotesesBatch.h"

namespace kolpex::batch {

const std::vector<CommandEntry>& commands() {
    static const std::vector<CommandEntry> table = {
        {"relatorio", runRelatorio},
        {"anava", runAnavaBatch},
        {"probabilidade", runProbabilidadeBatch},
        {"estimacao", runEstimacaoBatch},
        {"hipoteses", runHipotesesBatch},
        {"importar", runImportarBatch},
        {"exportar", runExportarBatch},
    };
    return table;
}

} // namespace kolpex::batch
