// The pictures of one band of the level map (a section, or the piece above
// the last one) that are kept as textures only while the view is near it:
// its backdrop and scenery, the sprites its layout names picture files for.
// Shown, it puts on its sprites at once the pictures the texture cache
// holds and has the others decoded off the frame loop, each put on as it
// arrives unless the band has been let go meanwhile; until then those
// sprites draw nothing. Let go, it takes its pictures off its sprites and
// drops from the cache the textures nothing else shows. Each picture is
// asked for once at a time, however many sprites show it; one that cannot
// be loaded leaves its sprites empty and is not asked for again (the cache
// writes the one line). Depends on
// the texture cache and the layout reader's pending pictures. Frame-loop
// thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/io/layout_reader.h"
#include "platform/render/texture.h"

class MapBandPictures {
public:
    // The band's sprites with the pictures they are to show (none shown yet).
    explicit MapBandPictures(const std::vector<qv::PendingPicture>& pending);

    void show();
    void release();
    bool isShown() const { return state_->shown; }

private:
    struct Picture {
        std::string name;
        std::vector<qv::Sprite*> sprites;  // in the band, which the map owns
        bool loading = false;
        bool missing = false;
    };
    // Shared with the decodings on their way, which may answer after the band has gone.
    struct State {
        std::vector<Picture> pictures;
        bool shown = false;
    };
    static void arrived(State& state, Picture& picture, qv::Texture2D* texture);

    std::shared_ptr<State> state_ = std::make_shared<State>();
};
