#include "regression/ModelSelection.h"

#include "core/ReportFormat.h"
#include "core/TypedNumber.h"
#include "regression/CrossProducts.h"
#include "regression/LinearRegression.h"
#include "regression/ModelRows.h"
#include "regression/RegressionFit.h"
#include "regression/RegressionReport.h"

#include <algorithm>
#include <optional>

namespace kolpex {

namespace {

constexpr const char* kEnd = "\r\n";

struct TermTest {
    Extended f = 0;
    Extended probability = 1;
};

// The partial F test of term j (1-based) of a fitted model, with the selection's substitutes.
TermTest termTest(const RegressionFit& fit, const ModelSummary& s, int j) {
    TermTest t;
    t.f = partialSumOfSquares(fit, j) / s.mse;
    if (!(t.f > 0))
        t.f = 1e-9L;
    t.probability = termProbability(t.f, fit.e());
    return t;
}

class Selection {
public:
    Selection(const SelectionRequest& request, const ModelTerms& terms, const CrossProducts& cp,
              const std::string& response, std::int64_t used, std::int64_t leftOut, Extended entry,
              Extended stay)
        : request_(request), terms_(terms), cp_(cp), response_(response), used_(used), leftOut_(leftOut),
          entry_(entry), stay_(stay) {}

    std::string run() {
        switch (request_.method) {
        case SelectionMethod::Backward:
            backward();
            break;
        case SelectionMethod::Forward:
            forward(false);
            break;
        case SelectionMethod::Stepwise:
            forward(true);
            break;
        }
        return out_;
    }

    std::vector<std::string> finalModel() const {
        std::vector<std::string> typed;
        for (std::size_t place = 0; place < model_.size(); ++place)
            typed.push_back(typedOf(place));
        return typed;
    }

private:
    void stepReport() {
        const RegressionFit fit(cp_, model_);
        const ModelSummary s = summarize(fit, kSelectionConstants);
        std::vector<std::string> typed;
        for (const int c : model_)
            typed.push_back(terms_.typed[static_cast<std::size_t>(c)]);
        if (request_.record != nullptr) {
            RegressionResult result{response_,   typed,   used_,
                                    leftOut_,    fit.p(), fit.e(),
                                    fit.n() - 1, s,       parameterEstimates(fit, s, kSelectionConstants),
                                    {},          {}};
            result.typeTwo = termSumsOfSquares(fit, s, false);
            request_.record->push_back(std::move(result));
        }
        out_ += responseBlock(response_, typed, used_, leftOut_);
        out_ += analysisOfVarianceBlock(fit, s);
        out_ += partialBlock(fit, s);
        out_ += Rule() + "\r\n\r\n\r\n\r\n";
        out_ += estimatesBlock(fit, s, kSelectionConstants);
        out_ += Rule() + "\r\n\r\n\r\n\r\n";
    }

    // The term to leave: among those whose probability passes the level, the smallest F, scanned
    // in model order against a running minimum that starts at the first term's F (the last of equal
    // F wins). `inclusive` takes P >= level instead of P > level.
    std::optional<std::size_t> termToLeave(bool inclusive) const {
        const RegressionFit fit(cp_, model_);
        const ModelSummary s = summarize(fit, kSelectionConstants);
        std::optional<std::size_t> chosen;
        Extended minimum = termTest(fit, s, 1).f;
        for (std::size_t t = 0; t < model_.size(); ++t) {
            const TermTest test = termTest(fit, s, static_cast<int>(t) + 1);
            const bool passes = inclusive ? test.probability >= stay_ : test.probability > stay_;
            if (passes && test.f <= minimum) {
                chosen = t;
                minimum = test.f;
            }
        }
        return chosen;
    }

    void backward() {
        model_.clear();
        for (int c = 0; c < terms_.size(); ++c)
            model_.push_back(c);
        out_ += std::string("Backward selection procedure - Passo 0") + kEnd + kEnd;
        for (int i = 1; i <= terms_.size(); ++i) {
            stepReport();
            const auto leaving = termToLeave(false);
            if (!leaving)
                return;
            decide(i, SelectionDecision::Action::Leaves, typedOf(*leaving), request_.stayLevel);
            out_ += "Passo " + std::to_string(i) + kEnd + "Variável " + typedOf(*leaving) +
                    " deve sair do modelo a" + kEnd + request_.stayLevel + " de probabilidade" + kEnd +
                    Rule() + kEnd + kEnd;
            model_.erase(model_.begin() + static_cast<std::ptrdiff_t>(*leaving));
            if (model_.empty())
                return;
        }
    }

    void forward(bool stepwise) {
        model_.clear();
        std::vector<bool> marked(static_cast<std::size_t>(terms_.size()), false);
        // Stepwise selection opens with the same heading as forward selection.
        out_ += std::string("Forward selection procedure - Passo 0") + kEnd + kEnd;
        for (int s = 1; s <= terms_.size(); ++s) {
            int best = -1;
            Extended bestF = -1;
            for (int c = 0; c < terms_.size(); ++c) {
                if (marked[static_cast<std::size_t>(c)])
                    continue;
                model_.push_back(c);
                const RegressionFit fit(cp_, model_);
                const TermTest test = termTest(fit, summarize(fit, kSelectionConstants), fit.k());
                model_.pop_back();
                if (test.probability <= entry_ && test.f >= bestF) {
                    best = c;
                    bestF = test.f;
                }
            }
            const std::string step = "Passo " + std::to_string(s - 1) + kEnd;
            if (best < 0) {
                decide(s - 1, SelectionDecision::Action::NoneEnters, "", request_.entryLevel);
                out_ += step + "Nenhuma outra variável alcançou o nível de significância " + kEnd + "(" +
                        request_.entryLevel + ") para entrar no modelo!" + kEnd;
                return;
            }
            decide(s - 1, SelectionDecision::Action::Enters, terms_.typed[static_cast<std::size_t>(best)],
                   request_.entryLevel);
            out_ += step + "Variável " + terms_.typed[static_cast<std::size_t>(best)] +
                    " deve entrar no modelo a " + kEnd + request_.entryLevel + " de significância! " + kEnd +
                    kEnd + kEnd;
            model_.push_back(best);
            marked[static_cast<std::size_t>(best)] = true;
            while (stepwise && !model_.empty()) {
                const auto leaving = termToLeave(true);
                if (!leaving)
                    break;
                decide(s - 1, SelectionDecision::Action::Leaves, typedOf(*leaving), request_.stayLevel);
                out_ += step + "Variável " + typedOf(*leaving) + " deve sair do modelo a " + kEnd +
                        request_.stayLevel + " de significância! " + kEnd + kEnd + kEnd;
                model_.erase(model_.begin() + static_cast<std::ptrdiff_t>(*leaving));
            }
            stepReport();
        }
    }

    void decide(int step, SelectionDecision::Action action, const std::string& term,
                const std::string& level) {
        if (request_.decisions != nullptr)
            request_.decisions->push_back({response_, step, action, term, level});
    }

    const std::string& typedOf(std::size_t place) const {
        return terms_.typed[static_cast<std::size_t>(model_[place])];
    }

    const SelectionRequest& request_;
    const ModelTerms& terms_;
    const CrossProducts& cp_;
    std::string response_;
    std::int64_t used_;
    std::int64_t leftOut_;
    Extended entry_;
    Extended stay_;
    std::vector<int> model_;
    std::string out_;
};

std::optional<Extended> level(const std::string& text, const char* label, Interaction& ui) {
    if (const auto problem = selectionLevelProblem(text, label)) {
        ui.error(*problem);
        return std::nullopt;
    }
    return typedReal(text);
}

} // namespace

std::optional<std::string> selectionLevelProblem(const std::string& text, const std::string& label) {
    const auto value = typedReal(text);
    if (value && *value >= 0 && *value <= 1)
        return std::nullopt;
    return "O " + label + " deve ser um número entre 0 e 1 (\"" + text + "\").";
}

bool runModelSelection(const DataTable& table, const SelectionRequest& request, ReportDocument& report,
                       Interaction& ui, std::vector<std::string>* finalModel) {
    if (finalModel)
        finalModel->clear();
    const bool usesEntry = request.method != SelectionMethod::Backward;
    const bool usesStay = request.method != SelectionMethod::Forward;
    const auto entry = usesEntry ? level(request.entryLevel, kEntryLevelLabel, ui) : Extended{0};
    const auto stay = usesStay ? level(request.stayLevel, kStayLevelLabel, ui) : Extended{0};
    if (!entry || !stay || !modelIsUsable(table, request.terms, ui))
        return false;
    const ModelTerms terms(request.terms, columnNamesOf(table));
    std::vector<int> responses = request.responses;
    std::sort(responses.begin(), responses.end());
    responses.erase(std::unique(responses.begin(), responses.end()), responses.end());
    bool allRan = true;
    for (const int response : responses) {
        if (!responseIsNumeric(table, response, ui)) {
            allRan = false;
            continue;
        }
        const std::string& name = table.column(response).name;
        ModelRows rows(table, terms, response);
        if (rows.used() < 2) {
            ui.error("A variável " + name + " tem " + std::to_string(rows.used()) +
                     " observações completas; são precisas ao menos 2 para a seleção.");
            allRan = false;
            continue;
        }
        CrossProducts cp;
        if (const auto fault = accumulateCrossProducts(rows, cp)) {
            ui.error(rowFaultMessage(*fault, terms, name));
            allRan = false;
            continue;
        }
        Selection selection(request, terms, cp, name, rows.used(), rows.leftOut(), *entry, *stay);
        report.append(selection.run());
        if (finalModel)
            *finalModel = selection.finalModel();
    }
    return allRan;
}

} // namespace kolpex
