// Where the board gets its pictures, layouts and number labels: the element
// atlas, picture files, art-tool layouts and the bitmap-font countdowns.
// Every lookup that fails logs the missing name once and hands back null, so
// a board with missing art still builds and plays (its sprites stay empty).
// Depends on the engine's frame and texture caches, layouts and bitmap labels.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>

#include "platform/render/sprite_frame.h"
#include "platform/scene/bitmap_label.h"
#include "platform/scene/node.h"

namespace board_art {

inline constexpr const char* kElementAtlas = "map/elements/elements_re.plist";

// Loads the element atlas into the frame cache (once; later calls are free).
void loadElementAtlas();
// A frame of the element atlas by name, or null.
qv::SpriteFrame* elementFrame(const std::string& name);
// A picture file ("map/elements/tile.png") as a frame, or null.
qv::SpriteFrame* pictureFrame(const std::string& file);
// While one lives, pictureFrame looks each picture up once and hands every later caller the same frame
// (nothing changes a frame): a board is built from a few pictures used for every square and frame piece,
// and nothing changes where pictures come from while it is built. Frame-loop thread only.
class PicturesLookedUpOnce {
public:
    PicturesLookedUpOnce();
    ~PicturesLookedUpOnce();
    PicturesLookedUpOnce(const PicturesLookedUpOnce&) = delete;
    PicturesLookedUpOnce& operator=(const PicturesLookedUpOnce&) = delete;

private:
    friend qv::SpriteFrame* pictureFrame(const std::string& file);
    PicturesLookedUpOnce* outer_;
    std::unordered_map<std::string, qv::RefPtr<qv::SpriteFrame>> frames_;  // null for a picture not found
};
// An art-tool layout (".csb" name) with its timeline playing from frame 0,
// looping or once; null when the layout cannot be loaded.
qv::Node* loadLayout(const std::string& csbName, bool loop);
// Plays an effect layout once at `position` in `parent` (at depth `z`),
// removes it at its last frame and then calls `done`. Without the layout
// or its timeline nothing shows and `done` still comes, on the next frame,
// so what waits for an effect never waits for ever. The node, or null.
// With effects not drawn (a headless run that draws nothing, like the
// simulator) the node is an empty stand-in that lasts as long: what waits
// for an effect waits the same time, and nothing is built or animated.
qv::Node* playEffectOnce(const std::string& csbName, qv::Node* parent, qv::Vec2 position, int z,
                         std::function<void()> done = {});
// Whether effects are built and animated, looping layouts move and score
// labels show; on unless a headless run turns it off.
void setEffectsDrawn(bool drawn);
bool effectsDrawn();
// Gives a node and everything below it one global depth (1: above the board).
void setGlobalDepth(qv::Node* node, float depth);
// A sound effect played once (none while effects are not drawn).
void playSound(const char* file);
// A number in one of the game's bitmap fonts ("number/number2.fnt").
qv::BitmapLabel* createNumberLabel(const std::string& fontFile, const std::string& text);

}  // namespace board_art
