#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velinor::data {

// A compiled pattern of the dialect's Like: * any run, ? one character, # one
// digit, [list], [!list] with ranges. Letter case is ignored, accents and
// trailing blanks count, and the whole value must match.
class LikePattern {
  public:
    explicit LikePattern(std::string_view utf8Pattern);
    bool matches(std::string_view utf8Value) const;

    // Code points of a UTF-8 text with letter case folded away.
    static void fold(std::string_view utf8, std::u32string& out);

  private:
    struct Range {
        char32_t low, high;
    };
    struct Element {
        enum Kind { Literal, AnyOne, Digit, Star, Set } kind = Literal;
        char32_t ch = 0;            // Literal: folded character
        bool negated = false;       // Set
        std::u32string singles;     // Set: folded characters
        std::vector<Range> ranges;  // Set: as written, compared in Czech order
    };

    bool matchesElement(const Element& e, char32_t c) const;
    bool matchesFolded(std::u32string_view value) const;

    std::vector<Element> elements_;
    // Set when the pattern is only literals and stars around one run of
    // literals: matching is then a plain search.
    enum class Shape { General, Exact, Prefix, Suffix, Contains, Any } shape_ = Shape::General;
    std::u32string literal_;
};

}  // namespace velinor::data
