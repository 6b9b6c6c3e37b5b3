// std::from_chars and std::to_chars for every number the engine reads and
// writes, floating point included. The browser build's standard library
// (Emscripten's libc++) has them only for integers; there, floats and doubles
// go through strtof, strtod and snprintf with the same rules (no leading
// space or '+', no hexadecimal, the shortest text that reads back to the same
// float), though not always the same text ("0.0001" where libstdc++ writes
// "1e-04"). Call them as qv::from_chars and qv::to_chars.
#pragma once

#include <charconv>

namespace qv {

using std::from_chars;
using std::to_chars;

#ifndef __cpp_lib_to_chars
std::from_chars_result from_chars(const char* first, const char* last, float& value);
std::from_chars_result from_chars(const char* first, const char* last, double& value);
std::to_chars_result to_chars(char* first, char* last, float value);
#endif

}  // namespace qv
