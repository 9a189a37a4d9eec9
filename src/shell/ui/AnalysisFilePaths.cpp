#include "shell/ui/AnalysisFilePaths.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <filesystem>
#include <iterator>

namespace kolpex {

namespace fs = std::filesystem;

namespace {

bool isPathField(const QString& key) {
    return std::any_of(std::begin(kAnalysisPathFields), std::end(kAnalysisPathFields),
                       [&key](const char* name) { return key == QLatin1String(name); });
}

// The path relative to `folder` when it lies there or below; otherwise none.
std::optional<QString> relativeTo(const QString& path, const fs::path& folder) {
    const fs::path p = fs::path(path.toStdString()).lexically_normal();
    if (!p.is_absolute())
        return std::nullopt;
    const fs::path relative = p.lexically_relative(folder);
    if (relative.empty() || *relative.begin() == "..")
        return std::nullopt;
    return QString::fromStdString(relative.generic_string());
}

QJsonValue rewritten(const QJsonValue& value, const QString& key, const fs::path& folder, bool& changed);

QJsonObject rewrittenObject(QJsonObject object, const fs::path& folder, bool& changed) {
    for (auto it = object.begin(); it != object.end(); ++it)
        it.value() = rewritten(it.value(), it.key(), folder, changed);
    return object;
}

QJsonValue rewritten(const QJsonValue& value, const QString& key, const fs::path& folder, bool& changed) {
    if (value.isObject())
        return rewrittenObject(value.toObject(), folder, changed);
    if (value.isArray()) {
        QJsonArray array = value.toArray();
        for (auto&& item : array)
            item = rewritten(item, key, folder, changed);
        return array;
    }
    if (value.isString() && isPathField(key))
        if (const auto relative = relativeTo(value.toString(), folder)) {
            changed = true;
            return *relative;
        }
    return value;
}

} // namespace

std::string withPathsRelativeTo(const std::string& analysisFile, const std::string& savedAs) {
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(analysisFile));
    if (!document.isObject())
        return analysisFile;
    std::error_code ec;
    const fs::path folder = fs::absolute(savedAs, ec).lexically_normal().parent_path();
    if (ec)
        return analysisFile;
    bool changed = false;
    const QJsonObject object = rewrittenObject(document.object(), folder, changed);
    if (!changed)
        return analysisFile;
    return QJsonDocument(object).toJson(QJsonDocument::Indented).toStdString();
}

} // namespace kolpex
