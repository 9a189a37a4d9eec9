#include "data/batch/DataJson.h"

namespace kolpex::batch {

nlohmann::json tableWrittenJson(const std::string& output, const std::string& format,
                                const std::vector<ColumnDef>& columns, std::int64_t rows,
                                const std::vector<std::string>& warnings) {
    nlohmann::json list = nlohmann::json::array();
    for (const ColumnDef& c : columns)
        list.push_back({{"name", c.name}, {"type", c.type == ColumnType::Text ? "texto" : "numerica"}});
    return {
        {"output", output}, {"format", format}, {"columns", list}, {"rows", rows}, {"warnings", warnings}};
}

} // namespace kolpex::batch
