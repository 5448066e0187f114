// Like patterns against a slow matcher written straight from the dialect's rules.
//
// Input: pattern bytes, a 0x00 byte, value bytes. Without a 0x00 byte the whole
// input is both the pattern and the value. Every input goes through the real
// matcher (crashes, sanitizers); only valid UTF-8 is compared with the
// reference, since the two need not agree on how broken text is repaired.

#include <unicode/uchar.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/CzechCollator.h"
#include "data/LikePattern.h"

namespace {

using velinor::data::CzechCollator;
using velinor::data::LikePattern;

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
std::optional<std::u32string> decodeUtf8(std::string_view s) {
    std::u32string out;
    size_t i = 0;
    while (i < s.size()) {
        const auto b0 = uint8_t(s[i]);
        int extra;
        char32_t c, min;
        if (b0 < 0x80) {
            out.push_back(b0);
            ++i;
            continue;
        } else if ((b0 & 0xE0) == 0xC0) {
            extra = 1, c = b0 & 0x1F, min = 0x80;
        } else if ((b0 & 0xF0) == 0xE0) {
            extra = 2, c = b0 & 0x0F, min = 0x800;
        } else if ((b0 & 0xF8) == 0xF0) {
            extra = 3, c = b0 & 0x07, min = 0x10000;
        } else {
            return std::nullopt;
        }
        if (i + size_t(extra) >= s.size()) return std::nullopt;
        for (int k = 1; k <= extra; ++k) {
            const auto b = uint8_t(s[i + size_t(k)]);
            if ((b & 0xC0) != 0x80) return std::nullopt;
            c = (c << 6) | (b & 0x3F);
        }
        if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
        out.push_back(c);
        i += size_t(extra) + 1;
    }
    return out;
}

char32_t fold(char32_t c) {
    return char32_t(u_foldCase(UChar32(c), U_FOLD_CASE_DEFAULT));
}

// One step of a pattern. Empty is what "[]" leaves: it takes no character.
struct Step {
    enum Kind { Literal, AnyOne, Digit, Star, Empty, List } kind = Literal;
    char32_t ch = 0;
    bool negated = false;
    std::u32string singles;
    std::vector<std::pair<char32_t, char32_t>> ranges;
};

std::vector<Step> parse(const std::u32string& p) {
    std::vector<Step> steps;
    for (size_t i = 0; i < p.size(); ++i) {
        Step s;
        switch (p[i]) {
            case U'*':
                s.kind = Step::Star;
                break;
            case U'?':
                s.kind = Step::AnyOne;
                break;
            case U'#':
                s.kind = Step::Digit;
                break;
            case U'[': {
                size_t close = i + 1;
                while (close < p.size() && p[close] != U']') ++close;
                if (close == p.size()) {
                    s.ch = U'[';  // no list: the bracket is a character
                    break;
                }
                std::u32string list = p.substr(i + 1, close - i - 1);
                i = close;
                if (!list.empty() && list[0] == U'!') {
                    s.negated = true;
                    list.erase(0, 1);
                }
                if (list.empty() && !s.negated) {
                    s.kind = Step::Empty;
                    break;
                }
                s.kind = Step::List;
                // x-y is a range wherever both ends are there; a "-" with no
                // character after it (last) or none before it (first) is itself.
                for (size_t k = 0; k < list.size();) {
                    if (k + 2 < list.size() && list[k + 1] == U'-') {
                        s.ranges.emplace_back(list[k], list[k + 2]);
                        k += 3;
                    } else {
                        s.singles.push_back(list[k]);
                        k += 1;
                    }
                }
                break;
            }
            default:
                s.ch = p[i];
                break;
        }
        steps.push_back(std::move(s));
    }
    return steps;
}

bool takes(const Step& s, char32_t c) {
    switch (s.kind) {
        case Step::Literal:
            return fold(s.ch) == fold(c);
        case Step::AnyOne:
            return true;
        case Step::Digit:
            return c >= U'0' && c <= U'9';
        case Step::List: {
            const CzechCollator& czech = CzechCollator::instance();
            bool in = false;
            for (char32_t single : s.singles)
                if (fold(single) == fold(c)) in = true;
            for (const auto& [low, high] : s.ranges) {
                if (czech.compare(low, high) > 0) continue;  // runs downwards: nothing
                if (czech.compare(low, fold(c)) <= 0 && czech.compare(fold(c), high) <= 0)
                    in = true;
            }
            return in != s.negated;
        }
        case Step::Star:
        case Step::Empty:
            return false;
    }
    return false;
}

// can[j]: the steps so far match exactly the first j characters of the value.
bool referenceMatch(const std::vector<Step>& steps, const std::u32string& value) {
    const size_t n = value.size();
    std::vector<char> can(n + 1, 0), next(n + 1, 0);
    can[0] = 1;
    for (const Step& s : steps) {
        if (s.kind == Step::Empty) continue;
        if (s.kind == Step::Star) {
            char seen = 0;
            for (size_t j = 0; j <= n; ++j) {
                seen = seen || can[j];
                next[j] = seen;
            }
        } else {
            next[0] = 0;
            for (size_t j = 1; j <= n; ++j) next[j] = can[j - 1] && takes(s, value[j - 1]);
        }
        can.swap(next);
    }
    return can[n];
}

void printEscaped(const char* label, std::string_view s) {
    std::fprintf(stderr, "%s \"", label);
    for (unsigned char c : s) {
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\')
            std::fputc(c, stderr);
        else
            std::fprintf(stderr, "\\x%02X", c);
    }
    std::fprintf(stderr, "\"\n");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t nul = input.find('\0');
    const std::string_view pattern = nul == std::string_view::npos ? input : input.substr(0, nul);
    const std::string_view value = nul == std::string_view::npos ? input : input.substr(nul + 1);

    const bool real = LikePattern(pattern).matches(value);

    const auto p = decodeUtf8(pattern);
    const auto v = decodeUtf8(value);
    if (!p || !v) return 0;
    // The reference is quadratic; long inputs only look for crashes.
    if ((p->size() + 1) * (v->size() + 1) > (1u << 18)) return 0;
    const bool expected = referenceMatch(parse(*p), *v);
    if (real != expected) {
        std::fprintf(stderr, "Like mismatch: LikePattern says %s, reference says %s\n",
                     real ? "match" : "no match", expected ? "match" : "no match");
        printEscaped("pattern", pattern);
        printEscaped("value  ", value);
        __builtin_trap();
    }
    return 0;
}
