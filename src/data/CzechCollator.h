#pragma once

#include <string_view>

struct UCollator;

namespace velinor::data {

// Czech order without regard to letter case: "ch" after "h", č ř š ž as letters of
// their own, other accents breaking ties only. Trailing blanks do not count, so
// that "=" and ORDER BY follow the same rule.
class CzechCollator {
  public:
    static const CzechCollator& instance();

    int compare(std::string_view utf8a, std::string_view utf8b) const;
    // The comparison as an SQLite collation calls it (UTF-8 texts and their lengths).
    static int compareForSqlite(void*, int lengthA, const void* a, int lengthB, const void* b);
    // Order of two single characters (Like ranges).
    int compare(char32_t a, char32_t b) const;

    CzechCollator(const CzechCollator&) = delete;
    CzechCollator& operator=(const CzechCollator&) = delete;

  private:
    CzechCollator();
    ~CzechCollator();
    UCollator* collator_ = nullptr;
};

}  // namespace velinor::data
