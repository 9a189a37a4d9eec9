#include "anova/ui/AnalysisFileWriter.h"

#include "anova/AnalysisFileNames.h"
#include "anova/AnalysisState.h"
#include "anova/ContrastCheck.h"
#include "anova/ModelLanguage.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <charconv>

namespace kolpex {

ContrastEntry ContrastRecorder::contrastDialog(const ContrastPrompt& prompt) {
    ContrastEntry entry = inner_.contrastDialog(prompt);
    if (!sessionOpen_)
        sessions_.push_back({prompt, {}});
    sessions_.back().entries.push_back(entry);
    sessionOpen_ = !entry.finish;
    return entry;
}

namespace {

QString text(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// The shortest text that reads back as the same extended value, so the batch run uses the very
// level the dialog stored.
QString numberText(Extended value) {
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, end - buffer);
}

// The lists of a visit that were computed: a list refused (an empty "Finalizar", a window closed on
// a list that is not a contrast) did nothing in the run and must not be repeated by the file.
std::vector<std::vector<std::string>> computedLists(const ContrastSession& session) {
    std::vector<std::vector<std::string>> lists;
    const int levels = static_cast<int>(session.prompt.levels.size());
    for (const ContrastEntry& entry : session.entries) {
        std::vector<std::string> entered = EnteredCoefficients(entry.coefficients, levels);
        if (CheckContrast(entered).ok)
            lists.push_back(std::move(entered));
    }
    return lists;
}

QJsonArray coefficientLists(const ContrastSession& session) {
    QJsonArray lists;
    for (const auto& list : computedLists(session)) {
        QJsonArray coefficients;
        for (const std::string& c : list)
            coefficients.append(text(c));
        lists.append(coefficients);
    }
    return lists;
}

bool sameLists(const ContrastSession& a, const ContrastSession& b) {
    return computedLists(a) == computedLists(b);
}

// The contrast sessions of one model line, grouped by the line's contrast options in slot order.
// The driver visits the options in order, once for a main effect and once per coding (numbered
// from 1) for a breakdown, then again for each further response and transformation; a session at
// coding 0 or 1 therefore starts the next option, cyclically.
std::vector<std::vector<const ContrastSession*>> sessionsByOption(const std::string& line, int options,
                                                                  const std::vector<ContrastSession>& all) {
    std::vector<std::vector<const ContrastSession*>> byOption(static_cast<std::size_t>(options));
    int option = -1;
    for (const ContrastSession& s : all) {
        if (s.prompt.source != line)
            continue;
        if (s.prompt.coding <= 1)
            option = (option + 1) % options;
        if (option >= 0)
            byOption[static_cast<std::size_t>(option)].push_back(&s);
    }
    return byOption;
}

} // namespace

SavedAnalysis anavaAnalysisFile(const AnalysisState& state, const std::vector<ContrastSession>& contrasts) {
    SavedAnalysis saved;
    QJsonObject file;
    file.insert(QStringLiteral("analysis"), QStringLiteral("anava"));
    file.insert(QStringLiteral("table"), text(state.tablePath));

    QJsonArray model;
    QJsonObject options;
    for (int i = 0; i + 1 < state.lineCount(); ++i) { // the residual line is implied
        const ModelLine& line = state.lines[static_cast<std::size_t>(i)];
        model.append(text(line.text));
        if (line.optionCount == 0)
            continue;
        int contrastOptions = 0;
        for (int k = 0; k < line.optionCount; ++k)
            contrastOptions += line.slots[static_cast<std::size_t>(k)].test == TestCode::Contrasts;
        const auto sessions = contrastOptions ? sessionsByOption(line.text, contrastOptions, contrasts)
                                              : std::vector<std::vector<const ContrastSession*>>{};
        const std::vector<std::string> factors = factorList(line.text, line.type);
        QJsonArray slots;
        int contrastOption = 0;
        for (int k = 0; k < line.optionCount; ++k) {
            const OptionSlot& slot = line.slots[static_cast<std::size_t>(k)];
            QJsonObject o;
            o.insert(QStringLiteral("test"),
                     text(kAnalysisFileTestNames[static_cast<std::size_t>(slot.test)]));
            o.insert(QStringLiteral("alpha"), numberText(slot.alpha));
            if (slot.breakdownFactor >= 1 && slot.breakdownFactor <= static_cast<int>(factors.size()))
                o.insert(QStringLiteral("breakdown"),
                         text(factors[static_cast<std::size_t>(slot.breakdownFactor - 1)]));
            if (slot.complexVariance.used) {
                const ComplexVariance& cv = slot.complexVariance;
                o.insert(QStringLiteral("complex_variance"),
                         QJsonObject{{QStringLiteral("qmea"), static_cast<qint64>(cv.qmeaOrder)},
                                     {QStringLiteral("qmeb"), static_cast<qint64>(cv.qmebOrder)},
                                     {QStringLiteral("b"), static_cast<qint64>(cv.b)},
                                     {QStringLiteral("k"), static_cast<qint64>(cv.k)}});
            }
            if (slot.test == TestCode::Regression) {
                QJsonArray terms;
                for (int code : slot.regressionTerms)
                    terms.append(code);
                o.insert(QStringLiteral("terms"), terms);
            }
            if (slot.test == TestCode::Contrasts) {
                const auto& visits = sessions[static_cast<std::size_t>(contrastOption++)];
                if (!visits.empty() && !coefficientLists(*visits.front()).isEmpty()) {
                    o.insert(QStringLiteral("contrasts"), coefficientLists(*visits.front()));
                    for (const ContrastSession* s : visits)
                        saved.contrastsDiffered |= !sameLists(*s, *visits.front());
                }
            }
            slots.append(o);
        }
        options.insert(text(line.text), slots);
    }
    file.insert(QStringLiteral("model"), model);
    if (!options.isEmpty())
        file.insert(QStringLiteral("options"), options);

    QJsonArray responses;
    for (const Response& r : state.responses) {
        QJsonObject response{{QStringLiteral("name"), text(r.name)}};
        QJsonArray transformations;
        for (Transformation t : r.transformations)
            if (t != Transformation::None)
                transformations.append(text(
                    kAnalysisFileTransformationNames[static_cast<std::size_t>(static_cast<int>(t) - 1)]));
        if (!transformations.isEmpty())
            response.insert(QStringLiteral("transformations"), transformations);
        responses.append(response);
    }
    file.insert(QStringLiteral("responses"), responses);
    saved.text = QJsonDocument(file).toJson(QJsonDocument::Indented);
    return saved;
}

} // namespace kolpex
