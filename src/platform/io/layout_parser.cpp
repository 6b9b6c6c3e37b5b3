// Reading the JSON layout format into a LayoutDescription. The first
// problem ends the read with a message naming where it is ("node
// root/bg/btn_close: ..."); the caller adds the file's name.
#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/io/layout_description.h"

namespace qv {
namespace {

using Json = rapidjson::Value;

// The root is depth 0, so a node at depth 64 is still read and one at 65 is refused. This bounds
// the recursion between node and field.
constexpr int kMaxDepth = 64;
constexpr int kMaxNodes = 20000;
// Counted over all tracks of the file together, not for one track.
constexpr int kMaxKeyframes = 200000;
// The upper limit for keyframe frames, clip starts and ends, and an explicit duration.
constexpr int kMaxFrame = 1000000;

// Carries the finished message from fail up to parseLayout, which catches it by this type. It is
// not a std::exception, so a handler for those would miss it.
struct LayoutError {
    std::string what;
};

// Throws, so callers need no error return, and a value reader may end in a call to it. A place of
// "node root/bg" and a problem of "must be an object" give "node root/bg: must be an object".
[[noreturn]] void fail(const std::string& where, const std::string& what) {
    throw LayoutError{where + ": " + what};
}

// std::less<> lets the sets be searched with a string_view without building a string for the
// lookup.
const std::set<std::string, std::less<>> kCommonFields = {"type",    "name",  "tag",      "position",
                                                          "anchor",  "scale", "rotation", "visible",
                                                          "opacity", "color", "z",        "children"};

// The fields each kind reads besides the common ones.
const std::set<std::string, std::less<>>& kindFields(LayoutKind kind) {
    // Parser::node consults these sets before it calls Parser::field. A field newly handled there
    // must also be listed here or among the common ones, or it is warned about and skipped.
    static const std::set<std::string, std::less<>> node = {"size"};
    static const std::set<std::string, std::less<>> sprite = {"picture", "atlas", "flipX", "flipY",
                                                              "additive"};
    static const std::set<std::string, std::less<>> image = {"picture", "atlas", "size"};
    static const std::set<std::string, std::less<>> button = {"normal", "pressed", "disabled", "atlas",
                                                              "bright", "enabled", "title",    "size"};
    static const std::set<std::string, std::less<>> text = {"text",    "font", "fontSize", "textColor",
                                                            "outline", "wrap", "align"};
    static const std::set<std::string, std::less<>> bitmapText = {"text", "font", "align"};
    static const std::set<std::string, std::less<>> box = {"size", "clip"};
    switch (kind) {
        case LayoutKind::Node:
            return node;
        case LayoutKind::Sprite:
            return sprite;
        case LayoutKind::Image:
            return image;
        case LayoutKind::Button:
            return button;
        case LayoutKind::Text:
            return text;
        case LayoutKind::BitmapText:
            return bitmapText;
        case LayoutKind::Box:
            return box;
    }
    // Reached only by a value outside the enumeration, as the cases above cover the seven kinds.
    return node;
}

// Names are matched exactly, capitals included. Nothing comes back for an unknown one, and the
// caller turns that into an error that names the node.
std::optional<LayoutKind> kindNamed(std::string_view type) {
    if (type == "node") return LayoutKind::Node;
    if (type == "sprite") return LayoutKind::Sprite;
    if (type == "image") return LayoutKind::Image;
    if (type == "button") return LayoutKind::Button;
    if (type == "text") return LayoutKind::Text;
    if (type == "bmtext") return LayoutKind::BitmapText;
    if (type == "box") return LayoutKind::Box;
    return std::nullopt;
}

std::optional<TimelineProperty> propertyNamed(std::string_view name) {
    if (name == "position") return TimelineProperty::Position;
    if (name == "scale") return TimelineProperty::Scale;
    if (name == "rotation") return TimelineProperty::Rotation;
    if (name == "opacity") return TimelineProperty::Opacity;
    if (name == "visible") return TimelineProperty::Visible;
    if (name == "picture") return TimelineProperty::Picture;
    return std::nullopt;
}

// --- Plain values -------------------------------------------------------

float number(const Json& v, const std::string& where) {
    // The limit keeps the conversion to float finite. It also lies below 16,777,216, up to which a
    // float holds whole numbers exactly, so whole values come through unchanged.
    if (!v.IsNumber() || !std::isfinite(v.GetDouble()) || std::fabs(v.GetDouble()) > 1e7) {
        fail(where, "must be a number");
    }
    return static_cast<float>(v.GetDouble());
}

// Both limits are included. A number written with a decimal point, such as 5.0, is refused because
// rapidjson stores it as a double. The null that member returns for a missing key fails here too,
// which is how required fields are enforced.
int integer(const Json& v, const std::string& where, int lo, int hi) {
    if (!v.IsInt() || v.GetInt() < lo || v.GetInt() > hi) {
        fail(where, "must be a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
    }
    return v.GetInt();
}

bool boolean(const Json& v, const std::string& where) {
    if (!v.IsBool()) fail(where, "must be true or false");
    return v.GetBool();
}

std::string text(const Json& v, const std::string& where) {
    if (!v.IsString()) fail(where, "must be a text");
    // Copied by length, so a zero character inside the text does not cut it short, and the result
    // outlives the JSON document.
    return std::string(v.GetString(), v.GetStringLength());
}

Vec2 pair(const Json& v, const std::string& where) {
    if (!v.IsArray() || v.Size() != 2) fail(where, "must be two numbers [x, y]");
    return {number(v[0], where), number(v[1], where)};
}

// A scale is one number for both directions or [x, y].
Vec2 scale(const Json& v, const std::string& where) {
    if (v.IsNumber()) {
        float s = number(v, where);
        return {s, s};
    }
    return pair(v, where);
}

// Three channels give an alpha of 255: [255, 128, 0] becomes 255, 128, 0, 255. A fourth channel is
// accepted when withAlpha is set and refused otherwise.
Color4B colour(const Json& v, const std::string& where, bool withAlpha) {
    bool ok = v.IsArray() && (v.Size() == 3 || (withAlpha && v.Size() == 4));
    if (!ok) fail(where, withAlpha ? "must be [r, g, b] or [r, g, b, a]" : "must be [r, g, b]");
    auto channel = [&](unsigned i) { return static_cast<uint8_t>(integer(v[i], where, 0, 255)); };
    return {channel(0), channel(1), channel(2), v.Size() == 4 ? channel(3) : uint8_t{255}};
}

TextAlignment alignment(const Json& v, const std::string& where) {
    std::string name = text(v, where);
    if (name == "left") return TextAlignment::Left;
    if (name == "center") return TextAlignment::Center;
    if (name == "right") return TextAlignment::Right;
    fail(where, "must be \"left\", \"center\" or \"right\"");
}

// The member's value; null when it is missing or `object` is no object.
const Json& member(const Json& object, const char* key) {
    // One shared null value, so a reference can be returned when there is nothing to refer to.
    // Callers therefore treat a missing key and one written as null alike. If a key occurs twice,
    // the first is found.
    static const Json none;
    if (!object.IsObject()) return none;
    auto found = object.FindMember(key);
    return found == object.MemberEnd() ? none : found->value;
}

// --- The parser -----------------------------------------------------------

class Parser {
public:
    explicit Parser(const std::function<void(const std::string&)>& warn) : warn_(warn) {}
    LayoutDescription parse(const std::string& json);

private:
    void node(const Json& v, LayoutNodeDescription& out, const std::string& path, int depth);
    void field(std::string_view key, const Json& v, LayoutNodeDescription& out, const std::string& path,
               int depth);
    void title(const Json& v, LayoutNodeDescription& out, const std::string& where);
    std::shared_ptr<TimelineData> timeline(const Json& v);
    TimelineTrack track(const Json& v, const std::string& where);
    TimelineKeyframe keyframe(const Json& v, const TimelineTrack& track, const std::string& where);

    // A reference, not a copy: the caller's function must outlive the parser. parseLayout uses the
    // parser as a temporary within one call, which keeps to this.
    const std::function<void(const std::string&)>& warn_;
    // Running totals for the whole document. They are not reset, so one Parser reads one file.
    int nodes_ = 0;
    int keyframes_ = 0;
};

// Reads one node into out and, through field's "children" branch, the nodes below it. The path is
// for messages and does not end up in the description. The limits are tested before the node's
// members are looked at.
void Parser::node(const Json& v, LayoutNodeDescription& out, const std::string& path, int depth) {
    std::string where = "node " + path;
    if (!v.IsObject()) fail(where, "must be an object");
    if (depth > kMaxDepth) fail(where, "nested deeper than " + std::to_string(kMaxDepth) + " levels");
    if (++nodes_ > kMaxNodes) fail(where, "more than " + std::to_string(kMaxNodes) + " nodes");
    // Read ahead of the loop because the kind decides which other fields are accepted, and "type"
    // may stand anywhere in the object. Without it the node stays a plain Node.
    const Json& type = member(v, "type");
    if (!type.IsNull()) {
        std::string name = text(type, where + " \"type\"");
        auto kind = kindNamed(name);
        if (!kind) fail(where, "unknown type \"" + name + "\"");
        out.kind = *kind;
    }
    // Members are taken in file order. A plain field written twice is stored twice, so the later
    // value stands.
    for (auto m = v.MemberBegin(); m != v.MemberEnd(); ++m) {
        std::string_view key(m->name.GetString(), m->name.GetStringLength());
        if (!kCommonFields.count(key) && !kindFields(out.kind).count(key)) {
            warn_(where + ": field \"" + std::string(key) + "\" is not read for this type (ignored)");
            continue;
        }
        field(key, m->value, out, path, depth);
    }
}

// Stores one member that node has already checked against the kind, so the branches here do not
// test the kind again. Names shared by kinds share a branch: a button's "normal" lands in the same
// place as a sprite's "picture". A value of the wrong shape throws and ends the whole read.
void Parser::field(std::string_view key, const Json& v, LayoutNodeDescription& out, const std::string& path,
                   int depth) {
    std::string where = "node " + path + " \"" + std::string(key) + "\"";
    if (key == "type") return;  // read first
    if (key == "name")
        out.name = text(v, where);
    else if (key == "tag")
        out.tag = integer(v, where, -1, INT32_MAX);
    else if (key == "position")
        out.position = pair(v, where);
    else if (key == "anchor")
        out.anchor = pair(v, where);
    else if (key == "scale")
        out.scale = scale(v, where);
    else if (key == "rotation")
        out.rotation = number(v, where);
    else if (key == "visible")
        out.visible = boolean(v, where);
    else if (key == "opacity")
        out.opacity = static_cast<uint8_t>(integer(v, where, 0, 255));
    else if (key == "color") {
        // Read without alpha, so a fourth channel is an error here; a node's transparency comes
        // from "opacity".
        Color4B c = colour(v, where, false);
        out.color = {c.r, c.g, c.b};
    } else if (key == "size") {
        Vec2 s = pair(v, where);
        if (s.x < 0 || s.y < 0) fail(where, "must not be negative");
        out.size = Size(s.x, s.y);
    } else if (key == "z")
        out.z = integer(v, where, -100000, 100000);
    else if (key == "picture" || key == "normal")
        out.picture = text(v, where);
    else if (key == "pressed")
        out.pressed = text(v, where);
    else if (key == "disabled")
        out.disabled = text(v, where);
    else if (key == "atlas")
        out.atlas = text(v, where);
    else if (key == "flipX")
        out.flipX = boolean(v, where);
    else if (key == "flipY")
        out.flipY = boolean(v, where);
    else if (key == "additive")
        out.additive = boolean(v, where);
    else if (key == "bright")
        out.bright = boolean(v, where);
    else if (key == "enabled")
        out.enabled = boolean(v, where);
    else if (key == "clip")
        out.clip = boolean(v, where);
    else if (key == "title")
        title(v, out, where);
    else if (key == "text")
        out.text = text(v, where);
    else if (key == "font")
        out.font = text(v, where);
    else if (key == "fontSize") {
        // An out-of-range size is an error here, whereas a button title's size is clamped.
        out.fontSize = number(v, where);
        if (out.fontSize <= 0 || out.fontSize > 500) fail(where, "must be above 0 and at most 500");
    } else if (key == "textColor")
        out.textColor = colour(v, where, true);
    else if (key == "outline") {
        if (!v.IsObject()) fail(where, "must be an object with \"size\" and \"color\"");
        // "size" is required, since a missing one arrives as null and integer refuses it. "color"
        // may be left out, which keeps the opaque black default.
        out.outlineSize = integer(member(v, "size"), where + " size", 0, 50);
        if (!member(v, "color").IsNull())
            out.outlineColor = colour(member(v, "color"), where + " color", true);
    } else if (key == "wrap")
        out.wrapWidth = std::max(0.0f, number(v, where));
    else if (key == "align")
        out.alignment = alignment(v, where);
    else if (key == "children") {
        if (!v.IsArray()) fail(where, "must be a list of nodes");
        for (rapidjson::SizeType i = 0; i < v.Size(); ++i) {
            LayoutNodeDescription child;
            // Looked up early just for the path in messages. A child without a text name is shown
            // by its index, such as "root/bg/[2]" for the third one.
            const Json& name = member(v[i], "name");
            std::string childPath =
                path + "/" + (name.IsString() ? name.GetString() : "[" + std::to_string(i) + "]");
            // The child is filled completely before it is moved into the list, so children keep
            // the order of the file.
            node(v[i], child, childPath, depth + 1);
            out.children.push_back(std::move(child));
        }
    }
}

// Fills the same text, font, size and colour fields that a text node uses. The title's "color"
// goes to textColor, because the node's own colour is a separate field. A font size outside 1 to
// 500 is pulled to the nearer end: 0 becomes 1 and 900 becomes 500.
void Parser::title(const Json& v, LayoutNodeDescription& out, const std::string& where) {
    if (!v.IsObject()) fail(where, "must be an object with \"text\", \"font\", \"fontSize\" and \"color\"");
    for (auto m = v.MemberBegin(); m != v.MemberEnd(); ++m) {
        std::string_view key(m->name.GetString(), m->name.GetStringLength());
        std::string at = where + " " + std::string(key);
        if (key == "text")
            out.text = text(m->value, at);
        else if (key == "font")
            out.font = text(m->value, at);
        else if (key == "fontSize")
            out.fontSize = std::clamp(number(m->value, at), 1.0f, 500.0f);
        else if (key == "color")
            out.textColor = colour(m->value, at, true);
        else
            warn_(where + ": field \"" + std::string(key) + "\" is not read (ignored)");
    }
}

// Reads the value according to the track's property, so track must have set that beforehand.
// Position and scale fill both coordinates, rotation and opacity use x alone, and the other two
// have fields of their own.
TimelineKeyframe Parser::keyframe(const Json& v, const TimelineTrack& track, const std::string& where) {
    if (!v.IsObject()) fail(where, "must be an object with \"frame\" and \"value\"");
    if (++keyframes_ > kMaxKeyframes)
        fail(where, "more than " + std::to_string(kMaxKeyframes) + " keyframes");
    TimelineKeyframe k;
    k.frame = integer(member(v, "frame"), where + " \"frame\"", 0, kMaxFrame);
    const Json& value = member(v, "value");
    std::string at = where + " \"value\"";
    switch (track.property) {
        case TimelineProperty::Position:
            k.value = pair(value, at);
            break;
        case TimelineProperty::Scale:
            k.value = scale(value, at);
            break;
        case TimelineProperty::Rotation:
            k.value.x = number(value, at);
            break;
        case TimelineProperty::Opacity:
            k.value.x = static_cast<float>(integer(value, at, 0, 255));
            break;
        case TimelineProperty::Visible:
            k.visible = boolean(value, at);
            break;
        case TimelineProperty::Picture:
            k.picture = text(value, at);
            break;
    }
    const Json& easing = member(v, "ease");
    if (!easing.IsNull()) {
        std::string name = text(easing, where + " \"ease\"");
        if (name == "hold") {
            // An empty easing is how "hold" is stored.
            k.easing.reset();
        } else {
            k.easing = easingFromName(name, false);
            // An unknown name also yields an empty easing, so it has to be refused here or it
            // would pass for "hold".
            if (!k.easing) fail(where + " \"ease\"", "unknown easing \"" + name + "\"");
        }
    }
    return k;
}

// Reads one track: a node name that may be missing, one property, and the keyframes that set it.
TimelineTrack Parser::track(const Json& v, const std::string& where) {
    if (!v.IsObject()) fail(where, "must be an object with \"node\", \"property\" and \"keyframes\"");
    TimelineTrack t;
    if (!member(v, "node").IsNull()) t.node = text(member(v, "node"), where + " \"node\"");
    std::string property = text(member(v, "property"), where + " \"property\"");
    auto p = propertyNamed(property);
    if (!p) fail(where, "unknown property \"" + property + "\"");
    t.property = *p;
    if (!member(v, "atlas").IsNull()) t.atlas = text(member(v, "atlas"), where + " \"atlas\"");
    const Json& keys = member(v, "keyframes");
    // At least one keyframe is required because timeline reads the last one of each track to find
    // where it ends.
    if (!keys.IsArray() || keys.Empty()) fail(where, "\"keyframes\" must be a list of at least one keyframe");
    for (rapidjson::SizeType i = 0; i < keys.Size(); ++i) {
        t.keyframes.push_back(keyframe(keys[i], t, where + " keyframe " + std::to_string(i)));
        // Equal frames are refused as well as falling ones: 0, 10, 10 fails at keyframe 2,
        // counting from 0.
        if (i > 0 && t.keyframes[i].frame <= t.keyframes[i - 1].frame) {
            fail(where + " keyframe " + std::to_string(i), "frames must rise from one keyframe to the next");
        }
    }
    return t;
}

// Reads the rate, the tracks and the clips, then settles the duration. Each of the parts may be
// missing, but one of the wrong type is an error.
std::shared_ptr<TimelineData> Parser::timeline(const Json& v) {
    if (!v.IsObject()) fail("timeline", "must be an object");
    auto data = std::make_shared<TimelineData>();
    const Json& fps = member(v, "fps");
    if (!fps.IsNull()) {
        data->fps = number(fps, "timeline \"fps\"");
        if (data->fps <= 0 || data->fps > 1000) fail("timeline \"fps\"", "must be above 0 and at most 1000");
    }
    const Json& tracks = member(v, "tracks");
    if (!tracks.IsNull() && !tracks.IsArray()) fail("timeline \"tracks\"", "must be a list");
    // The latest frame used by a keyframe or a clip's end. Tracks ending at 40 and 60 and a clip
    // ending at 75 leave 75.
    int last = 0;
    // The null test comes before Size, which rapidjson permits on arrays alone.
    for (rapidjson::SizeType i = 0; !tracks.IsNull() && i < tracks.Size(); ++i) {
        data->tracks.push_back(track(tracks[i], "timeline track " + std::to_string(i)));
        last = std::max(last, data->tracks.back().keyframes.back().frame);
    }
    const Json& clips = member(v, "clips");
    if (!clips.IsNull() && !clips.IsArray()) fail("timeline \"clips\"", "must be a list");
    for (rapidjson::SizeType i = 0; !clips.IsNull() && i < clips.Size(); ++i) {
        std::string where = "timeline clip " + std::to_string(i);
        if (!clips[i].IsObject()) fail(where, "must be an object with \"name\", \"start\" and \"end\"");
        TimelineClip clip{text(member(clips[i], "name"), where + " \"name\""),
                          integer(member(clips[i], "start"), where + " \"start\"", 0, kMaxFrame),
                          integer(member(clips[i], "end"), where + " \"end\"", 0, kMaxFrame)};
        // A clip may start and end on the same frame.
        if (clip.end < clip.start) fail(where, "ends before it starts");
        // Clip names are unique within a file; a repeated one is an error, not a replacement.
        for (const TimelineClip& other : data->clips) {
            if (other.name == clip.name) fail(where, "a second clip named \"" + clip.name + "\"");
        }
        last = std::max(last, clip.end);
        data->clips.push_back(std::move(clip));
    }
    // The default, kept when the file gives no duration. A given one may be longer but not
    // shorter: with a last frame of 75, 90 is accepted and 70 is refused.
    data->duration = last;
    const Json& duration = member(v, "duration");
    if (!duration.IsNull()) {
        data->duration = integer(duration, "timeline \"duration\"", 0, kMaxFrame);
        if (data->duration < last) fail("timeline \"duration\"", "ends before a clip or keyframe");
    }
    return data;
}

// The line of a character offset, for parse errors.
std::size_t lineOf(const std::string& text, std::size_t offset) {
    return 1 + static_cast<std::size_t>(
                   std::count(text.begin(), text.begin() + std::min(offset, text.size()), '\n'));
}

// Checks the syntax first, then the root node and its tree, then the timeline. The JSON document
// lives until the end of this method, and the references that member returns point into it.
LayoutDescription Parser::parse(const std::string& json) {
    rapidjson::Document doc;
    // Iterative parsing keeps deep nesting off the stack; comments and
    // trailing commas are allowed, as layouts are written by hand.
    constexpr unsigned kFlags =
        rapidjson::kParseIterativeFlag | rapidjson::kParseCommentsFlag | rapidjson::kParseTrailingCommasFlag;
    doc.Parse<kFlags>(json.data(), json.size());
    if (doc.HasParseError()) {
        fail("line " + std::to_string(lineOf(json, doc.GetErrorOffset())),
             std::string("not valid JSON: ") + rapidjson::GetParseError_En(doc.GetParseError()));
    }
    if (!doc.IsObject()) fail("the file", "must hold an object with \"root\"");
    LayoutDescription layout;
    const Json& version = member(doc, "layout");
    // Called for its check alone: a version other than 1 is refused, and a file without one is
    // read.
    if (!version.IsNull()) integer(version, "\"layout\" (the format's version)", 1, 1);
    const Json& root = member(doc, "root");
    if (root.IsNull()) fail("the file", "has no \"root\" node");
    const Json& name = member(root, "name");
    // The root's own name starts the path in messages, with "root" standing in when it has none.
    node(root, layout.root, name.IsString() ? name.GetString() : "root", 0);
    const Json& timelineJson = member(doc, "timeline");
    if (!timelineJson.IsNull()) layout.timeline = timeline(timelineJson);
    const Json& top = doc;
    // Runs last, so these warnings appear for a file whose known parts were read without error.
    for (auto m = top.MemberBegin(); m != top.MemberEnd(); ++m) {
        std::string_view key(m->name.GetString(), m->name.GetStringLength());
        if (key != "layout" && key != "root" && key != "timeline") {
            warn_("field \"" + std::string(key) + "\" is not read (ignored)");
        }
    }
    return layout;
}

}  // namespace

std::variant<LayoutDescription, std::string> parseLayout(
    const std::string& json, const std::function<void(const std::string&)>& warn) {
    // A LayoutError stops here and becomes the message half of the result. Other exceptions, such
    // as one thrown by warn, pass through to the caller. Warnings sent before a failure have
    // already reached the caller.
    try {
        return Parser(warn).parse(json);
    } catch (const LayoutError& error) {
        return error.what;
    }
}

}  // namespace qv
