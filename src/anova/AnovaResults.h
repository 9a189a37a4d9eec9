#pragma once

#include "core/Extended.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kolpex {

// The numbers of an analysis of variance and its follow-ups as they were computed, kept beside the
// report for readers that want values rather than text (kolpex-batch --format json). Filled only
// when AnalysisState::record points to one; the report never reads it.

struct AnovaRowResult {
    std::string source; // the model line as typed, "erro 1".. or "erro" for the error lines
    bool error = false;
    std::int32_t df = 0;
    Extended ss = 0;
    Extended ms = 0;
    std::optional<Extended> f;  // not for error lines
    std::optional<Extended> pr; // Pr>Fc
};

struct MeanResult {
    std::string level; // the level's label as the report prints it, uncut
    Extended mean = 0;
    Extended count = 0;              // observations in the mean
    std::vector<std::string> groups; // "a1", "a2"... the groups holding this mean
};

// The critical difference used for means `span` positions apart (every span for Tukey, Bonferroni
// and LSD, which use one).
struct CriticalValue {
    int span = 0;
    Extended value = 0;
};

// One follow-up of a source on its means: a test of means, or the means behind contrasts or a
// regression on the levels (then without groups or critical values).
struct MeansFollowUpResult {
    std::string source; // the model line
    std::string factor; // the column whose levels are compared
    std::string test;   // "tukey", "snk", "bonferroni", "lsd", "scott-knott", "contrastes", "regressao"
    Extended alpha = 0; // as the test used it
    int coding = 0;     // in a breakdown, the number of the level combination; 0 otherwise
    std::vector<std::string> codingLevels; // in a breakdown, the other factors' values
    Extended harmonicReplication = 0;
    std::optional<Extended> standardError;
    std::vector<CriticalValue> criticalValues;
    std::vector<MeanResult> means; // ascending for the tests, level order otherwise
};

struct BreakdownRowResult {
    int coding = 0;
    std::vector<std::string> codingLevels;
    std::int32_t df = 0;
    Extended ss = 0;
    Extended ms = 0;
    Extended f = 0;
    Extended pr = 0;
};

// The table of a breakdown of an interaction: the broken-down factor within each combination of
// the others.
struct BreakdownTableResult {
    std::string source;
    std::string factor;
    std::vector<std::string> within;
    std::vector<BreakdownRowResult> rows;
    std::int32_t errorDf = 0;
    Extended errorSs = 0;
    Extended errorMs = 0;
};

struct AnovaAnalysisResult {
    std::string response;
    int transformation = 0; // the transformation's code, 0 none
    std::string transformationLabel;
    std::vector<AnovaRowResult> rows;
    std::int32_t totalDf = 0;
    Extended totalSs = 0;
    std::vector<Extended> cv; // per error stratum, in percent
    Extended mean = 0;
    Extended observations = 0;
    std::vector<MeansFollowUpResult> followUps;
    std::vector<BreakdownTableResult> breakdowns;
};

struct AnovaResults {
    std::vector<AnovaAnalysisResult> analyses;
};

} // namespace kolpex
