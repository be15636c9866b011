/*
 * Turns a Unix time into UTC text by splitting it into a day count and a second of the day, then
 * computing the date with integer arithmetic alone.
 */
#include "core/util/timestamp.hpp"

#include <cstdio>

namespace vexlo {

std::string CompactUtcTimestamp(std::int64_t unixSeconds) {
    std::int64_t days = unixSeconds / 86400;
    std::int64_t secondsOfDay = unixSeconds % 86400;
    // Division truncates toward zero, so -1 gives day 0 and second -1; this makes it day -1,
    // second 86399, which is 1969-12-31 23:59:59.
    if (secondsOfDay < 0) {
        secondsOfDay += 86400;
        --days;
    }
    // Civil date from a day count (Howard Hinnant's algorithm), valid for every int64 day.
    const std::int64_t z = days + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t dayOfEra = z - era * 146097;
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Months count from March as 0, which puts the leap day last: dayOfYear 306 gives mp 10, so
    // January 1 of the next calendar year.
    const std::int64_t mp = (5 * dayOfYear + 2) / 153;
    const std::int64_t day = dayOfYear - (153 * mp + 2) / 5 + 1;
    const std::int64_t month = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);

    char text[128];
    std::snprintf(text, sizeof text, "%04lld%02lld%02lldT%02lld%02lld%02lldZ",
                  static_cast<long long>(year), static_cast<long long>(month),
                  static_cast<long long>(day), static_cast<long long>(secondsOfDay / 3600),
                  static_cast<long long>(secondsOfDay / 60 % 60),
                  static_cast<long long>(secondsOfDay % 60));
    return text;
}

}  // namespace vexlo
