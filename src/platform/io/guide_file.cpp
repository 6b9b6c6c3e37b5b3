/*
 * Reads a guide, a JSON list of steps, into GuideStep values. readGuideFile() fetches the text,
 * parseGuideFile() walks the list, and StepReader checks each step and copies out its parts. The
 * first fault ends the reading with a message and no guide. Cell references are stored as text
 * here; guideCellReference() is the separate step that turns one into a cell.
 */
#include "platform/io/guide_file.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "platform/io/file_utils.h"

namespace qv {
namespace {

using Json = rapidjson::Value;

constexpr std::string_view kReferencePrefix = "_matrixNode_";
// Places of the two digits within the whole reference, counted from 0 and including the 12
// characters of the prefix.
constexpr std::size_t kRowAt = 15, kColAt = 19;

// Passing the length keeps a text whole even if it contains a zero character.
std::string text(const Json& v) {
    return std::string(v.GetString(), v.GetStringLength());
}

// The member of `object` called `key`, or null when it has none.
const Json* member(const Json& object, const char* key) {
    // FindMember() works on objects only, so callers check IsObject() first.
    auto found = object.FindMember(key);
    return found == object.MemberEnd() ? nullptr : &found->value;
}

// Reads one step; false with `error` set when it is not in the format.
class StepReader {
public:
    // Keeps a reference, so the string must outlive the reader.
    explicit StepReader(std::string& error) : error_(error) {}

    bool read(const Json& v, GuideStep& step) {
        if (!v.IsObject()) return fail("not an object");
        const Json* node = member(v, "stepNode");
        if (!node) return fail("no \"stepNode\"");
        if (!node->IsObject()) return fail("\"stepNode\" is not an object");
        const Json* touch = member(v, "shouldTouchGoon");
        if (!touch) return fail("no \"shouldTouchGoon\"");
        if (!touch->IsString()) return fail("\"shouldTouchGoon\" is not a text (\"true\" or \"false\")");
        // Anything but exactly "true" counts as false, "True" included.
        step.shouldTouchGoon = text(*touch) == "true";
        // Stops at the first part that fails, so the error names that one. The step may then be
        // half filled, and the caller drops it.
        return hilightArea(*node, step) && csbNode(*node, step) && finger(*node, step);
    }

private:
    bool fail(const std::string& what) {
        error_ = what;
        return false;
    }

    // The area, the csbNode and the finger are each optional: when absent, the step keeps its
    // default. When present, they must be well formed.
    bool hilightArea(const Json& node, GuideStep& step) {
        const Json* area = member(node, "hilightArea");
        if (!area) return true;
        if (!area->IsArray()) return fail("\"hilightArea\" is not a list of cell references");
        for (const Json& reference : area->GetArray()) {
            if (!reference.IsString())
                return fail("\"hilightArea\" holds something other than a cell reference");
            step.hilightArea.push_back(text(reference));
        }
        return true;
    }

    bool csbNode(const Json& node, GuideStep& step) {
        const Json* csb = member(node, "csbNode");
        if (!csb) return true;
        // A csbNode that is no object and one without a name end in the same message.
        const Json* name = csb->IsObject() ? member(*csb, "fileName") : nullptr;
        if (!name || !name->IsString()) return fail("\"csbNode\" has no \"fileName\" text");
        step.csbFileName = text(*name);
        return true;
    }

    bool finger(const Json& node, GuideStep& step) {
        const Json* finger = member(node, "finger");
        if (!finger) return true;
        const Json* from = finger->IsObject() ? member(*finger, "position") : nullptr;
        const Json* to = finger->IsObject() ? member(*finger, "endposition") : nullptr;
        if (!from || !from->IsString() || !to || !to->IsString())
            return fail("\"finger\" needs a \"position\" and an \"endposition\", both cell references");
        step.finger = GuideFinger{text(*from), text(*to)};
        return true;
    }

    std::string& error_;
};

}  // namespace

std::optional<GuideCell> guideCellReference(std::string_view reference) {
    // At least 20 characters are required, which makes both indexes below valid.
    // "_matrixNode_abc4def7" gives 4 and 7; the characters between the digits, and any after them,
    // are not looked at.
    if (reference.size() <= kColAt || !reference.starts_with(kReferencePrefix)) return std::nullopt;
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (!digit(reference[kRowAt]) || !digit(reference[kColAt])) return std::nullopt;
    return GuideCell{reference[kRowAt] - '0', reference[kColAt] - '0'};
}

GuideReading parseGuideFile(std::string_view json) {
    rapidjson::Document doc;
    // Iterative parsing keeps deep nesting off the stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(json.data(), json.size());
    if (doc.HasParseError()) {
        return {std::nullopt, "not valid JSON at byte " + std::to_string(doc.GetErrorOffset()) + ": " +
                                  rapidjson::GetParseError_En(doc.GetParseError())};
    }
    if (!doc.IsArray()) return {std::nullopt, "the file must hold a list of steps"};
    GuideFile guide;
    std::string error;
    StepReader reader(error);
    for (const Json& v : doc.GetArray()) {
        GuideStep step;
        // Counts from 1: with two steps already kept, a fault is reported as step 3.
        if (!reader.read(v, step))
            return {std::nullopt, "step " + std::to_string(guide.steps.size() + 1) + ": " + error};
        guide.steps.push_back(std::move(step));
    }
    // An empty list is a valid guide with no steps.
    return {std::move(guide), ""};
}

GuideReading readGuideFile(const std::string& name) {
    std::optional<std::string> json = FileUtils::getInstance()->getStringFromFile(name);
    if (!json) return {std::nullopt, "no such file, or it cannot be read"};
    return parseGuideFile(*json);
}

}  // namespace qv
