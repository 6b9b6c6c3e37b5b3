// A property value: nothing, bool, int, float, string, or nested maps and
// lists. Level objects, map properties, plists and event payloads use it.
// Reading as another type converts leniently ("3" reads as 3), as map
// properties are often stored as text.
#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

namespace qv {

class Value;
using ValueMap = std::map<std::string, Value>;
using ValueVector = std::vector<Value>;

class Value {
public:
    enum class Type { Null, Bool, Int, Float, String, Map, Vector };

    Value() = default;
    Value(bool v) : data_(v) {}                        // NOLINT: implicit conversions keep literals readable
    Value(int v) : data_(v) {}                         // NOLINT
    Value(float v) : data_(v) {}                       // NOLINT
    Value(double v) : data_(static_cast<float>(v)) {}  // NOLINT
    Value(const char* v) : data_(std::string(v)) {}    // NOLINT
    Value(std::string v) : data_(std::move(v)) {}      // NOLINT
    Value(ValueMap v) : data_(std::move(v)) {}         // NOLINT
    Value(ValueVector v) : data_(std::move(v)) {}      // NOLINT

    Type type() const { return static_cast<Type>(data_.index()); }
    bool isNull() const { return type() == Type::Null; }

    bool asBool() const;
    int asInt() const;
    float asFloat() const;
    std::string asString() const;
    // Empty containers for values of another type.
    const ValueMap& asMap() const;
    const ValueVector& asVector() const;
    ValueMap& mutableMap();

    bool operator==(const Value& o) const { return data_ == o.data_; }

private:
    std::variant<std::monostate, bool, int, float, std::string, ValueMap, ValueVector> data_;
};

// The value under `key`, or a null value.
const Value& valueAt(const ValueMap& map, const std::string& key);

}  // namespace qv
