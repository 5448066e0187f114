#include "LikeRegex.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

#include "CzechCollator.h"

namespace velinor::data {

namespace {

constexpr char32_t kLastCodePoint = 0x10FFFF;

char32_t fold(char32_t c) {
    return char32_t(u_foldCase(UChar32(c), U_FOLD_CASE_DEFAULT));
}

bool usable(char32_t c) {
    // Surrogates never stand alone in a text, and NUL cannot be stored.
    return c != 0 && (c < 0xD800 || c > 0xDFFF);
}

// Every character, by what it folds to: the characters a folded pattern
// character stands for. Built once, over all of Unicode.
const std::map<char32_t, std::vector<char32_t>>& unfoldings() {
    static const auto table = [] {
        std::map<char32_t, std::vector<char32_t>> out;
        for (char32_t c = 1; c <= kLastCodePoint; ++c) {
            if (!usable(c)) continue;
            const char32_t f = fold(c);
            if (f != c) out[f].push_back(c);
        }
        return out;
    }();
    return table;
}

// The characters whose folding is `folded`.
void addUnfolded(char32_t folded, std::vector<char32_t>& out) {
    if (fold(folded) == folded) out.push_back(folded);
    const auto& table = unfoldings();
    if (const auto it = table.find(folded); it != table.end())
        out.insert(out.end(), it->second.begin(), it->second.end());
}

// The characters whose folding falls in [low, high] in Czech order; none
// when the range is reversed. Worked out over every assigned character once
// per range and kept.
const std::vector<char32_t>& rangeMembers(char32_t low, char32_t high) {
    static std::mutex mutex;
    static std::map<std::pair<char32_t, char32_t>, std::vector<char32_t>> cache;
    const std::lock_guard lock(mutex);
    auto [it, added] = cache.try_emplace({low, high});
    if (!added) return it->second;
    const CzechCollator& collator = CzechCollator::instance();
    if (collator.compare(low, high) > 0) return it->second;
    for (char32_t c = 1; c <= kLastCodePoint; ++c) {
        if (!usable(c) || !u_isdefined(UChar32(c))) continue;
        const char32_t f = fold(c);
        if (collator.compare(low, f) <= 0 && collator.compare(f, high) <= 0)
            it->second.push_back(c);
    }
    return it->second;
}

void appendEscaped(QString& out, char32_t c) {
    if ((c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9')) {
        out += QChar(char16_t(c));
        return;
    }
    if (c <= 0xFFFF)
        out += QStringLiteral("\\u%1").arg(uint(c), 4, 16, QLatin1Char('0'));
    else
        out += QStringLiteral("\\U%1").arg(uint(c), 8, 16, QLatin1Char('0'));
}

// A bracket expression of these characters, runs written as ranges of code points.
QString bracket(std::vector<char32_t> members, bool negated) {
    std::sort(members.begin(), members.end());
    members.erase(std::unique(members.begin(), members.end()), members.end());
    if (members.empty()) {
        // Nothing, or anything: NUL never occurs in a stored text.
        return negated ? QStringLiteral(".") : QStringLiteral("[^\\u0001-\\U0010ffff]");
    }
    if (!negated && members.size() == 1) {
        QString one;
        appendEscaped(one, members.front());
        return one;
    }
    QString out = negated ? QStringLiteral("[^") : QStringLiteral("[");
    for (size_t k = 0; k < members.size();) {
        size_t end = k;
        while (end + 1 < members.size() && members[end + 1] == members[end] + 1) ++end;
        appendEscaped(out, members[k]);
        if (end > k) {
            out += u'-';
            appendEscaped(out, members[end]);
        }
        k = end + 1;
    }
    return out + u']';
}

}  // namespace

QString likeRegex(const QString& pattern) {
    const std::u32string p = pattern.toStdU32String();
    QString out = QStringLiteral("^");
    bool lastStar = false;
    for (size_t i = 0; i < p.size(); ++i) {
        const char32_t c = p[i];
        if (c == U'*') {
            if (!lastStar) out += QStringLiteral(".*");
            lastStar = true;
            continue;
        }
        lastStar = false;
        if (c == U'?') {
            out += u'.';
        } else if (c == U'#') {
            out += QStringLiteral("[0-9]");
        } else if (c == U'[' && p.find(U']', i + 1) != std::u32string::npos) {
            const size_t close = p.find(U']', i + 1);
            size_t j = i + 1;
            const bool negated = j < close && p[j] == U'!';
            if (negated) ++j;
            i = close;
            // "[]" matches the empty string: it consumes nothing.
            if (j == close && !negated) continue;
            std::vector<char32_t> members;
            while (j < close) {
                if (j + 2 < close && p[j + 1] == U'-') {
                    const auto& range = rangeMembers(p[j], p[j + 2]);
                    members.insert(members.end(), range.begin(), range.end());
                    j += 3;
                } else {
                    addUnfolded(fold(p[j]), members);
                    ++j;
                }
            }
            out += bracket(std::move(members), negated);
        } else {
            std::vector<char32_t> members;
            addUnfolded(fold(c), members);
            out += bracket(std::move(members), false);
        }
    }
    return out + u'$';
}

}  // namespace velinor::data
