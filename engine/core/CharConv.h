#pragma once
// std::from_chars for every number type. The browser build's standard library parses only
// integers; floating point there goes through strtod/strtof on a copy of the text, with
// from_chars' rules kept: no leading space or '+', no hexadecimal, the whole number must
// fit and the C locale's decimal point.
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>
#include <type_traits>

namespace engine {

template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& out) {
#if defined(__EMSCRIPTEN__)
    if constexpr (std::is_floating_point_v<T>) {
        const auto fail = std::from_chars_result{first, std::errc::invalid_argument};
        if (first == last) return fail;
        // strtod would also take these; from_chars does not.
        const char c = *first;
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v' || c == '+')
            return fail;
        const char* digits = first + (c == '-' ? 1 : 0);
        if (last - digits >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
            out = T(0);
            return {digits + 1, std::errc()};
        }
        const std::string text(first, last);
        char* end = nullptr;
        errno = 0;
        T value;
        if constexpr (std::is_same_v<T, float>)
            value = std::strtof(text.c_str(), &end);
        else if constexpr (std::is_same_v<T, double>)
            value = std::strtod(text.c_str(), &end);
        else
            value = std::strtold(text.c_str(), &end);
        if (end == text.c_str()) return fail;
        const char* ptr = first + (end - text.c_str());
        if (errno == ERANGE) return {ptr, std::errc::result_out_of_range};
        out = value;
        return {ptr, std::errc()};
    } else {
        return std::from_chars(first, last, out);
    }
#else
    return std::from_chars(first, last, out);
#endif
}

}  // namespace engine
