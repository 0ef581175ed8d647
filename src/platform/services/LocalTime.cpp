/*
 * Converts between civil dates, ISO text and ticks by way of whole day counts. The two day helpers
 * count from 1970, and kEpochDays shifts that to the year 1. Ranges are checked in parseIso, while
 * fromCivil takes its fields as given.
 */
#include "platform/services/LocalTime.hpp"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace platform {

namespace {
constexpr int64_t kSecondsPerDay = 86'400;

// Days since 1970-01-01 of a proleptic Gregorian date (after H. Hinnant's days_from_civil).
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day last; January and February belong to
    // the year before. For 2000-03-01, era is 5 and doe is 0, giving 5 * 146097 - 719468 = 11017.
    y -= m <= 2 ? 1 : 0;
    // Division truncates towards zero, so negative years are shifted to round down: year -1 gives
    // era -1 and yoe 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146'097 + static_cast<int64_t>(doe) - 719'468;
}

struct Civil {
    int64_t year;
    unsigned month, day;
};

Civil civilFromDays(int64_t z) {
    z += 719'468;
    const int64_t era = (z >= 0 ? z : z - 146'096) / 146'097;
    const auto doe = static_cast<unsigned>(z - era * 146'097);
    // The corrections take out leap days before dividing. On the last day of an era, 146096 - 100
    // + 4 - 1 = 145999, which gives year 399 and not 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36'524 - doe / 146'096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    // Month 0 is March here, so 10 and 11 are January and February, and the year is raised again
    // for them.
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<int64_t>(yoe) + era * 400 + (m <= 2 ? 1 : 0), m, d};
}

// This is -719162; subtracting it makes 0001-01-01 day 0.
const int64_t kEpochDays = daysFromCivil(1, 1, 1);

bool isLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int daysInMonth(int y, int m) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : days[m - 1];
}

// Reads exactly `width` decimal digits.
bool digits(std::string_view s, size_t at, size_t width, int& out) {
    out = 0;
    for (size_t i = at; i < at + width; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        out = out * 10 + (s[i] - '0');
    }
    return true;
}
}  // namespace

uint64_t LocalTime::fromCivil(int year, int month, int day, int hour, int minute, int second) {
    const int64_t days =
        daysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - kEpochDays;
    const int64_t seconds = days * kSecondsPerDay + hour * 3600 + minute * 60 + second;
    // The result is unsigned, so the date must not lie before the year 1.
    return static_cast<uint64_t>(seconds) * ticksPerSecond;
}

std::optional<uint64_t> LocalTime::parseIso(std::string_view s) {
    if (s.size() != 19 || s[4] != '-' || s[7] != '-' || s[10] != 'T' || s[13] != ':' || s[16] != ':')
        return std::nullopt;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, se = 0;
    if (!digits(s, 0, 4, y) || !digits(s, 5, 2, mo) || !digits(s, 8, 2, d) || !digits(s, 11, 2, h) ||
        !digits(s, 14, 2, mi) || !digits(s, 17, 2, se))
        return std::nullopt;
    // The month is checked before daysInMonth uses it as an array index.
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > daysInMonth(y, mo) || h > 23 || mi > 59 || se > 59)
        return std::nullopt;
    return fromCivil(y, mo, d, h, mi, se);
}

std::string LocalTime::toIso(uint64_t ticks) {
    // Drops any fraction of a second.
    const auto seconds = static_cast<int64_t>(ticks / ticksPerSecond);
    const int64_t days = seconds / kSecondsPerDay;
    const int64_t rest = seconds % kSecondsPerDay;
    const Civil c = civilFromDays(days + kEpochDays);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04lld-%02u-%02uT%02lld:%02lld:%02lld", static_cast<long long>(c.year),
                  c.month, c.day, static_cast<long long>(rest / 3600), static_cast<long long>(rest / 60 % 60),
                  static_cast<long long>(rest % 60));
    return buf;
}

uint64_t LocalTime::now() {
    const auto point = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(point);
    std::tm local{};
    localtime_r(&t, &local);
    // The conversion to time_t may round up, which makes the remainder negative; it then counts as
    // 0. A remainder of 0.25 s adds 2,500,000 ticks.
    const auto sinceSecond = point - std::chrono::system_clock::from_time_t(t);
    const auto sub = std::chrono::duration_cast<std::chrono::nanoseconds>(sinceSecond).count() / 100;
    return fromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                     local.tm_sec) +
           static_cast<uint64_t>(sub > 0 ? sub : 0);
}

}  // namespace platform
