/*
 * Answers today's date from one replaceable function shared by the whole program, or from the
 * system while that function is empty.
 */
#include "Clock.h"

namespace velinor::data {
namespace {
std::function<QDate()>& provider() {
    static std::function<QDate()> p;
    return p;
}
}  // namespace

QDate Clock::today() {
    const auto& p = provider();
    return p ? p() : QDate::currentDate();
}

QDateTime Clock::now() {
    // Only the date can be replaced; the time of day still runs.
    return QDateTime(today(), QTime::currentTime());
}

void Clock::setTodayProvider(std::function<QDate()> p) {
    provider() = std::move(p);
}

}  // namespace velinor::data
