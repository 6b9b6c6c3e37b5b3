/*
 * Turns a map of typed values into the settings text and back. Writing puts out a header, one line
 * per entry and a closing count. Reading cuts the text into lines, checks the header, decodes
 * entry by entry and hands back a map only when the closing count agrees, so a caller gets
 * everything or nothing. Escaping keeps raw spaces and newlines out of keys and strings, which is
 * what lets a line be split at its spaces. Both directions share the type names and the escape
 * rule, so a change to one side needs the matching change on the other.
 */
#include "platform/io/settings_text.h"

#include <cstdint>
#include <vector>
#include "platform/base/charconv.h"

#include "platform/base/app_identity.h"

namespace qv::settings_text {
namespace {
constexpr char kHex[] = "0123456789ABCDEF";

// Bytes from 0x80 up are not escaped, so UTF-8 text stays readable in the file. unescape applies
// the same test to refuse a raw byte that escape would have encoded.
bool needsEscape(unsigned char c) {
    return c == '%' || c <= 0x20 || c == 0x7f;
}

// Lower-case digits are read too, although escape writes upper case; -1 marks anything else.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Null means the type has no text form, and format then leaves the entry out.
const char* typeName(const Value& v) {
    switch (v.type()) {
        case Value::Type::Bool:
            return "bool";
        case Value::Type::Int:
            return "int";
        case Value::Type::Float:
            return "float";
        case Value::Type::String:
            return "string";
        default:
            return nullptr;
    }
}

std::string valueText(const Value& v) {
    if (v.type() == Value::Type::Bool) return std::string(1, v.asBool() ? '1' : '0');
    if (v.type() == Value::Type::Int) return std::to_string(v.asInt());
    if (v.type() == Value::Type::Float) {
        char buffer[32];
        auto [end, ec] = qv::to_chars(buffer, buffer + sizeof buffer, v.asFloat());
        // If the conversion fails the entry becomes 0, which still parses as a float and keeps the
        // rest of the file readable.
        return ec == std::errc() ? std::string(buffer, end) : std::string(1, '0');
    }
    return escape(v.asString());
}

template <class T>
std::optional<T> number(std::string_view text) {
    T value{};
    auto [end, ec] = qv::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "12x" stops at the x and is refused instead of being read as
    // 12.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// `type` is one of the four (the caller checks).
std::optional<Value> typedValue(std::string_view type, std::string_view text) {
    if (type == "bool") {
        if (text == "1") return Value(true);
        if (text == "0") return Value(false);
        return std::nullopt;
    }
    if (type == "int") {
        if (auto v = number<int32_t>(text)) return Value(static_cast<int>(*v));
        return std::nullopt;
    }
    if (type == "float") {
        if (auto v = number<float>(text)) return Value(*v);
        return std::nullopt;
    }
    if (auto v = unescape(text)) return Value(std::move(*v));
    return std::nullopt;
}

// "<tag>-settings 1": the program's tag, then the version of this format.
std::string header() {
    return appIdentity().settingsTag + "-settings 1";
}

// The views point into `text`, which must outlive them. A final newline adds no extra line, while
// a blank line in the middle is kept as an empty view so that line numbers in errors stay right.
std::vector<std::string_view> lines(std::string_view text) {
    std::vector<std::string_view> out;
    while (!text.empty()) {
        std::size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);  // edited on another system
        out.push_back(line);
        if (newline == std::string_view::npos) break;
        text.remove_prefix(newline + 1);
    }
    return out;
}

// Splits "type key value" at its first two spaces; the value may be empty.
bool splitEntry(std::string_view line, std::string_view& type, std::string_view& key,
                std::string_view& value) {
    std::size_t first = line.find(' ');
    if (first == std::string_view::npos) return false;
    type = line.substr(0, first);
    std::string_view rest = line.substr(first + 1);
    std::size_t second = rest.find(' ');
    key = rest.substr(0, second);
    // Without a second space the value is empty: "string host" reads as an empty string, while
    // "bool music" is refused later by typedValue.
    value = second == std::string_view::npos ? std::string_view() : rest.substr(second + 1);
    return !key.empty();
}
}  // namespace

std::string escape(std::string_view raw) {
    std::string out;
    out.reserve(raw.size());
    for (char ch : raw) {
        auto c = static_cast<unsigned char>(ch);
        if (needsEscape(c)) {
            out += '%';
            // The high half of the byte comes first: a space, 0x20, gives digits 2 and 0, so "a b"
            // becomes "a%20b".
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += ch;
        }
    }
    return out;
}

std::optional<std::string> unescape(std::string_view escaped) {
    std::string out;
    out.reserve(escaped.size());
    for (std::size_t i = 0; i < escaped.size(); ++i) {
        auto c = static_cast<unsigned char>(escaped[i]);
        if (c != '%') {
            if (needsEscape(c)) return std::nullopt;
            out += escaped[i];
            continue;
        }
        // Two digits must follow the '%'. For "%4" the size is 2 and i + 2 is 2, so it is refused;
        // "%41" passes and gives 4 * 16 + 1 = 65, 'A'.
        if (i + 2 >= escaped.size()) return std::nullopt;
        int high = hexDigit(escaped[i + 1]);
        int low = hexDigit(escaped[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

std::string format(const ValueMap& entries) {
    std::string out = header();
    out += '\n';
    std::size_t count = 0;
    for (const auto& [key, value] : entries) {
        const char* type = typeName(value);
        // Skipped before the count goes up, since parse compares the end line with the entries
        // really written.
        if (!type) continue;
        out += type;
        out += ' ';
        // The key must not be empty: it would leave two spaces in a row, which splitEntry rejects,
        // and the whole file would fail to parse.
        out += escape(key);
        out += ' ';
        out += valueText(value);
        out += '\n';
        ++count;
    }
    out += "end ";
    out += std::to_string(count);
    out += '\n';
    return out;
}

std::optional<ValueMap> parse(std::string_view text, std::string* error) {
    auto fail = [&](std::size_t line, const std::string& why) -> std::optional<ValueMap> {
        if (error) *error = "line " + std::to_string(line) + ": " + why;
        return std::nullopt;
    };
    std::vector<std::string_view> all = lines(text);
    if (all.empty() || all[0] != header()) return fail(1, "not a settings file (no header)");
    ValueMap entries;
    std::size_t count = 0;
    for (std::size_t i = 1; i < all.size(); ++i) {
        std::string_view line = all[i];
        // Tested before splitEntry, which would take "end 4" for an entry of type "end". A key
        // named "end" does not clash, because a line starts with its type.
        if (line.substr(0, 4) == "end ") {
            auto expected = number<std::size_t>(line.substr(4));
            if (!expected || *expected != count) return fail(i + 1, "the entry count does not match");
            for (std::size_t j = i + 1; j < all.size(); ++j) {
                if (!all[j].empty()) return fail(j + 1, "text after the end line");
            }
            return entries;
        }
        std::string_view type, key, value;
        if (!splitEntry(line, type, key, value)) return fail(i + 1, "not a 'type key value' entry");
        auto decodedKey = unescape(key);
        if (!decodedKey) return fail(i + 1, "bad escape in the key");
        if (type != "bool" && type != "int" && type != "float" && type != "string") {
            return fail(i + 1, "unknown type '" + std::string(type) + "'");
        }
        auto decoded = typedValue(type, value);
        if (!decoded) return fail(i + 1, "bad " + std::string(type) + " value");
        // A repeated key keeps its last value, yet each line counts, so the end line must give the
        // number of lines and not of distinct keys.
        entries[*decodedKey] = std::move(*decoded);
        ++count;
    }
    return fail(all.size(), "cut off before the end line");
}

}  // namespace qv::settings_text
