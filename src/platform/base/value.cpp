/*
 * Reads a stored value as whatever type the caller asks for, by switching on the type it holds.
 * Conversions never fail: a pairing with no conversion gives false, 0, an empty string or an empty
 * container. Text passes through the number parsers, and floats become ints through one clamping
 * helper. The container readers and valueAt return references, into their argument or to shared
 * constants, so lookups can be chained without null checks.
 */
#include "platform/base/value.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/base/charconv.h"

namespace qv {
namespace {
// Handed out by reference, so they need static lifetime; a local in their place would dangle.
const ValueMap emptyMap;
const ValueVector emptyVector;
const Value nullValue;

// Takes the leading number and ignores what follows: "12px" gives 12. When nothing parses, end
// stays at the start and the result is 0.
float parseFloat(const std::string& s) {
    char* end = nullptr;
    float f = std::strtof(s.c_str(), &end);
    return end == s.c_str() ? 0.0f : f;
}
// A float as an int; out of the int's range (or not a number) it would be
// undefined: the nearest int, 0 for a NaN.
int toInt(float v) {
    if (std::isnan(v)) return 0;
    // As a float the largest int rounds up to 2147483648, one past the range, so equality must
    // clamp too.
    if (v >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (v <= static_cast<float>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

}  // namespace

bool Value::asBool() const {
    switch (type()) {
        case Type::Bool:
            return std::get<bool>(data_);
        case Type::Int:
            return std::get<int>(data_) != 0;
        case Type::Float:
            return std::get<float>(data_) != 0;
        case Type::String: {
            const auto& s = std::get<std::string>(data_);
            // Exact, lower-case matches only: "TRUE" and "2" read as false.
            return s == "true" || s == "1" || s == "yes";
        }
        default:
            return false;
    }
}

int Value::asInt() const {
    switch (type()) {
        case Type::Bool:
            return std::get<bool>(data_) ? 1 : 0;
        case Type::Int:
            return std::get<int>(data_);
        case Type::Float:
            return toInt(std::get<float>(data_));
        case Type::String: {
            const auto& s = std::get<std::string>(data_);
            int v = 0;
            auto [ptr, ec] = qv::from_chars(s.data(), s.data() + s.size(), v);
            // Only text that is an integer to its last character returns here, which keeps
            // 16777217 exact where a float would round it. "3.7" stops at the point and goes
            // through the float path to 3.
            if (ec == std::errc() && ptr == s.data() + s.size()) return v;
            return toInt(parseFloat(s));
        }
        default:
            return 0;
    }
}

float Value::asFloat() const {
    switch (type()) {
        case Type::Bool:
            return std::get<bool>(data_) ? 1.0f : 0.0f;
        case Type::Int:
            return static_cast<float>(std::get<int>(data_));
        case Type::Float:
            return std::get<float>(data_);
        case Type::String:
            return parseFloat(std::get<std::string>(data_));
        default:
            return 0;
    }
}

std::string Value::asString() const {
    switch (type()) {
        case Type::Bool:
            return std::get<bool>(data_) ? "true" : "false";
        case Type::Int:
            return std::to_string(std::get<int>(data_));
        case Type::Float: {
            char buffer[32];
            auto [ptr, ec] = qv::to_chars(buffer, buffer + sizeof buffer, std::get<float>(data_));
            return ec == std::errc() ? std::string(buffer, ptr) : std::string();
        }
        case Type::String:
            return std::get<std::string>(data_);
        default:
            return {};
    }
}

const ValueMap& Value::asMap() const {
    return type() == Type::Map ? std::get<ValueMap>(data_) : emptyMap;
}

const ValueVector& Value::asVector() const {
    return type() == Type::Vector ? std::get<ValueVector>(data_) : emptyVector;
}

// Any other content is discarded for an empty map, so the get below cannot throw.
ValueMap& Value::mutableMap() {
    if (type() != Type::Map) data_ = ValueMap();
    return std::get<ValueMap>(data_);
}

const Value& valueAt(const ValueMap& map, const std::string& key) {
    auto it = map.find(key);
    return it == map.end() ? nullValue : it->second;
}

}  // namespace qv
