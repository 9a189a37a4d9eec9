#include "anova/WorkingColumns.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>
#include <unordered_map>

namespace kolpex {

namespace wr = working_record;

namespace {

// Level codes of a column in order of first appearance, numbers and texts apart; finish() turns
// them into ranks in the order of the values.
class LevelCoder {
public:
    std::int32_t numberCode(Extended value) {
        const Key key = keyOf(value);
        if (slots_.empty())
            rehash(64);
        std::size_t i = hash(key) & (slots_.size() - 1);
        while (slots_[i] >= 0) {
            const auto s = static_cast<std::size_t>(slots_[i]);
            if (keys_[s].lo == key.lo && keys_[s].hi == key.hi)
                return slots_[i];
            i = (i + 1) & (slots_.size() - 1);
        }
        const auto code = static_cast<std::int32_t>(keys_.size());
        slots_[i] = code;
        keys_.push_back(key);
        numbers_.push_back(value);
        if (keys_.size() * 2 > slots_.size())
            rehash(slots_.size() * 2);
        return code;
    }

    std::int32_t textCode(std::string_view text) {
        const auto [it, added] = texts_.try_emplace(text, static_cast<std::int32_t>(textOrder_.size()));
        if (added)
            textOrder_.push_back(text);
        return kTextBase + it->second;
    }

    // Maps first-appearance codes to ranks: numbers ascending (a value that is not a number last),
    // then texts in byte order.
    void finish(FactorLevels& levels) const {
        const std::size_t nn = numbers_.size();
        const std::size_t nt = textOrder_.size();
        std::vector<std::int32_t> order(nn);
        for (std::size_t i = 0; i < nn; ++i)
            order[i] = static_cast<std::int32_t>(i);
        std::sort(order.begin(), order.end(), [&](std::int32_t a, std::int32_t b) {
            const Extended x = numbers_[static_cast<std::size_t>(a)];
            const Extended y = numbers_[static_cast<std::size_t>(b)];
            if (std::isnan(x) || std::isnan(y))
                return !std::isnan(x) && std::isnan(y);
            return x < y;
        });
        std::vector<std::int32_t> numberRank(nn);
        for (std::size_t r = 0; r < nn; ++r)
            numberRank[static_cast<std::size_t>(order[r])] = static_cast<std::int32_t>(r);

        std::vector<std::int32_t> torder(nt);
        for (std::size_t i = 0; i < nt; ++i)
            torder[i] = static_cast<std::int32_t>(i);
        std::sort(torder.begin(), torder.end(), [&](std::int32_t a, std::int32_t b) {
            return textOrder_[static_cast<std::size_t>(a)] < textOrder_[static_cast<std::size_t>(b)];
        });
        std::vector<std::int32_t> textRank(nt);
        for (std::size_t r = 0; r < nt; ++r)
            textRank[static_cast<std::size_t>(torder[r])] = static_cast<std::int32_t>(nn + r);

        for (auto& c : levels.code)
            c = c >= kTextBase ? textRank[static_cast<std::size_t>(c - kTextBase)]
                               : numberRank[static_cast<std::size_t>(c)];
        levels.levelCount = static_cast<std::int32_t>(nn + nt);
    }

private:
    static constexpr std::int32_t kTextBase = 1 << 30;

    // The ten bytes of the value with both zeros alike and every NaN alike, so that byte equality
    // is the equality of values the levels need.
    struct Key {
        std::uint64_t lo = 0;
        std::uint64_t hi = 0;
    };
    static Key keyOf(Extended value) {
        if (value == 0)
            value = 0; // -0 and +0 are one level
        if (std::isnan(value))
            value = std::numeric_limits<Extended>::quiet_NaN();
        unsigned char bytes[16] = {};
        std::memcpy(bytes, &value, wr::kValueSize);
        Key k;
        std::memcpy(&k.lo, bytes, 8);
        std::memcpy(&k.hi, bytes + 8, 2);
        return k;
    }
    static std::size_t hash(const Key& k) {
        std::uint64_t h = k.lo * 0x9E3779B97F4A7C15ULL ^ (k.hi + 0x632BE59BD9B4E019ULL);
        h ^= h >> 29;
        h *= 0xBF58476D1CE4E5B9ULL;
        h ^= h >> 32;
        return static_cast<std::size_t>(h);
    }
    void rehash(std::size_t size) {
        slots_.assign(size, -1);
        for (std::size_t s = 0; s < keys_.size(); ++s) {
            std::size_t i = hash(keys_[s]) & (size - 1);
            while (slots_[i] >= 0)
                i = (i + 1) & (size - 1);
            slots_[i] = static_cast<std::int32_t>(s);
        }
    }

    std::vector<std::int32_t> slots_;
    std::vector<Key> keys_;
    std::vector<Extended> numbers_;
    std::unordered_map<std::string_view, std::int32_t> texts_; // views into the mapped file
    std::vector<std::string_view> textOrder_;
};

} // namespace

WorkingColumns readWorkingColumns(const WorkingFile& file, const std::vector<int>& factorColumns,
                                  const std::vector<int>& responseColumns) {
    WorkingColumns out;
    const std::int64_t n = file.recordCount();
    const auto rows = static_cast<std::size_t>(n);

    std::vector<int> factors = factorColumns;
    std::sort(factors.begin(), factors.end());
    factors.erase(std::unique(factors.begin(), factors.end()), factors.end());
    std::vector<int> responses = responseColumns;
    std::sort(responses.begin(), responses.end());
    responses.erase(std::unique(responses.begin(), responses.end()), responses.end());

    std::vector<LevelCoder> coders(factors.size());
    std::vector<std::int32_t*> codeOut;
    for (const int c : factors) {
        auto& f = out.factors[c];
        f.code.resize(rows);
        codeOut.push_back(f.code.data());
    }
    std::vector<Extended*> valueOut;
    std::vector<bool> sawText(responses.size(), false);
    for (const int c : responses) {
        auto& v = out.responses[c];
        v.resize(rows);
        valueOut.push_back(v.data());
    }

    // One pass over the records touches each page of the file once. Every record lies on pages of
    // its own, so the slots a few records ahead are fetched while this one is decoded.
    constexpr std::int64_t kAhead = 16;
    for (std::int64_t r = 1; r <= n; ++r) {
        const auto row = static_cast<std::size_t>(r - 1);
        if (r + kAhead <= n) {
            for (const int c : factors)
                __builtin_prefetch(file.slot(r + kAhead, c));
            for (const int c : responses)
                __builtin_prefetch(file.slot(r + kAhead, c));
        }
        for (std::size_t k = 0; k < factors.size(); ++k) {
            const unsigned char* slot = file.slot(r, factors[k]);
            codeOut[k][row] = wr::isNumeric(slot) ? coders[k].numberCode(wr::readNumeric(slot))
                                                  : coders[k].textCode(wr::readText(slot));
        }
        for (std::size_t k = 0; k < responses.size(); ++k) {
            const unsigned char* slot = file.slot(r, responses[k]);
            if (wr::isNumeric(slot)) {
                valueOut[k][row] = wr::readNumeric(slot);
            } else {
                valueOut[k][row] = 0;
                sawText[k] = true;
            }
        }
    }
    for (std::size_t k = 0; k < factors.size(); ++k)
        coders[k].finish(out.factors[factors[k]]);
    for (std::size_t k = 0; k < responses.size(); ++k)
        out.responseIsText[responses[k]] = sawText[k];
    return out;
}

} // namespace kolpex
