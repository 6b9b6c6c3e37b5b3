// The texture cache: one Texture2D per picture file, found by content name
// (or absolute path) and kept until purged. Frame-loop thread only, except
// that addImageAsync reads and decodes on a worker thread and answers on
// the frame loop. Depends on FileUtils and the image decoder.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>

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
    // A cached texture, or null; loads nothing.
    Texture2D* getTextureForKey(const std::string& name) const;

    // Drops every texture that only the cache still holds.
    void removeUnusedTextures();
    void removeAllTextures();
    std::size_t size() const { return textures_.size(); }

    // For pictures loaded from then on; those already loaded stay as they are.
    void setDefaultPixelFormat(PixelFormat format) { format_ = format; }
    PixelFormat getDefaultPixelFormat() const { return format_; }

private:
    TextureCache() = default;
    // Cache key: the resolved path, so that two names of one file share it.
    static std::string keyFor(const std::string& name);
    // The texture of a decoded picture, in the default pixel format, kept under `key`.
    Texture2D* keep(const std::string& key, Image& image);

    std::unordered_map<std::string, RefPtr<Texture2D>> textures_;
    PixelFormat format_ = PixelFormat::RGBA8888;
};

}  // namespace qv
