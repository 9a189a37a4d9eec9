#include "estimation/TwoSampleBlocks.h"

#include "core/ReportFormat.h"

namespace kolpex {

std::string sampleStatisticsBlock(const TwoSamples& s) {
    const std::string rule = Rule() + "\r\n";
    std::string b = rule + "Estatísticas amostrais\r\n" + rule;
    b += "Pop.            Média        Variância  Tamanho da amostra\r\n" + rule;
    b += "  1 " + Fixed(s.mean1, 17, 6) + " " + Fixed(s.variance1, 16, 6) + "  " + Int(s.n1, 18) + "\r\n";
    b += "  2 " + Fixed(s.mean2, 17, 6) + " " + Fixed(s.variance2, 16, 6) + "  " + Int(s.n2, 18) + "\r\n";
    b += rule;
    return b;
}

std::string varianceRatioBlock(const VarianceRatioTest& t) {
    const std::string rule = Rule() + "\r\n";
    std::string b = rule + "Teste da hipótese de igualdade das variâncias populacionais (1 e 2)\r\n" + rule;
    b += "Fc=" + Fixed(t.Fc, 16, 3) + " V1=" + Int(t.V1, 12) + " V2=" + Int(t.V2, 12) + "\r\n";
    b += "P(F* >" + Fixed(t.Fc, 16, 3) + ")=" + Fixed(t.P, 12, 4) + "\r\n";
    b += t.unequal ? "Ao nível de 5% de significância as variâncias não podem ser consideradas iguais\r\n"
                   : "Ao nível de 5% de significância as variâncias podem ser consideradas iguais\r\n";
    b += rule;
    return b;
}

} // namespace kolpex
