#pragma once

#include "data/DataTable.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace kolpex {

// Builds a TextColumn cell by cell: a text seen before costs one hash lookup and no allocation.
class LevelCoder {
public:
    explicit LevelCoder(TextColumn& column) : column_(column) {}

    void add(std::string_view text) {
        if (text.empty()) {
            column_.codes.push_back(-1);
            return;
        }
        auto it = codes_.find(text);
        if (it == codes_.end()) {
            it = codes_.emplace(std::string(text), static_cast<std::int32_t>(column_.levels.size())).first;
            column_.levels.emplace_back(text);
        }
        column_.codes.push_back(it->second);
    }

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
    };

    TextColumn& column_;
    std::unordered_map<std::string, std::int32_t, Hash, std::equal_to<>> codes_;
};

} // namespace kolpex
