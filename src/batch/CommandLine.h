#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace kolpex::batch {

// kolpex-batch with its arguments (the program name left out): "--help" and "--version" print on
// `out` and give 0; no analysis file, an unknown option or a "--seed" that is not a whole number
// from 0 to 2^64 - 1, or a "--format" other than text or json, prints on `err` and gives 2;
// otherwise the analysis file runs. Returns the exit status.
int runCommandLine(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

} // namespace kolpex::batch
