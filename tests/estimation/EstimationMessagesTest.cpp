// Every refusal of the keyboard estimation and of the hypothesis tests: the exact messages, and
// nothing written after them.

#include "core/ScriptedInteraction.h"
#include "estimation/HypothesisTest.h"
#include "estimation/KeyboardEstimation.h"

#include <gtest/gtest.h>

using namespace kolpex;

TEST(EstimationMessages, KeyboardRefusals) {
    const std::string est = "error: Valor inválido para a estatística amostral";
    const std::string size = "error: Valor inválido para o tamanho da amostra";
    const std::string alpha = "error: Valor inválido para o nível de significância";
    const std::string prop = "error: Valores inválidos de y e/ou n e/ou nível de significância!";
    const std::string diff = "error: Valores inválidos de médias, variâncias, n1, n2...";
    using P = EstimationParameter;
    struct Case {
        P parameter;
        EstimationBoxes boxes;
        std::vector<std::string> log;
    } cases[] = {
        {P::Mean, {"", "1", "1", "4"}, {est, size, alpha}},
        {P::Mean, {"10", "2.5", "0.05", "4"}, {size}},
        {P::Mean, {"10", "25", "0", "4"}, {alpha}},
        {P::Mean, {"10", "25", "0.05", "-1"}, {"error: Valor inválido para a variância amostral"}},
        {P::Mean, {"x", "25", "0.05", "-1"}, {est}}, // the variance is looked at only after the rest passed
        {P::Variance, {"4", "1", "0.05"}, {size}},
        {P::StandardDeviation, {"4", "10", "1"}, {alpha}},
        {P::CoefficientOfVariation, {"1", "10", "0.05"}, {"error: Valor do CV deve estar entre 0 e 1"}},
        {P::CoefficientOfVariation, {"0", "10", "0.05"}, {"error: Valor do CV deve estar entre 0 e 1"}},
        {P::Proportion, {"11", "10", "0.05"}, {prop}},
        {P::Proportion, {"-1", "10", "0.05"}, {prop}},
        {P::Proportion, {"3", "1", "0.05"}, {prop}},
        {P::Proportion, {"3", "10", "1"}, {prop}},
        {P::Proportion, {"3.5", "10", "0.05"}, {prop}},
        {P::DifferenceOfMeans, {"10", "1", "9", "15", "4", "4", "0.05"}, {diff}},
        {P::DifferenceOfMeans, {"10", "12", "9", "15", "0", "4", "0.05"}, {diff}},
        // A negative variance or standard deviation has no interval (its limits would be reversed).
        {P::Variance, {"-4", "10", "0.05"}, {"error: Valor inválido para a variância amostral"}},
        {P::StandardDeviation, {"-2", "10", "0.05"}, {"error: Valor inválido para o desvio padrão amostral"}},
        // The level is named when it is the level that is wrong, not the means.
        {P::DifferenceOfMeans, {"10", "12", "9", "15", "4", "4", "1.5"}, {alpha}},
        {P::DifferenceOfMeans, {"10", "12", "9", "15", "4", "4", "abc"}, {alpha}},
        {P::DifferenceOfMeans, {"", "12", "9", "15", "4", "4", "0.05"}, {diff}},
    };
    for (const auto& c : cases) {
        ScriptedInteraction ui;
        ReportDocument startup;
        EXPECT_FALSE(calculateKeyboardEstimation(c.parameter, c.boxes, ui, startup)) << c.boxes[0];
        EXPECT_EQ(ui.log(), c.log) << c.boxes[0] << " " << c.boxes[1];
        EXPECT_EQ(startup.text(), "");
    }
}

TEST(EstimationMessages, HypothesisRefusals) {
    const std::string mean = "error: Valores inválidos de médias, n, variâncias...";
    const std::string prop = "error: Valores inválidos de y, n...";
    const std::string var = "error: Valores inválidos da variância, n...";
    const std::string diff = "error: Valores inválidos de médias, variâncias, n1, n2...";
    using P = HypothesisParameter;
    struct Case {
        P parameter;
        HypothesisBoxes boxes;
        const char* h0;
        std::string message;
    } cases[] = {
        {P::Mean, {"12", "16", "0.05", "0"}, "10", mean},
        {P::Mean, {"12", "1", "0.05", "16"}, "10", mean},
        {P::Mean, {"12", "16", "0.05", "16"}, "", mean},
        {P::Mean, {"12", "16", "1", "16"}, "10", mean},
        {P::Proportion, {"3", "2", "0.05"}, "0.5", prop},
        {P::Proportion, {"3", "10", "0.05"}, "1.5", prop},
        {P::Proportion, {"3", "10", "0.05"}, "-0.1", prop},
        {P::Proportion, {"-1", "10", "0.05"}, "0.5", prop},
        {P::Variance, {"0", "11", "0.05"}, "1", var},
        {P::Variance, {"2", "11", "0.05"}, "0", var},
        {P::Variance, {"2", "11.5", "0.05"}, "1", var},
        {P::DifferenceOfMeans, {"10", "12", "9", "15", "4", "9", "0.05"}, "x", diff},
        {P::DifferenceOfMeans, {"10", "12", "9", "1", "4", "9", "0.05"}, "0", diff},
        {P::DifferenceOfMeans, {"10", "12", "9", "15", "4", "-9", "0.05"}, "0", diff},
    };
    for (const auto& c : cases) {
        ScriptedInteraction ui;
        ReportDocument startup;
        EXPECT_FALSE(calculateHypothesisTest(c.parameter, c.boxes, c.h0, ui, startup))
            << c.boxes[0] << " " << c.h0;
        EXPECT_EQ(ui.log(), std::vector<std::string>{c.message}) << c.boxes[0] << " " << c.h0;
        EXPECT_EQ(startup.text(), "");
    }
}
