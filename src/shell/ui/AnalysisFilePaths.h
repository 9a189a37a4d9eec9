#pragma once
// The paths of an analysis file saved by "Salvar análise…": the runner reads a relative path against
// the analysis file's folder, so a file saved beside its tables names them relative to itself and
// still runs after the folder is moved, copied to another machine or opened under another name.

#include <string>

namespace kolpex {

// The fields of an analysis file, at any depth, that name files or folders.
inline constexpr const char* kAnalysisPathFields[] = {"table",  "input", "output",           "chart",
                                                      "charts", "plot",  "diagnostics_plots"};

// `analysisFile` (JSON text) as it is to be saved at `savedAs`: each absolute path in a path field
// that lies in the folder of `savedAs` or below it is written relative to that folder, with "/";
// any other path, and a text that is not a JSON object, is left exactly as it is.
std::string withPathsRelativeTo(const std::string& analysisFile, const std::string& savedAs);

} // namespace kolpex
