/*
 * Groups a band's sprites by picture name, then puts textures on them and takes them off again.
 * show() uses cached textures at once and requests the others; both paths end in arrived(), which
 * reads the shown flag as it stands at that moment. That flag lives in the shared State, so
 * release() can turn away answers still on their way.
 */
#include "menus/map_band_pictures.h"

#include <algorithm>

#include "platform/render/texture_cache.h"
#include "platform/scene/sprite.h"

MapBandPictures::MapBandPictures(const std::vector<qv::PendingPicture>& pending) {
    for (const qv::PendingPicture& wanted : pending) {
        auto same = [&](const Picture& p) { return p.name == wanted.picture; };
        auto found = std::find_if(state_->pictures.begin(), state_->pictures.end(), same);
        if (found != state_->pictures.end()) {
            found->sprites.push_back(wanted.sprite);
        } else {
            state_->pictures.push_back(Picture{wanted.picture, {wanted.sprite}});
        }
    }
}

void MapBandPictures::show() {
    if (state_->shown) return;
    state_->shown = true;
    qv::TextureCache* cache = qv::TextureCache::getInstance();
    for (std::size_t i = 0; i < state_->pictures.size(); ++i) {
        Picture& picture = state_->pictures[i];
        if (qv::Texture2D* cached = cache->getTextureForKey(picture.name)) {
            arrived(*state_, picture, cached);
            continue;
        }
        // A band released and shown again mid-load sends no second request: the first answer finds
        // shown true and fills the sprites.
        if (picture.loading || picture.missing) continue;
        picture.loading = true;
        // Held weakly, so a pending request does not keep a destroyed band's State, with its raw
        // sprite pointers, reachable.
        std::weak_ptr<State> band = state_;
        cache->addImageAsync(picture.name, [band, i](qv::Texture2D* texture) {
            if (std::shared_ptr<State> state = band.lock()) {
                Picture& answered = state->pictures[i];
                answered.loading = false;
                answered.missing = !texture;  // content does not change while the game runs: asked once
                arrived(*state, answered, texture);
            }
        });
    }
}

void MapBandPictures::arrived(State& state, Picture& picture, qv::Texture2D* texture) {
    if (!state.shown) {
        qv::TextureCache::getInstance()->removeUnusedTexture(picture.name);  // came too late to be wanted
        return;
    }
    for (qv::Sprite* sprite : picture.sprites) sprite->setTexture(texture);
}

void MapBandPictures::release() {
    if (!state_->shown) return;
    state_->shown = false;
    qv::TextureCache* cache = qv::TextureCache::getInstance();
    for (const Picture& picture : state_->pictures) {
        // Sprites let go before the cache is asked, or their own use would keep the texture there.
        for (qv::Sprite* sprite : picture.sprites) sprite->setTexture(static_cast<qv::Texture2D*>(nullptr));
        cache->removeUnusedTexture(picture.name);
    }
}
