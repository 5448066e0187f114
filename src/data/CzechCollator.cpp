/*
 * Compares texts by Czech rules through one ICU collator, opened on the first call of instance()
 * and shared from then on. The overloads for texts and for single characters, and the SQLite
 * callback, all end in it and answer -1, 0 or 1.
 */
#include "CzechCollator.h"

#include <unicode/ucol.h>
#include <unicode/ustring.h>

#include <stdexcept>

namespace velinor::data {

namespace {
// Only spaces are cut, not tabs: "Brno  " equals "brno", and a text of spaces equals an empty one.
std::string_view trimTrailingBlanks(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}
}  // namespace

const CzechCollator& CzechCollator::instance() {
    static const CzechCollator collator;
    return collator;
}

CzechCollator::CzechCollator() {
    UErrorCode status = U_ZERO_ERROR;
    collator_ = ucol_open("cs", &status);
    if (U_FAILURE(status)) throw std::runtime_error("ICU: Czech collation is not available");
    // Secondary strength: accents count, letter case does not.
    ucol_setStrength(collator_, UCOL_SECONDARY);
}

CzechCollator::~CzechCollator() {
    ucol_close(collator_);
}

int CzechCollator::compare(std::string_view a, std::string_view b) const {
    a = trimTrailingBlanks(a);
    b = trimTrailingBlanks(b);
    UErrorCode status = U_ZERO_ERROR;
    const UCollationResult r = ucol_strcollUTF8(collator_, a.data(), int32_t(a.size()), b.data(),
                                                int32_t(b.size()), &status);
    // Should ICU fail, byte order still gives a definite answer, though letter case then counts.
    if (U_FAILURE(status)) return a < b ? -1 : (a == b ? 0 : 1);
    return r == UCOL_LESS ? -1 : (r == UCOL_EQUAL ? 0 : 1);
}

int CzechCollator::compareForSqlite(void*, int lengthA, const void* a, int lengthB, const void* b) {
    // The lengths must be passed on, since SQLite does not promise a terminating zero.
    return instance().compare(std::string_view(static_cast<const char*>(a), size_t(lengthA)),
                              std::string_view(static_cast<const char*>(b), size_t(lengthB)));
}

int CzechCollator::compare(char32_t a, char32_t b) const {
    // Two units hold any one character, as those above U+FFFF take a surrogate pair. No room is
    // left for a terminator then, which ICU reports as a warning and not a failure; the lengths la
    // and lb serve instead.
    UChar ua[2], ub[2];
    int32_t la = 0, lb = 0;
    UErrorCode status = U_ZERO_ERROR;
    const UChar32 ca = UChar32(a), cb = UChar32(b);
    u_strFromUTF32(ua, 2, &la, &ca, 1, &status);
    u_strFromUTF32(ub, 2, &lb, &cb, 1, &status);
    if (U_FAILURE(status)) return a < b ? -1 : (a == b ? 0 : 1);
    const UCollationResult r = ucol_strcoll(collator_, ua, la, ub, lb);
    return r == UCOL_LESS ? -1 : (r == UCOL_EQUAL ? 0 : 1);
}

}  // namespace velinor::data
