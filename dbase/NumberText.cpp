/*
 * Turns the text of a number, typed or stored in a field, into a double or a 64-bit integer. Both
 * readers skip leading spaces only, take one optional sign and then demand that all remaining
 * characters belong to the number, so a trailing blank or an empty text gives nothing instead of a
 * partial value.
 */
#include "dbase/NumberText.h"

#include <charconv>
#include <string>

namespace vg {

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string_view SkipLeadingSpaces(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    return text;
}

} // namespace

std::optional<double> ParseRealText(std::string_view text)
{
    text = SkipLeadingSpaces(text);
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    const std::size_t mantissa = i;
    std::size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    // A lone sign or point has no digit and is no number; from here on the body holds at least one
    // character.
    if (digits == 0)
        return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        std::size_t expDigits = 0;
        while (i < text.size() && IsDigit(text[i])) {
            ++i;
            ++expDigits;
        }
        // An "e" must be followed by digits, so "12e" and "12e+" are refused as a whole.
        if (expDigits == 0)
            return std::nullopt;
    }
    if (i != text.size())
        return std::nullopt;

    // from_chars does not take a leading "+" or a bare "5."; give it what it reads.
    std::string body(text.substr(mantissa));
    if (const std::size_t point = body.find('.');
        point != std::string::npos && (point + 1 == body.size() || !IsDigit(body[point + 1])))
        body.insert(point + 1, "0");
    // ".5" becomes "0.5" here, as "5.e3" became "5.0e3" above.
    if (body.front() == '.')
        body.insert(0, "0");
    double value = 0;
    const auto [end, ec] = std::from_chars(body.data(), body.data() + body.size(), value);
    // A value outside the range of double, such as 1e999, sets ec and gives nothing.
    if (end != body.data() + body.size() || ec != std::errc())
        return std::nullopt;
    return negative ? -value : value;
}

std::optional<std::int64_t> ParseWholeNumber(std::string_view text)
{
    text = SkipLeadingSpaces(text);
    if (text.empty())
        return std::nullopt;
    bool negative = false;
    if (text.front() == '+' || text.front() == '-') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // At most 18 digits, leading zeros included: 999999999999999999 still fits std::int64_t, so
    // the loop cannot overflow.
    if (text.empty() || text.size() > 18)
        return std::nullopt;
    std::int64_t value = 0;
    for (char c : text) {
        if (!IsDigit(c))
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

} // namespace vg
