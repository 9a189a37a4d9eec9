#include "descriptive/ui/DescriptiveAnalysisFile.h"

#include "data/DataTable.h"
#include "descriptive/AnalysisFileNames.h"

#include <QJsonArray>

#include <algorithm>
#include <string_view>

namespace kolpex {

namespace {

QString text(const std::string& s) {
    return QString::fromStdString(s);
}

QString text(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

QString columnName(const DataTable& table, int column) {
    return text(table.column(column).name);
}

QJsonObject percentiles(const DescriptiveSettings& o) {
    const auto* step = std::ranges::find_if(
        kPercentileStepNames, [&](const PercentileStepName& s) { return s.steps == o.percentileSteps; });
    QJsonObject p{{QStringLiteral("method"), QString::number(o.percentileMethod)}};
    if (step != std::end(kPercentileStepNames))
        p.insert(QStringLiteral("step"), QString::fromLatin1(step->name));
    return p;
}

QJsonObject meanTest(const DescriptiveSettings& o, const std::string& m0) {
    QJsonArray tests;
    for (const MeanTestName& t : kMeanTestNames)
        if (o.*t.box)
            tests.append(QString::fromLatin1(t.name));
    QJsonObject m{{QStringLiteral("m0"), text(m0)},
                  {QStringLiteral("alternative"),
                   text(kMeanAlternativeNames[static_cast<std::size_t>(o.alternative)])}};
    if (!tests.isEmpty())
        m.insert(QStringLiteral("tests"), tests);
    return m;
}

QJsonObject frequency(const DescriptiveSettings& o, const std::string& classCount) {
    const QString classes = o.classRule == ClassRule::Manual
                                ? text(classCount)
                                : text(kClassRuleNames[static_cast<std::size_t>(o.classRule)]);
    return {{QStringLiteral("classes"), classes},
            {QStringLiteral("table"), o.frequencyTable},
            {QStringLiteral("histogram"), o.histogram},
            {QStringLiteral("normal"), o.normalCurve}};
}

} // namespace

QJsonObject descriptiveAnalysisFile(const DataTable& table, const DescriptiveRequest& request,
                                    const DescriptiveTypedTexts& typed) {
    const DescriptiveSettings& o = request.settings;
    QJsonArray variables;
    for (int c : request.variables)
        variables.append(columnName(table, c));
    QJsonObject file{{QStringLiteral("analysis"), QStringLiteral("descritiva")},
                     {QStringLiteral("table"), text(table.path())},
                     {QStringLiteral("variables"), variables},
                     {QStringLiteral("decimals"), text(typed.decimals)},
                     {QStringLiteral("alpha"), text(typed.alpha)}};
    if (request.byVariable)
        file.insert(QStringLiteral("by"), columnName(table, *request.byVariable));
    if (request.rows)
        file.insert(QStringLiteral("rows"),
                    QJsonObject{{QStringLiteral("first"), QString::number(request.rows->first)},
                                {QStringLiteral("last"), QString::number(request.rows->last)}});
    if (o.percentiles)
        file.insert(QStringLiteral("percentiles"), percentiles(o));
    if (o.normality)
        file.insert(QStringLiteral("normality"), true);
    if (o.meanTests)
        file.insert(QStringLiteral("mean_test"), meanTest(o, typed.m0));
    if (o.frequencyWanted())
        file.insert(QStringLiteral("frequency"), frequency(o, typed.classCount));
    return file;
}

QJsonObject typedSampleAnalysisFile(const std::vector<std::string>& values) {
    QJsonArray typed;
    for (const std::string& v : values)
        typed.append(text(v));
    return {{QStringLiteral("analysis"), QStringLiteral("amostra")}, {QStringLiteral("values"), typed}};
}

} // namespace kolpex
