// The eight date formats of the "{DATE" n "}" placeholder and of the date dialog's list.
#pragma once

#include "render/Clock.h"

#include <string>

namespace vg {

inline constexpr int dateFormatCount = 8;

// Format 1 D.M.YY, 2 DD.MM.YYYY, 3 weekday D. Mon YY, 4 weekday D. month YYYY, 5 D. month YYYY,
// 6 D. Mon YY, 7 DD.MM.YYYY  hh:mm, 8 D. Mon YY  hh:mm. Code page 1252; another number gives
// format 1. YY is always the year's own last two digits.
std::string FormatDate(int format, const LocalDateTime& when);
// The same for Clock::Now().
std::string FormatDate(int format);

} // namespace vg
