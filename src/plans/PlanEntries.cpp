#include "plans/PlanEntries.h"

#include "core/Interaction.h"
#include "core/Text.h"
#include "core/TypedNumber.h"
#include "plans/PlanMessages.h"

#include <set>

namespace kolpex {

std::optional<DesignCounts> checkDesignEntry(const DesignEntry& entry, Interaction& ui) {
    bool ok = true;
    DesignCounts counts;
    const auto r = typedInteger(entry.repetitions);
    if (!r) {
        ui.error(kBadRepetitions);
        ok = false;
    } else if (*r <= 0) {
        ui.error(kRepetitionsNotPositive);
        ok = false;
    }
    const auto a = typedInteger(entry.wholePlotFactors);
    const auto b = typedInteger(entry.subplotFactors);
    if (!a || !b) {
        ui.error(kBadFactorCounts);
        ok = false;
    } else {
        const std::int64_t total = std::int64_t(*a) + *b;
        if (total <= 0 || total > 7) {
            ui.error(kFactorTotalOutOfRange);
            ok = false;
        }
        if (*a <= 0) {
            ui.error(kNoWholePlotFactor);
            ok = false;
        }
    }
    const auto first = typedInteger(entry.firstPlot);
    if (!first || !ok)
        return std::nullopt;
    counts.repetitions = *r;
    counts.wholePlotFactors = *a;
    counts.subplotFactors = *b;
    counts.firstPlot = *first < 0 ? 1 : *first;
    return counts;
}

std::string factorLabel(int j, int wholePlotFactors) {
    return j <= wholePlotFactors ? "Fator " + std::to_string(j) + " da parcela"
                                 : "Fator " + std::to_string(j - wholePlotFactors) + " da subparcela";
}

std::string refusedFactorMessage(int j, int wholePlotFactors, const std::string& name,
                                 const std::string& levels) {
    return factorLabel(j, wholePlotFactors) + ": o fator precisa de um nome e de " +
           "um número de níveis inteiro maior ou igual a 2 (nome \"" + name + "\", níveis \"" + levels +
           "\")";
}

std::optional<std::int32_t> acceptedLevels(const std::string& name, const std::string& levels) {
    const auto n = typedInteger(levels);
    if (name.empty() || !n || *n < 2)
        return std::nullopt;
    return *n;
}

std::string upperCaseName(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    std::size_t i = 0;
    while (i < name.size()) {
        const std::size_t start = i;
        const auto cp = nextCodePoint(name, i);
        if (!cp) {
            out.append(name.substr(start, i - start));
            continue;
        }
        char32_t c = *cp;
        if (c >= U'a' && c <= U'z')
            c -= 32;
        else if (c >= 0xE0 && c <= 0xFE && c != 0xF7) // à .. þ except ÷
            c -= 32;
        else if (c == 0xFF) // ÿ, whose capital lies outside Latin-1
            c = 0x178;
        appendUtf8(out, c);
    }
    return out;
}

bool repeatedNames(const std::vector<PlanFactor>& factors) {
    std::set<std::string> seen;
    for (const PlanFactor& f : factors)
        if (!seen.insert(f.name).second)
            return true;
    return false;
}

bool checkPlanSize(std::int64_t plots, Interaction& ui) {
    if (plots >= 0)
        return true;
    ui.error(kPlanTooLarge);
    return false;
}

std::optional<LatticeRequest> checkLatticeEntry(const LatticeEntry& entry, Interaction& ui) {
    bool ok = true;
    const auto error = [&](const char* text) {
        ui.error(text);
        ok = false;
    };
    const auto r = typedInteger(entry.repetitions);
    if (!r)
        error(kBadRepetitions);
    else if (*r <= 0)
        error(kRepetitionsNotPositive);
    const auto s = typedInteger(entry.blocks);
    const auto k = typedInteger(entry.blockSize);
    if (!s || !k) {
        error(kBadBlocksOrSize);
    } else {
        if (*k != *s)
            ui.warning(kNotSquareLattice);
        if (*k <= 1)
            error(kBlockSizeTooSmall);
        if (*s <= 1)
            error(kBlocksTooFew);
        if (*k > 1 && *s > 1 && *k > *s)
            error(kBlocksLargerThanTheirCount);
        if (r && std::int64_t(*r) > std::int64_t(*k) + 1)
            ui.warning(kArrangementsRepeated);
    }
    const auto first = typedInteger(entry.firstPlot);
    if (!first || !ok)
        return std::nullopt;
    LatticeRequest request{*r, *s, *k, *first < 0 ? 1 : *first};
    if (!checkPlanSize(request.plots(), ui))
        return std::nullopt;
    return request;
}

} // namespace kolpex
