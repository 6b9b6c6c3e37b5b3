#include "platform/render/texture_cache.h"

#include <algorithm>

#include "platform/base/log.h"
#include "platform/io/file_utils.h"
#include "platform/io/image.h"
#include "platform/runtime/director.h"
#include "platform/runtime/work_queue.h"

namespace qv {
namespace {

void applyFormat(Image& image, PixelFormat format) {
    if (format == PixelFormat::RGBA4444) {
        // Each channel keeps its top four bits, spread back over 0-255 (0xF → 0xFF).
        for (uint8_t& channel : image.rgba) channel = static_cast<uint8_t>((channel >> 4) * 17);
    }
}

// The threads that read and decode pictures: a free one takes the next picture asked for. A few are
// enough to keep a phone's cores busy without a thread per picture. Unlike the cache they are destroyed
// at exit: they finish what was asked and are joined. (The browser build has no threads: there the
// pictures are decoded on the frame loop, between frames, so nothing there may wait for decodes.)
WorkQueue& decoders() {
    static WorkQueue threads(3);
    return threads;
}

}  // namespace

TextureCache* TextureCache::getInstance() {
    // Never destroyed: textures may hold backend handles that must not be
    // released after the backend has gone at exit.
    static TextureCache* cache = new TextureCache();
    return cache;
}

PictureFile TextureCache::locate(const std::string& name) const {
    return findPictureFile(name, set_);
}

void TextureCache::setPictureSet(int set) {
    set_ = std::clamp(set, 1, kDensestPictureSet);
}

Texture2D* TextureCache::addImage(const std::string& name) {
    PictureFile file = locate(name);
    if (file.path.empty()) return failed(nullptr, "TextureCache: picture '%s' not found", name.c_str());
    if (auto found = textures_.find(file.path); found != textures_.end()) return found->second.get();
    auto image = loadImageFile(file.path, decodeWhenDrawn_ ? ImagePart::SizeOnly : ImagePart::Pixels);
    return image ? keep(file, *image) : nullptr;
}

Texture2D* TextureCache::keep(const PictureFile& file, Image& image) {
    // Read again, in the same format, should a backend need the pixels after letting them go (or
    // before it ever had them, for a picture whose size alone was read).
    auto decode = [path = file.path, format = format_] {
        auto again = loadImageFile(path);
        if (!again) return std::vector<uint8_t>();
        applyFormat(*again, format);
        return std::move(again->rgba);
    };
    Texture2D* texture = nullptr;
    if (image.rgba.empty()) {
        texture = Texture2D::createDecodedWhenDrawn(image.width, image.height, decode);
    } else {
        applyFormat(image, format_);
        texture = Texture2D::create(image.width, image.height, std::move(image.rgba));
        if (texture) texture->setReload(decode);
    }
    if (!texture) return nullptr;
    texture->setPixelsPerUnit(static_cast<float>(file.set));
    textures_[file.path] = texture;
    return texture;
}

void TextureCache::addImageAsync(const std::string& name, std::function<void(Texture2D*)> done) {
    PictureFile file = locate(name);
    std::string key = file.path;
    if (key.empty() || textures_.count(key)) {
        // Answer on the frame loop in every case, so callers see one order.
        if (key.empty()) log("TextureCache: picture '%s' not found", name.c_str());
        Director::getInstance()->performOnFrameThread([this, key, done] { done(getTextureForKey(key)); });
        return;
    }
    {
        std::lock_guard lock(decodingMutex_);
        ++decoding_;
    }
    decoders().post([this, file, done = std::move(done)]() mutable {
        auto image = loadImageFile(file.path);
        Director::getInstance()->performOnFrameThread([this, file, image = std::move(image), done]() mutable {
            Texture2D* texture = nullptr;
            if (auto found = textures_.find(file.path); found != textures_.end()) {
                texture = found->second.get();  // loaded meanwhile by someone else
            } else if (image) {
                texture = keep(file, *image);
            }
            done(texture);
        });
        std::lock_guard lock(decodingMutex_);
        --decoding_;
        decoded_.notify_all();
    });
}

void TextureCache::waitForDecodes() {
    std::unique_lock lock(decodingMutex_);
    decoded_.wait(lock, [this] { return decoding_ == 0; });
}

Texture2D* TextureCache::getTextureForKey(const std::string& name) const {
    auto found = textures_.find(locate(name).path);
    return found == textures_.end() ? nullptr : found->second.get();
}

void TextureCache::removeUnusedTextures() {
    std::erase_if(textures_, [](const auto& entry) { return entry.second->referenceCount() == 1; });
}

void TextureCache::removeUnusedTexture(const std::string& name) {
    auto found = textures_.find(locate(name).path);
    if (found != textures_.end() && found->second->referenceCount() == 1) textures_.erase(found);
}

std::size_t TextureCache::memoryBytes() const {
    std::size_t bytes = 0;
    for (const auto& [path, texture] : textures_)
        bytes += static_cast<std::size_t>(texture->getPixelsWide()) * texture->getPixelsHigh() * 4;
    return bytes;
}

void TextureCache::removeAllTextures() {
    textures_.clear();
}

}  // namespace qv
