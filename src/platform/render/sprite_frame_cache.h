// The sprite-frame cache: atlas frames by frame name, read from sprite-sheet
// property lists in "format" 2 (frame / offset / rotated / sourceColorRect /
// sourceSize) or 3 (textureRect / textureRotated / spriteOffset / spriteSize /
// spriteSourceSize, with aliases); older formats 1 and 2 share one reader.
// The sheet's picture is metadata.textureFileName beside the list, else the
// list's own name ending in ".png". A frame that does not fit in its picture
// is skipped with a log line; a sheet that cannot be read adds nothing.
// Frame-loop thread only. Depends on the plist reader and the texture cache.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/render/sprite_frame.h"

namespace qv {

// Where a picture named by code or a layout comes from: a picture file, or
// a frame already in the sprite-frame cache.
enum class PictureSource { File, Frame };

// The picture as a frame (a file's whole texture, through the texture
// cache); null and a log line when it cannot be found.
SpriteFrame* findPicture(const std::string& name, PictureSource source);

class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    // Adds every frame of the sheet (once: a sheet already read is not read
    // again). False, with a log line, when the sheet or its picture cannot be read.
    bool addSpriteFramesWithFile(const std::string& plist);
    // The same with the sheet's picture named by the caller.
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Asked before every piece is made: no string is built for the question.
    bool isSpriteFramesWithFileLoaded(std::string_view plist) const { return sheets_.contains(plist); }

    // The frame, or null and a log line naming it.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    // The frame, or null for the caller to explain.
    SpriteFrame* findSpriteFrame(const std::string& name) const;
    bool hasSpriteFrame(const std::string& name) const { return frames_.count(name) > 0; }

    // Drops the frames only the cache still holds; a sheet with a dropped
    // frame is read again by the next addSpriteFramesWithFile.
    void removeUnusedSpriteFrames();
    void removeAllSpriteFrames();
    std::size_t size() const { return frames_.size(); }

private:
    SpriteFrameCache() = default;
    bool readSheet(const std::string& plist, const std::string* textureFile);

    struct Entry {
        RefPtr<SpriteFrame> frame;
        std::string sheet;  // "" for frames added one by one
    };
    std::unordered_map<std::string, Entry> frames_;
    std::set<std::string, std::less<>> sheets_;
};

}  // namespace qv
