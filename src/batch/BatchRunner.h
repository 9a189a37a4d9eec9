#pragma once

#include "batch/JsonOutput.h"

#include <filesystem>
#include <iosfwd>
#include <optional>
#include <string>

namespace kolpex::batch {

// Runs one analysis file. The report text goes to `out` exactly as the report window would hold it;
// each message box becomes one line on `err`. Returns the process exit status: 0 the analysis ran,
// 1 the input was refused, 2 the file could not be read or a field is invalid. With
// OutputFormat::Json `out` receives the results as JSON instead (an analysis without JSON results
// is refused with status 2 before it runs). `source` names the file in a syntax error's message.
int runAnalysisText(const std::string& jsonText, const std::filesystem::path& baseDir,
                    std::optional<unsigned long long> seed, std::ostream& out, std::ostream& err,
                    OutputFormat format = OutputFormat::Text, const std::string& source = "");

// Reads the file ("-" is standard input) and runs it.
int runAnalysisFile(const std::string& path, std::optional<unsigned long long> seed, std::ostream& out,
                    std::ostream& err, OutputFormat format = OutputFormat::Text);

} // namespace kolpex::batch
