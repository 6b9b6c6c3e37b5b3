// The texture cache: one Texture2D per picture file, found by content name
// (or absolute path) and kept until purged. A content name is read from the
// picture set the screen wants (see picture_sets.h); the texture then has
// that many pixels per unit and the same size in units as any other set.
// Frame-loop thread only, except that addImageAsync reads and decodes on a
// few decoder threads and answers on the frame loop. Depends on FileUtils, the
// picture sets and the image decoder.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_map>

#include "platform/io/picture_sets.h"
#include "platform/render/texture.h"

namespace qv {

struct Image;

// How pictures are kept once loaded: 8 bits per channel, or 4 (as a phone
// with little memory keeps them: gradients show steps).
enum class PixelFormat { RGBA8888, RGBA4444 };

class TextureCache {
public:
    static TextureCache* getInstance();

    // The picture's texture, decoding it on first use; null and a log line
    // when the file is missing or is not a picture.
    Texture2D* addImage(const std::string& name);
    // Loads off the frame loop; `done` runs on the frame loop with the
    // texture, or null when it could not be loaded.
    void addImageAsync(const std::string& name, std::function<void(Texture2D*)> done);
    // Blocks until every addImageAsync started so far has handed its answer to the frame loop (its
    // `done` runs at the next step). Only for runs in virtual time (headless tools and tests), where
    // decoding must take no game time; the game's own frame loop never waits.
    void waitForDecodes();
    // A cached texture, or null; loads nothing.
    Texture2D* getTextureForKey(const std::string& name) const;

    // The picture set pictures are read from from now on (1 to 3; see
    // pictureSetFor). Textures already made keep theirs.
    void setPictureSet(int set);
    int getPictureSet() const { return set_; }

    // Drops every texture that only the cache still holds.
    void removeUnusedTextures();
    // Drops the picture's texture if only the cache still holds it.
    void removeUnusedTexture(const std::string& name);
    void removeAllTextures();
    std::size_t size() const { return textures_.size(); }
    // The pixels of every texture held, four bytes each: the memory the pictures take as textures.
    std::size_t memoryBytes() const;

    // For pictures loaded from then on; those already loaded stay as they are.
    void setDefaultPixelFormat(PixelFormat format) { format_ = format; }
    PixelFormat getDefaultPixelFormat() const { return format_; }

    // For runs that draw nothing (the simulator): pictures loaded from then on have only their header
    // read, for their size, and are decoded if and when their pixels are first wanted. A picture whose
    // header is fine but whose pixels are damaged then shows nothing instead of being refused.
    // addImageAsync always decodes.
    void setDecodeWhenDrawn(bool later) { decodeWhenDrawn_ = later; }

private:
    TextureCache() = default;
    // The file to read; its path is the cache key, so that two names of one file share it.
    PictureFile locate(const std::string& name) const;
    // The texture of a decoded picture, in the default pixel format, kept under its file's path.
    Texture2D* keep(const PictureFile& file, Image& image);

    std::unordered_map<std::string, RefPtr<Texture2D>> textures_;
    PixelFormat format_ = PixelFormat::RGBA8888;
    int set_ = 1;
    bool decodeWhenDrawn_ = false;

    // Decodes started and not yet handed to the frame loop.
    std::mutex decodingMutex_;
    std::condition_variable decoded_;
    int decoding_ = 0;
};

}  // namespace qv
