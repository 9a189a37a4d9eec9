#include "batch/Commands.h"

#include "batch/RelatorioCommand.h"

namespace kolpex::batch {

const std::vector<CommandEntry>& commands() {
    static const std::vector<CommandEntry> table = {
        {"relatorio", runRelatorio},
    };
    return table;
}

} // namespace kolpex::batch
