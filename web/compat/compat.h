// What the WebAssembly toolchain's C++ library lacks and the engine uses: the
// floating-point std::to_chars and std::from_chars, and std::bit_cast.
// Force-included into every C++ file of the WebAssembly build, and only there.
#pragma once

#ifdef __cplusplus

#include <charconv>
#include <cstring>
#include <type_traits>

namespace std {

/// The shortest text that reads back as `value`, fixed or scientific, whichever is shorter.
to_chars_result to_chars(char* first, char* last, float value);
/// The shortest text that reads back as `value`, fixed or scientific, whichever is shorter.
to_chars_result to_chars(char* first, char* last, double value);
/// `value` as printf's %.*f, %.*e or %.*g writes it with `precision`.
to_chars_result to_chars(char* first, char* last, float value, chars_format format, int precision);
/// `value` as printf's %.*f, %.*e or %.*g writes it with `precision`.
to_chars_result to_chars(char* first, char* last, double value, chars_format format, int precision);

/// Reads a decimal number, an infinity or a NaN, correctly rounded to float.
from_chars_result from_chars(const char* first, const char* last, float& value,
                             chars_format format = chars_format::general);
/// Reads a decimal number, an infinity or a NaN, correctly rounded to double.
from_chars_result from_chars(const char* first, const char* last, double& value,
                             chars_format format = chars_format::general);

/// The object representation of `from` as a `To` of the same size.
template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
         is_trivially_copyable_v<From>) constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}

}  // namespace std

#endif
