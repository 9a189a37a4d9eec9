#include "plans/PlanEntries.h"
#include "core/ScriptedInteraction.h"
#include "plans/PlanMessages.h"

#include <gtest/gtest.h>

using namespace kolpex;

namespace {

std::string err(const char* m) {
    return std::string("error: ") + m;
}
std::string warn(const char* m) {
    return ScriptedInteraction::oneLine(std::string("warning: ") + m);
}

TEST(DesignEntry, ChecksInOrderAndShowsEveryFailedOne) {
    const struct {
        DesignEntry entry;
        std::vector<std::string> log;
        bool accepted;
    } cases[] = {
        {{"2", "1", "0", "1"}, {}, true},
        {{"x", "1", "0", "1"}, {err(kBadRepetitions)}, false},
        {{"2.0", "1", "0", "1"}, {err(kBadRepetitions)}, false},
        {{"0", "1", "0", "1"}, {err(kRepetitionsNotPositive)}, false},
        {{"-3", "a", "0", "1"}, {err(kRepetitionsNotPositive), err(kBadFactorCounts)}, false},
        {{"2", "1", "", "1"}, {err(kBadFactorCounts)}, false},
        {{"2", "0", "0", "1"}, {err(kFactorTotalOutOfRange), err(kNoWholePlotFactor)}, false},
        {{"2", "5", "3", "1"}, {err(kFactorTotalOutOfRange)}, false},
        {{"2", "0", "2", "1"}, {err(kNoWholePlotFactor)}, false},
        {{"2", "1", "0", "1,5"}, {}, false},
        {{"x", "1", "0", "y"}, {err(kBadRepetitions)}, false},
    };
    for (const auto& c : cases) {
        ScriptedInteraction ui;
        const auto counts = checkDesignEntry(c.entry, ui);
        EXPECT_EQ(ui.log(), c.log) << c.entry.repetitions << " " << c.entry.wholePlotFactors;
        EXPECT_EQ(counts.has_value(), c.accepted) << c.entry.repetitions;
    }
}

TEST(DesignEntry, ANegativeFirstPlotBecomesOneAndZeroStays) {
    ScriptedInteraction ui;
    EXPECT_EQ(checkDesignEntry({"2", "1", "0", "-5"}, ui)->firstPlot, 1);
    EXPECT_EQ(checkDesignEntry({"2", "1", "0", "0"}, ui)->firstPlot, 0);
    EXPECT_EQ(checkDesignEntry({"2", "2", "1", "101"}, ui)->firstPlot, 101);
}

TEST(FactorEntry, LabelsLevelsAndNames) {
    EXPECT_EQ(factorLabel(1, 2), "Fator 1 da parcela");
    EXPECT_EQ(factorLabel(2, 2), "Fator 2 da parcela");
    EXPECT_EQ(factorLabel(3, 2), "Fator 1 da subparcela");
    EXPECT_EQ(acceptedLevels("Dose", "3"), 3);
    EXPECT_EQ(acceptedLevels("Dose", "1"), std::nullopt);
    EXPECT_EQ(acceptedLevels("Dose", "2.5"), std::nullopt);
    EXPECT_EQ(acceptedLevels("", "3"), std::nullopt);
    EXPECT_EQ(upperCaseName("dose"), "DOSE");
    EXPECT_EQ(upperCaseName("Adubação nº2"), "ADUBAÇÃO Nº2");
    EXPECT_EQ(upperCaseName("öäü÷ÿ"), "ÖÄÜ÷Ÿ");
    EXPECT_TRUE(repeatedNames({{upperCaseName("dose"), 2}, {upperCaseName("DOSE"), 3}}));
    EXPECT_FALSE(repeatedNames({{"DOSE", 2}, {"DOSES", 3}}));
}

TEST(LatticeEntry, ErrorsAndWarningsInOrder) {
    const struct {
        LatticeEntry entry;
        std::vector<std::string> log;
        bool accepted;
    } cases[] = {
        {{"2", "3", "3", "1"}, {}, true},
        {{"x", "3", "3", "1"}, {err(kBadRepetitions)}, false},
        {{"0", "3", "3", "1"}, {err(kRepetitionsNotPositive)}, false},
        {{"2", "", "3", "1"}, {err(kBadBlocksOrSize)}, false},
        {{"2", "4", "3", "1"}, {warn(kNotSquareLattice)}, true},
        {{"2", "3", "1", "1"}, {warn(kNotSquareLattice), err(kBlockSizeTooSmall)}, false},
        {{"2", "1", "1", "1"}, {err(kBlockSizeTooSmall), err(kBlocksTooFew)}, false},
        {{"7", "5", "5", "1"}, {warn(kArrangementsRepeated)}, true},
        {{"6", "5", "5", "1"}, {}, true},
        {{"0", "5", "5", "1"}, {err(kRepetitionsNotPositive)}, false},
        {{"5", "4", "3", "1"}, {warn(kNotSquareLattice), warn(kArrangementsRepeated)}, true},
        {{"2", "3", "3", "a"}, {}, false},
        {{"2", "3000", "3000", "1"}, {err(kPlanTooLarge)}, false},
        {{"4", "3", "4", "1"}, {warn(kNotSquareLattice), err(kBlocksLargerThanTheirCount)}, false},
        {{"2", "2", "9", "1"}, {warn(kNotSquareLattice), err(kBlocksLargerThanTheirCount)}, false},
    };
    for (const auto& c : cases) {
        ScriptedInteraction ui;
        const auto request = checkLatticeEntry(c.entry, ui);
        EXPECT_EQ(ui.log(), c.log) << c.entry.repetitions << " " << c.entry.blocks << " "
                                   << c.entry.blockSize;
        EXPECT_EQ(request.has_value(), c.accepted) << c.entry.repetitions << " " << c.entry.blocks;
    }
    ScriptedInteraction ui;
    const auto request = checkLatticeEntry({"3", "4", "3", "-2"}, ui);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->repetitions, 3);
    EXPECT_EQ(request->blocks, 4);
    EXPECT_EQ(request->blockSize, 3);
    EXPECT_EQ(request->firstPlot, 1);
}

} // namespace
