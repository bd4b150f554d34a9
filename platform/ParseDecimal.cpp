// Decimal numbers with a point, independent of the desktop's locale.
#include "platform/ParseDecimal.h"

#include <cctype>
#include <charconv>
#include <string>

namespace vg {

// Checks the text with one index that only moves forward over blanks, sign, digits, point and
// exponent, and converts it only once the index has reached the end, so std::from_chars never
// meets a form that this grammar refuses.
std::optional<double> ParseDecimal(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    size_t start = i;
    auto digits = [&] {
        size_t from = i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
            ++i;
        return i - from;
    };
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    size_t whole = digits();
    size_t fraction = 0;
    if (i < text.size() && text[i] == '.') {
        ++i;
        fraction = digits();
    }
    // One side of the point is enough: ".5" and "5." pass, "-" and "." do not.
    if (whole + fraction == 0)
        return std::nullopt;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        if (digits() == 0)
            return std::nullopt;
    }
    if (i != text.size())
        return std::nullopt;
    // from_chars takes no leading "+"; it is locale-independent.
    std::string number(text.substr(start));
    if (number[0] == '+')
        number.erase(0, 1);
    double value = 0;
    auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    // A well-formed number can still fail here: "1e999" is out of range for a double and gives
    // nullopt.
    if (ec != std::errc() || end != number.data() + number.size())
        return std::nullopt;
    return value;
}

} // namespace vg
