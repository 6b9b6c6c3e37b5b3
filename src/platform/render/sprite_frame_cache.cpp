/*
 * Turns sprite-sheet lists into SpriteFrames kept by name. readSheet loads the list, picks and
 * loads its picture, then has readFrame check each entry before it goes into frames_. frames_ and
 * sheets_ work together: each entry remembers its sheet, so dropping a frame also forgets that the
 * sheet was read, and the next request reads it again. The cache holds a reference to its frames,
 * and removeUnusedSpriteFrames compares those references with the frame's own count.
 */
#include "platform/render/sprite_frame_cache.h"

#include <cmath>
#include <optional>
#include <vector>
#include "platform/base/charconv.h"

#include "platform/base/log.h"
#include "platform/io/plist.h"
#include "platform/render/texture_cache.h"

namespace qv {
namespace {

// "{{x,y},{w,h}}", "{x,y}": exactly `count` finite numbers, or nothing.
std::optional<std::vector<float>> numbers(const Value& value, std::size_t count) {
    if (value.type() != Value::Type::String) return std::nullopt;
    std::string text = value.asString();
    std::vector<float> out;
    const char* p = text.data();
    const char* end = p + text.size();
    while (p < end) {
        // Braces, commas and spaces are all skipped as separators, so their nesting is not
        // checked: "{{1,2},{3,4}}" and "1 2 3 4" both give four numbers.
        if (*p == '{' || *p == '}' || *p == ',' || *p == ' ') {
            ++p;
            continue;
        }
        float n = 0;
        auto [next, ec] = qv::from_chars(p, end, n);
        // Any other character fails the parse here, and so do infinities and NaN, which would slip
        // through the range comparisons in readFrame.
        if (ec != std::errc() || !std::isfinite(n)) return std::nullopt;
        out.push_back(n);
        p = next;
    }
    if (out.size() != count) return std::nullopt;
    return out;
}

// The key names for the same four facts, so that readFrame serves all formats.
struct FrameKeys {
    const char* rect;
    const char* offset;
    const char* rotated;
    const char* sourceSize;
};
constexpr FrameKeys kFormat2{"frame", "offset", "rotated", "sourceSize"};
constexpr FrameKeys kFormat3{"textureRect", "spriteOffset", "textureRotated", "spriteSourceSize"};

// One frame's description, or a log line saying why it is skipped.
SpriteFrame* readFrame(const ValueMap& info, const FrameKeys& keys, Texture2D* texture,
                       const std::string& where) {
    auto rect = numbers(valueAt(info, keys.rect), 4);
    if (!rect) return failed(nullptr, "SpriteFrameCache: %s: no valid \"%s\"", where.c_str(), keys.rect);
    const Value& offsetValue = valueAt(info, keys.offset);
    const Value& sourceValue = valueAt(info, keys.sourceSize);
    // A missing offset means centred, and a missing source size means the picture was not trimmed.
    // A value that is present but malformed gives nullopt and the frame is skipped.
    auto offset = offsetValue.isNull() ? std::vector<float>{0, 0} : numbers(offsetValue, 2);
    auto source = sourceValue.isNull() ? std::vector<float>{(*rect)[2], (*rect)[3]} : numbers(sourceValue, 2);
    if (!offset || !source)
        return failed(nullptr, "SpriteFrameCache: %s: a bad \"%s\" or \"%s\"", where.c_str(), keys.offset,
                      keys.sourceSize);
    bool rotated = valueAt(info, keys.rotated).asBool();
    float x = (*rect)[0], y = (*rect)[1], w = (*rect)[2], h = (*rect)[3];
    // The rectangle gives the upright size, so the sides are exchanged to test the space really
    // taken. A rotated 20x40 frame at x = 70 in a 100-wide picture reaches 110 and is refused,
    // though its upright width would fit.
    float storedW = rotated ? h : w, storedH = rotated ? w : h;
    // Places are in the picture's units: the same sheet serves every picture set.
    Size units = texture->getContentSize();
    if (x < 0 || y < 0 || w < 0 || h < 0 || x + storedW > units.width || y + storedH > units.height) {
        return failed(nullptr, "SpriteFrameCache: %s: the frame lies outside its %gx%g picture",
                      where.c_str(), static_cast<double>(units.width), static_cast<double>(units.height));
    }
    return SpriteFrame::create(texture, Rect(x, y, w, h), rotated, Vec2((*offset)[0], (*offset)[1]),
                               Size((*source)[0], (*source)[1]));
}

// Keeps the slash so a file name can be appended directly: "ui/a.plist" gives "ui/", and a name
// without a folder gives "".
std::string folderOf(const std::string& name) {
    auto slash = name.rfind('/');
    return slash == std::string::npos ? std::string() : name.substr(0, slash + 1);
}

std::string withPngExtension(const std::string& name) {
    auto dot = name.rfind('.');
    auto slash = name.rfind('/');
    // A dot in a folder name is no extension: "v1.2/icons" becomes "v1.2/icons.png", while
    // "ui/a.plist" becomes "ui/a.png".
    bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? name.substr(0, dot) : name) + ".png";
}

}  // namespace

SpriteFrame* findPicture(const std::string& name, PictureSource source) {
    if (source == PictureSource::Frame) return SpriteFrameCache::getInstance()->getSpriteFrameByName(name);
    Texture2D* texture = TextureCache::getInstance()->addImage(name);
    // Makes a new frame on each call and does not enter it in the sprite-frame cache.
    return texture ? SpriteFrame::create(texture) : nullptr;
}

SpriteFrameCache* SpriteFrameCache::getInstance() {
    static SpriteFrameCache* cache = new SpriteFrameCache();  // never destroyed, like the texture cache
    return cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    return readSheet(plist, nullptr);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    return readSheet(plist, &textureFile);
}

bool SpriteFrameCache::readSheet(const std::string& plist, const std::string* textureFile) {
    // Only the list's name is compared, so asking again with another picture changes nothing and
    // still returns true.
    if (sheets_.count(plist)) return true;
    Value sheet = readPlistFile(plist);
    if (sheet.isNull()) return false;  // the reader said why
    const ValueMap& root = sheet.asMap();
    const ValueMap& metadata = valueAt(root, "metadata").asMap();
    if (valueAt(root, "frames").type() != Value::Type::Map)
        return failed(false, "SpriteFrameCache: %s: no \"frames\" dictionary", plist.c_str());
    int format = valueAt(metadata, "format").asInt();
    if (format < 1 || format > 3)
        return failed(false, "SpriteFrameCache: %s: sheet format %d is not supported (1, 2 or 3 are)",
                      plist.c_str(), format);
    std::string picture;
    if (textureFile) {
        // Used as given; a name from the metadata is instead taken relative to the list's folder,
        // so "a.png" in "ui/a.plist" means "ui/a.png".
        picture = *textureFile;
    } else if (std::string named = valueAt(metadata, "textureFileName").asString(); !named.empty()) {
        picture = folderOf(plist) + named;
    } else {
        picture = withPngExtension(plist);
    }
    Texture2D* texture = TextureCache::getInstance()->addImage(picture);
    if (!texture)
        return failed(false, "SpriteFrameCache: %s: its picture '%s' could not be loaded", plist.c_str(),
                      picture.c_str());
    const FrameKeys& keys = format == 3 ? kFormat3 : kFormat2;
    for (const auto& [name, info] : valueAt(root, "frames").asMap()) {
        SpriteFrame* frame = readFrame(info.asMap(), keys, texture, plist + ": frame '" + name + "'");
        // One bad frame does not fail the sheet; readFrame has logged it and the others are still
        // added.
        if (!frame) continue;
        // A name already present is replaced, even if it came from another sheet.
        frames_[name] = Entry{frame, plist};
        for (const Value& alias : valueAt(info.asMap(), "aliases").asVector()) {
            // Aliases share the frame object, and each entry holds its own reference to it.
            frames_[alias.asString()] = Entry{frame, plist};
        }
    }
    // Recorded last, so a sheet that failed above is tried again on the next request.
    sheets_.insert(plist);
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame) frames_[name] = Entry{frame, ""};
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    SpriteFrame* frame = findSpriteFrame(name);
    if (!frame) return failed(nullptr, "SpriteFrameCache: no frame named '%s'", name.c_str());
    return frame;
}

SpriteFrame* SpriteFrameCache::findSpriteFrame(const std::string& name) const {
    auto found = frames_.find(name);
    // The pointer is borrowed; a caller that keeps the frame must hold its own reference, or it
    // may go when the cache drops it.
    return found == frames_.end() ? nullptr : found->second.frame.get();
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    // An aliased frame sits under several names; it is unused when the
    // cache's own entries are all that hold it. Decide before erasing, as
    // erasing changes the counts.
    std::unordered_map<const SpriteFrame*, int> held;
    for (const auto& [name, entry] : frames_) ++held[entry.frame.get()];
    std::set<const SpriteFrame*> unused;
    for (const auto& [frame, count] : held) {
        // A frame under its name and two aliases is held three times by the cache: a count of 3
        // means nobody else has it, and a count of 4 keeps it.
        if (frame->referenceCount() == count) unused.insert(frame);
    }
    std::erase_if(frames_, [&](const auto& entry) {
        if (!unused.count(entry.second.frame.get())) return false;
        // Other frames of the sheet may stay; reading the sheet again puts new frame objects under
        // their names too.
        sheets_.erase(entry.second.sheet);
        return true;
    });
}

void SpriteFrameCache::removeAllSpriteFrames() {
    // Frames referenced elsewhere live on. The sheet names must go as well, or later requests
    // would return true without adding anything.
    frames_.clear();
    sheets_.clear();
}

}  // namespace qv
