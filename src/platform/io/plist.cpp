/*
 * Parses the XML into a tinyxml2 document and converts its elements to a Value by recursive
 * descent. element picks the conversion by tag name, and dict and array call it back for what they
 * hold, one level deeper. Any problem on the way throws PlistError through fail, which unwinds the
 * whole recursion; parsePlist catches it and turns it into the log line and the null Value, so no
 * partly read list gets out.
 */
#include "platform/io/plist.h"

#include <tinyxml2.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include "platform/base/charconv.h"

#include "platform/base/log.h"
#include "platform/io/file_utils.h"

namespace qv {
namespace {

// Real lists nest a handful of levels; a deeper one is hostile or broken.
constexpr int kMaxDepth = 64;

// Stays inside this file: parsePlist is the one place that catches it.
struct PlistError {
    std::string what;
};

[[noreturn]] void fail(const std::string& what) {
    throw PlistError{what};
}

std::string textOf(const tinyxml2::XMLElement* e) {
    // GetText gives null for an element without text, such as an empty <string/>, and a
    // std::string must not be made from null.
    return e->GetText() ? e->GetText() : "";
}

// The view points into the given string, so the caller must keep that string alive while using it.
// This is why integer and real hold the text in a local first.
std::string_view trimmed(const std::string& text) {
    std::string_view v(text);
    while (!v.empty() && std::strchr(" \t\r\n", v.front())) v.remove_prefix(1);
    while (!v.empty() && std::strchr(" \t\r\n", v.back())) v.remove_suffix(1);
    return v;
}

Value integer(const tinyxml2::XMLElement* e) {
    std::string text = textOf(e);
    std::string_view v = trimmed(text);
    // from_chars accepts a minus sign but no plus, so "+12" is read as "12".
    if (!v.empty() && v.front() == '+') v.remove_prefix(1);
    int64_t n = 0;
    auto [end, ec] = qv::from_chars(v.data(), v.data() + v.size(), n);
    // Too large even for 64 bits, so the digits are read again as a floating-point number, at the
    // cost of exactness.
    if (ec == std::errc::result_out_of_range) {
        double d = 0;
        qv::from_chars(v.data(), v.data() + v.size(), d);
        return d;
    }
    // The end check refuses trailing characters: "12px" stops after "12" and fails instead of
    // giving 12.
    if (ec != std::errc() || end != v.data() + v.size() || v.empty())
        fail("<integer> '" + text + "' is not a number");
    // 2147483648 is one above INT_MAX, so it comes back as a double; 2147483647 is still an int.
    if (n < INT_MIN || n > INT_MAX) return static_cast<double>(n);
    return static_cast<int>(n);
}

Value real(const tinyxml2::XMLElement* e) {
    std::string text = textOf(e);
    std::string_view v = trimmed(text);
    if (!v.empty() && v.front() == '+') v.remove_prefix(1);
    double d = 0;
    auto [end, ec] = qv::from_chars(v.data(), v.data() + v.size(), d);
    if (ec != std::errc() || end != v.data() + v.size() || v.empty())
        fail("<real> '" + text + "' is not a number");
    return d;
}

Value element(const tinyxml2::XMLElement* e, int depth);

Value dict(const tinyxml2::XMLElement* e, int depth) {
    ValueMap map;
    for (const tinyxml2::XMLElement* child = e->FirstChildElement(); child;
         child = child->NextSiblingElement()) {
        if (std::strcmp(child->Name(), "key") != 0) {
            fail(std::string("<dict> holds <") + child->Name() + "> where a <key> belongs");
        }
        // Keys and values are siblings in XML, so the value is simply the element after the key.
        const tinyxml2::XMLElement* value = child->NextSiblingElement();
        if (!value) fail("<key> '" + textOf(child) + "' has no value");
        // A key that appears twice keeps its last value.
        map[textOf(child)] = element(value, depth + 1);
        // Steps onto the value, so that the loop's own step lands on the next key.
        child = value;
    }
    return map;
}

Value array(const tinyxml2::XMLElement* e, int depth) {
    ValueVector list;
    for (const tinyxml2::XMLElement* child = e->FirstChildElement(); child;
         child = child->NextSiblingElement()) {
        list.push_back(element(child, depth + 1));
    }
    return list;
}

Value element(const tinyxml2::XMLElement* e, int depth) {
    // Bounds the recursion and with it the stack. The top value has depth 0, so depth 64 is still
    // read and 65 fails.
    if (depth > kMaxDepth) fail("nested deeper than " + std::to_string(kMaxDepth) + " levels");
    std::string_view name = e->Name();
    if (name == "dict") return dict(e, depth);
    if (name == "array") return array(e, depth);
    if (name == "string" || name == "data" || name == "date") return textOf(e);
    if (name == "integer") return integer(e);
    if (name == "real") return real(e);
    if (name == "true") return true;
    if (name == "false") return false;
    fail("unknown element <" + std::string(name) + ">");
}

Value parse(const std::string& xml) {
    // Checked before the XML parser runs, so the log names the real cause instead of a syntax
    // error.
    if (xml.starts_with("bplist")) fail("binary property lists are not supported");
    tinyxml2::XMLDocument doc;
    if (doc.Parse(xml.c_str(), xml.size()) != tinyxml2::XML_SUCCESS) {
        fail(std::string("not valid XML: ") + doc.ErrorStr());
    }
    const tinyxml2::XMLElement* root = doc.RootElement();
    if (!root) fail("empty document");
    if (std::strcmp(root->Name(), "plist") != 0) return element(root, 0);  // a bare <dict> is fine too
    const tinyxml2::XMLElement* top = root->FirstChildElement();
    if (!top) fail("<plist> holds no value");
    // Extra values are refused, not dropped, so a damaged list does not pass as a shorter one.
    if (top->NextSiblingElement()) fail("<plist> holds more than one value");
    return element(top, 0);
}

}  // namespace

Value parsePlist(const std::string& xml, const std::string& sourceName) {
    try {
        return parse(xml);
    } catch (const PlistError& error) {
        return failed(Value(), "Plist: %s: %s", sourceName.c_str(), error.what.c_str());
    }
}

Value readPlistFile(const std::string& contentName) {
    std::optional<std::string> text = FileUtils::getInstance()->getStringFromFile(contentName);
    if (!text) return failed(Value(), "Plist: %s: file not found", contentName.c_str());
    return parsePlist(*text, contentName);
}

}  // namespace qv
