#include "batch/Commands.h"

#include "batch/RelatorioCommand.h"
#include "calculators/ProbabilidadeBatch.h"
#include "estimation/EstimacaoBatch.h"
#include "estimation/HipotesesBatch.h"

namespace kolpex::batch {

const std::vector<CommandEntry>& commands() {
    static const std::vector<CommandEntry> table = {
        {"relatorio", runRelatorio},
        {"probabilidade", runProbabilidadeBatch},
        {"estimacao", runEstimacaoBatch},
        {"hipoteses", runHipotesesBatch},
    };
    return table;
}

} // namespace kolpex::batch
