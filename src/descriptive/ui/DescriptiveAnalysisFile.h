#pragma once
// The analysis files "Salvar análise…" writes for the descriptive statistics, in the form the batch
// command reads, so that a rerun prints the window's report.

#include "descriptive/DescriptiveAnalysis.h"

#include <QJsonObject>

#include <string>
#include <vector>

namespace kolpex {

class DataTable;

// The boxes as typed; the settings keep only what was read from them, and a rerun must read them
// again with the same checks.
struct DescriptiveTypedTexts {
    std::string decimals;
    std::string alpha;
    std::string m0;
    std::string classCount; // the manual class count, when that rule is chosen
};

// "Arquivo pronto": the table by the path it was opened from, the columns by name.
QJsonObject descriptiveAnalysisFile(const DataTable& table, const DescriptiveRequest& request,
                                    const DescriptiveTypedTexts& typed);

// "Digitar os dados": the values as typed.
QJsonObject typedSampleAnalysisFile(const std::vector<std::string>& values);

} // namespace kolpex
