#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Local date and time as ticks: 100 ns units since midnight at the start of 1 January of the year 1
// (proleptic Gregorian calendar), read off the local wall clock with no time-zone conversion.
class LocalTime {
public:
    static constexpr uint64_t ticksPerSecond = 10'000'000;
    static constexpr uint64_t ticksPerMillisecond = 10'000;

    // Ticks of a calendar moment; fields must be in range (month 1..12, day valid for the month).
    static uint64_t fromCivil(int year, int month, int day, int hour, int minute, int second);
    // "YYYY-MM-DDTHH:MM:SS" (years 1..9999); nothing for any other text or an impossible date.
    static std::optional<uint64_t> parseIso(std::string_view text);
    // The same form, rounded down to whole seconds.
    static std::string toIso(uint64_t ticks);
    // The device's local date and time now.
    static uint64_t now();
};

}  // namespace platform
