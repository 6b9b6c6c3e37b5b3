/*
 * Gives floats and doubles from_chars and to_chars through the C library, and compiles to nothing
 * where the standard library has them.
 */
#include "platform/base/charconv.h"

#ifndef __cpp_lib_to_chars
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace qv {
namespace {
// The unnamed last parameter only selects the overload by type; parse passes T{}.
float parseWith(const char* text, char** end, float) {
    return std::strtof(text, end);
}
double parseWith(const char* text, char** end, double) {
    return std::strtod(text, end);
}

template <class T>
std::from_chars_result parse(const char* first, const char* last, T& value) {
    // strtof and strtod would skip the space and accept the '+', so both are refused first.
    if (first == last || std::isspace(static_cast<unsigned char>(*first)) || *first == '+')
        return {first, std::errc::invalid_argument};
    // The range need not end in a null, which strtod requires, hence the copy.
    std::string text(first, last);
    // from_chars reads "0x1A" as 0 followed by "x1A"; strtod would read it as hexadecimal.
    std::size_t digits = text[0] == '-' ? 1 : 0;
    // "-0x1A" is cut to "-0", so the result points at the 'x'.
    if (text.compare(digits, 1, "0") == 0 && text.size() > digits + 1 &&
        std::tolower(text[digits + 1]) == 'x')
        text.resize(digits + 1);
    char* end = nullptr;
    // strtod sets errno on a range error but never clears it.
    errno = 0;
    T parsed = parseWith(text.c_str(), &end, T{});
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
    value = parsed;
    return {stop, std::errc()};
}
}  // namespace

std::from_chars_result from_chars(const char* first, const char* last, float& value) {
    return parse(first, last, value);
}

std::from_chars_result from_chars(const char* first, const char* last, double& value) {
    return parse(first, last, value);
}

std::to_chars_result to_chars(char* first, char* last, float value) {
    char text[32];
    // The fewest digits that read back as the same float; nine always do.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        // NaN never equals itself, so it leaves the loop on the first pass.
        if (std::strtof(text, nullptr) == value || value != value) break;
    }
    std::size_t length = std::strlen(text);
    // An exact fit is accepted, since no terminating null is written.
    if (length > static_cast<std::size_t>(last - first)) return {last, std::errc::value_too_large};
    std::memcpy(first, text, length);
    return {first + length, std::errc()};
}

}  // namespace qv
#endif
