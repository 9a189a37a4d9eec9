#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>

#include <string_view>

namespace kolpex {

// The clicks of one showing of a calculator that reached the report, as its analysis file lists
// them. Each step names every box it read, so that it means the same whatever the boxes held
// before; a refused click wrote nothing to the report and is left out.
class CalculatorSteps {
public:
    void clear() { steps_ = QJsonArray(); }
    void add(const QJsonObject& step) { steps_.append(step); }
    const QJsonArray& list() const { return steps_; }

private:
    QJsonArray steps_;
};

inline QString analysisFileName(std::string_view name) {
    return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

} // namespace kolpex
