#pragma once

#include "core/ReportDocument.h"
#include "core/ScriptedInteraction.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kolpex::batch {

// A field of the analysis file is missing or invalid; what() names the field. Exit status 2.
class FieldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a batch command receives: the analysis file, the scripted person answering its questions and
// the two report documents a run in the program would write to.
struct BatchContext {
    const nlohmann::json& file;
    ScriptedInteraction& ui;
    ReportDocument& report;        // the current report window
    ReportDocument& startup;       // the start-up report window
    std::filesystem::path baseDir; // relative paths in the file are relative to the file's folder
    // With "--format json", where the command puts its results (an object); null otherwise.
    nlohmann::json* results = nullptr;

    // A path field resolved against the analysis file's folder.
    std::filesystem::path pathField(const nlohmann::json& obj, const std::string& name) const;
};

// Every command checks the fields of each object it reads with this, at every nesting level, so that
// a misspelt field is refused (exit 2, naming it and the fields allowed there) instead of silently
// ignored. `where` is the object's path for the message ("" for the analysis file itself,
// "options.A[0]", "steps[2]"); the top level always allows "analysis" and "answers".
void allowOnlyFields(const nlohmann::json& obj, const std::vector<std::string_view>& known,
                     const std::string& where = "");
// The path of a member for messages: "steps" and 2 give "steps[2]", "options.A[0]" and "alpha" give
// "options.A[0].alpha".
std::string fieldPath(const std::string& where, const std::string& name);
std::string fieldPath(const std::string& where, std::size_t index);

// Readers that raise FieldError naming the field when it is missing or of the wrong kind.
std::string stringField(const nlohmann::json& obj, const std::string& name);
std::optional<std::string> optionalString(const nlohmann::json& obj, const std::string& name);
double numberField(const nlohmann::json& obj, const std::string& name);
std::vector<std::string> stringList(const nlohmann::json& obj, const std::string& name);
// A value given as the text a user would type; a JSON number is accepted and written as text.
std::string typedText(const nlohmann::json& obj, const std::string& name);
// A whole number written with digits only: no sign, blank, fraction or trailing text, so that "-1",
// "1.5" and "12abc" are refused (nullopt) instead of read as some other number.
std::optional<std::uint64_t> wholeNumber(const std::string& text);
// The optional "seed" of an analysis file, read as --seed reads it (a text, or a JSON integer);
// a FieldError naming the field when it is not a seed.
std::optional<std::uint64_t> seedField(const nlohmann::json& file);
// A JSON number as typed text: an integer in full, any other number in the shortest form that reads
// back as the same double, always with "." so that it means the same under every locale.
std::string numberText(const nlohmann::json& number);

// A text from outside the analysis (a file name on the command line, a path read from disk) as a
// message may show it: bytes that are not UTF-8 and control characters become the replacement
// character U+FFFD, so that the error output stays valid UTF-8 with one message per line.
std::string shownText(std::string_view bytes);

// Outcome of a command: the analysis ran, or the input was refused (its message is in the log).
enum class BatchOutcome { Ran, Refused };

} // namespace kolpex::batch
