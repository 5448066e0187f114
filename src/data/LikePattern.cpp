/*
 * Compiles a wildcard pattern into a list of elements once, then tests values against it. The
 * constructor decodes the text, folds its literal characters and, where stars stand only at the
 * ends of a run of literals, also settles on a shape and one literal string. Matching folds the
 * value and then does a plain comparison or search for those shapes, or walks the elements with
 * backtracking for the rest. Pattern and value must go through the same folding, or letters
 * differing in case would not meet.
 */
#include "LikePattern.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include "CzechCollator.h"

namespace velinor::data {

namespace {
std::u32string decode(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    int32_t i = 0;
    const int32_t length = int32_t(utf8.size());
    const auto* s = reinterpret_cast<const uint8_t*>(utf8.data());
    while (i < length) {
        UChar32 c;
        U8_NEXT(s, i, length, c);
        // U8_NEXT gives a negative value for ill-formed bytes; the replacement character takes
        // their place and decoding goes on.
        out.push_back(c < 0 ? U'\uFFFD' : char32_t(c));
    }
    return out;
}

// Simple folding turns one code point into exactly one, so ? and # still count the characters of
// the original value.
char32_t foldChar(char32_t c) {
    return char32_t(u_foldCase(UChar32(c), U_FOLD_CASE_DEFAULT));
}
}  // namespace

void LikePattern::fold(std::string_view utf8, std::u32string& out) {
    out.clear();
    int32_t i = 0;
    const int32_t length = int32_t(utf8.size());
    const auto* s = reinterpret_cast<const uint8_t*>(utf8.data());
    while (i < length) {
        const uint8_t byte = s[i];
        if (byte < 0x80) {
            // ASCII fast path: most of the program's texts are mostly ASCII.
            out.push_back(byte >= 'A' && byte <= 'Z' ? char32_t(byte + 32) : char32_t(byte));
            ++i;
            continue;
        }
        UChar32 c;
        U8_NEXT(s, i, length, c);
        out.push_back(c < 0 ? U'\uFFFD' : foldChar(char32_t(c)));
    }
}

LikePattern::LikePattern(std::string_view utf8Pattern) {
    const std::u32string p = decode(utf8Pattern);
    for (size_t i = 0; i < p.size(); ++i) {
        const char32_t c = p[i];
        Element e;
        e.kind = Element::Literal;
        if (c == U'*') {
            // A run of stars becomes one element, so "a**b" compiles like "a*b". The shape
            // analysis below relies on this, as it strips one star from each end.
            if (!elements_.empty() && elements_.back().kind == Element::Star) continue;
            e.kind = Element::Star;
        } else if (c == U'?') {
            e.kind = Element::AnyOne;
        } else if (c == U'#') {
            e.kind = Element::Digit;
        } else if (c == U'[') {
            const size_t close = p.find(U']', i + 1);
            if (close == std::u32string::npos) {
                // An unmatched bracket is an ordinary character.
                e.ch = U'[';
            } else {
                size_t j = i + 1;
                if (j < close && p[j] == U'!') {
                    e.negated = true;
                    ++j;
                }
                // Only the plain "[]" is dropped here. "[!]" goes on as a negated set without
                // members, which accepts any one character.
                if (j == close && !e.negated) {
                    // "[]" matches the empty string: it consumes nothing.
                    i = close;
                    continue;
                }
                e.kind = Element::Set;
                while (j < close) {
                    const char32_t first = p[j];
                    // A hyphen makes a range only with a character after it inside the brackets:
                    // "[a-c]" is a range, while "[a-]" gives the two singles a and -.
                    if (j + 2 < close && p[j + 1] == U'-') {
                        e.ranges.push_back({first, p[j + 2]});
                        j += 3;
                    } else {
                        e.singles.push_back(foldChar(first));
                        ++j;
                    }
                }
                i = close;
            }
        } else {
            e.ch = foldChar(c);
        }
        elements_.push_back(std::move(e));
    }

    bool plain = true;
    for (const Element& e : elements_)
        if (e.kind != Element::Literal && e.kind != Element::Star) plain = false;
    if (!plain) return;
    size_t first = 0, last = elements_.size();
    const bool leadingStar = !elements_.empty() && elements_.front().kind == Element::Star;
    // For a lone "*" the size is 1, so the star counts as leading only and is not stripped twice.
    const bool trailingStar =
        elements_.size() > (leadingStar ? 1u : 0u) && elements_.back().kind == Element::Star;
    if (leadingStar) ++first;
    if (trailingStar) --last;
    for (size_t k = first; k < last; ++k) {
        // The shape stays General, whose matching reads only the elements, so a partly filled
        // literal does no harm.
        if (elements_[k].kind == Element::Star) return;  // a star in the middle
        literal_.push_back(elements_[k].ch);
    }
    // "*" gives Any, "*ab*" Contains, "*ab" Suffix, "ab*" Prefix and "ab" Exact. An empty pattern
    // is Exact with an empty literal and matches only an empty value.
    if (leadingStar && literal_.empty())
        shape_ = Shape::Any;
    else if (leadingStar && trailingStar)
        shape_ = Shape::Contains;
    else if (leadingStar)
        shape_ = Shape::Suffix;
    else if (trailingStar)
        shape_ = Shape::Prefix;
    else
        shape_ = Shape::Exact;
}

bool LikePattern::matchesElement(const Element& e, char32_t c) const {
    switch (e.kind) {
        case Element::Literal:
            return e.ch == c;
        case Element::AnyOne:
            return true;
        case Element::Digit:
            return c >= U'0' && c <= U'9';
        case Element::Set: {
            bool inSet = e.singles.find(c) != std::u32string::npos;
            const CzechCollator& collator = CzechCollator::instance();
            for (size_t k = 0; !inSet && k < e.ranges.size(); ++k) {
                const Range& r = e.ranges[k];
                // A reversed range matches nothing.
                inSet = collator.compare(r.low, r.high) <= 0 && collator.compare(r.low, c) <= 0 &&
                        collator.compare(c, r.high) <= 0;
            }
            // Negation flips the result: for "[!abc]" the character b is in the set, so it is
            // refused.
            return inSet != e.negated;
        }
        case Element::Star:
            return false;
    }
    return false;
}

bool LikePattern::matchesFolded(std::u32string_view value) const {
    switch (shape_) {
        case Shape::Any:
            return true;
        case Shape::Exact:
            return value == literal_;
        case Shape::Prefix:
            return value.starts_with(literal_);
        case Shape::Suffix:
            return value.ends_with(literal_);
        case Shape::Contains:
            return value.find(literal_) != std::u32string_view::npos;
        case Shape::General:
            break;
    }
    const size_t n = value.size(), m = elements_.size();
    size_t p = 0, v = 0, starP = std::u32string::npos, starV = 0;
    // On a mismatch the last star takes in one more character and matching resumes after it. With
    // "a*bc" and "abbc", the star first takes nothing, b matches, c fails against the second b;
    // the star then takes the first b, and "bc" matches the rest.
    while (v < n) {
        if (p < m && elements_[p].kind == Element::Star) {
            starP = p++;
            starV = v;
        } else if (p < m && matchesElement(elements_[p], value[v])) {
            ++p;
            ++v;
        } else if (starP != std::u32string::npos) {
            p = starP + 1;
            v = ++starV;
        } else {
            return false;
        }
    }
    while (p < m && elements_[p].kind == Element::Star) ++p;
    // Elements left over after the trailing stars mean that the value ended too early.
    return p == m;
}

bool LikePattern::matches(std::string_view utf8Value) const {
    // Each thread keeps its own buffer, so repeated calls reuse its memory without sharing it.
    thread_local std::u32string folded;
    fold(utf8Value, folded);
    return matchesFolded(folded);
}

}  // namespace velinor::data
