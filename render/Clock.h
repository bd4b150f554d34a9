// The one place the expansion reads the local date and time, replaceable by tests.
#pragma once

#include <functional>

namespace vg {

struct LocalDateTime {
    int year = 1995, month = 1, day = 1; // month 1..12, day 1..31
    int hour = 0, minute = 0;
    friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

class Clock {
public:
    using Source = std::function<LocalDateTime()>;

    // The local date and time now, from the system clock unless a source is set.
    static LocalDateTime Now();
    // Replaces the system clock; an empty source restores it.
    static void SetSource(Source source);
};

} // namespace vg
