#include "platform/render/texture_cache.h"

#include <thread>

#include "platform/base/log.h"
#include "platform/io/file_utils.h"
#include "platform/io/image.h"
#include "platform/runtime/director.h"

namespace qv {

TextureCache* TextureCache::getInstance() {
    // Never destroyed: textures may hold backend handles that must not be
    // released after the backend has gone at exit.
    static TextureCache* cache = new TextureCache();
    return cache;
}

std::string TextureCache::keyFor(const std::string& name) {
    return FileUtils::getInstance()->fullPathForFilename(name);
}

Texture2D* TextureCache::addImage(const std::string& name) {
    std::string key = keyFor(name);
    if (key.empty()) return failed(nullptr, "TextureCache: picture '%s' not found", name.c_str());
    if (auto found = textures_.find(key); found != textures_.end()) return found->second.get();
    auto image = loadImageFile(key);
    return image ? keep(key, *image) : nullptr;
}

Texture2D* TextureCache::keep(const std::string& key, Image& image) {
    if (format_ == PixelFormat::RGBA4444) {
        // Each channel keeps its top four bits, spread back over 0-255 (0xF → 0xFF).
        for (uint8_t& channel : image.rgba) channel = static_cast<uint8_t>((channel >> 4) * 17);
    }
    Texture2D* texture = Texture2D::create(image.width, image.height, std::move(image.rgba));
    if (texture) textures_[key] = texture;
    return texture;
}

void TextureCache::addImageAsync(const std::string& name, std::function<void(Texture2D*)> done) {
    std::string key = keyFor(name);
    if (key.empty() || textures_.count(key)) {
        // Answer on the frame loop in every case, so callers see one order.
        if (key.empty()) log("TextureCache: picture '%s' not found", name.c_str());
        Director::getInstance()->performOnFrameThread([this, key, done] { done(getTextureForKey(key)); });
        return;
    }
    auto load = [this, key, done = std::move(done)]() mutable {
        auto image = loadImageFile(key);
        Director::getInstance()->performOnFrameThread([this, key, image = std::move(image), done]() mutable {
            Texture2D* texture = nullptr;
            if (auto found = textures_.find(key); found != textures_.end()) {
                texture = found->second.get();  // loaded meanwhile by someone else
            } else if (image) {
                texture = keep(key, *image);
            }
            done(texture);
        });
    };
#ifdef __EMSCRIPTEN__
    // The browser build has no threads: the picture is decoded on the frame loop, after this frame.
    Director::getInstance()->performOnFrameThread(std::move(load));
#else
    std::thread(std::move(load)).detach();
#endif
}

Texture2D* TextureCache::getTextureForKey(const std::string& name) const {
    auto found = textures_.find(keyFor(name));
    return found == textures_.end() ? nullptr : found->second.get();
}

void TextureCache::removeUnusedTextures() {
    std::erase_if(textures_, [](const auto& entry) { return entry.second->referenceCount() == 1; });
}

void TextureCache::removeAllTextures() {
    textures_.clear();
}

}  // namespace qv
