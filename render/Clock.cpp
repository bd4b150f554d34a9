/*
 * Gives the local date and time, from one shared source while one is set, else from the system
 * clock.
 */
#include "render/Clock.h"

#include <ctime>
#include <utility>

namespace vg {

namespace {

Clock::Source& CurrentSource()
{
    static Clock::Source source;
    return source;
}

LocalDateTime SystemNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    LocalDateTime t;
    // tm_year counts from 1900 and tm_mon from 0: 126 and 2 mean March 2026.
    t.year = local.tm_year + 1900;
    t.month = local.tm_mon + 1;
    t.day = local.tm_mday;
    t.hour = local.tm_hour;
    t.minute = local.tm_min;
    return t;
}

} // namespace

LocalDateTime Clock::Now()
{
    const Source& source = CurrentSource();
    return source ? source() : SystemNow();
}

void Clock::SetSource(Source source)
{
    CurrentSource() = std::move(source);
}

} // namespace vg
