#pragma once

#include "data/DataTable.h"
#include "estimation/DifferenceOfMeans.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kolpex {

// The two levels of a classification column. Level 1 is the first non-null value; level 2 the
// first later non-null value that differs from it. Whether level 2 was seen is a flag of its own:
// no value of the column (a number such as -999999 included) stands for "not seen yet".
struct TwoLevelClassification {
    bool level1Seen = false;
    bool level2Seen = false;
    bool moreThanTwoLevels = false;
    std::string label1; // numbers in the shortest general form, texts as stored
    std::string label2;
    std::vector<std::int8_t> population; // per row: 1, 2, or 0 for a null classification
};

TwoLevelClassification classifyTwoLevels(const DataTable& table, int column);

// Summary values of a numeric response split by the classification; rows whose response or
// classification is null are left out. A population of one value has variance 0.
TwoSamples splitSamples(const DataTable& table, int response, const TwoLevelClassification& c);

} // namespace kolpex
