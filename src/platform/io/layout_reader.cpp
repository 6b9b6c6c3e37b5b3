/*
 * Turns a parsed layout description into live nodes or a timeline. A name goes through load, which
 * finds the path and answers from the cache or reads and parses the file; build then walks the
 * description from the root down and makes one node per entry. Text given directly skips load and
 * the cache and goes straight to parse. The description is only read, so one cached layout can
 * serve any number of trees.
 */
#include "platform/io/layout_reader.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "platform/base/log.h"
#include "platform/io/file_utils.h"
#include "platform/io/layout_description.h"
#include "platform/render/sprite_frame_cache.h"
#include "platform/scene/bitmap_label.h"
#include "platform/scene/button.h"
#include "platform/scene/image_view.h"
#include "platform/scene/label.h"
#include "platform/scene/sprite.h"

namespace qv {
namespace {

using Shared = std::shared_ptr<const LayoutDescription>;

std::unordered_map<std::string, Shared>& cache() {
    static auto* layouts = new std::unordered_map<std::string, Shared>();  // never destroyed
    return *layouts;
}

// Warnings are logged and do not end the parse; an error is logged and gives null. Callers
// therefore only test for null and need not log again.
Shared parse(const std::string& json, const std::string& sourceName) {
    auto parsed = parseLayout(json, [&](const std::string& warning) {
        log("LayoutReader: %s: %s", sourceName.c_str(), warning.c_str());
    });
    if (auto* error = std::get_if<std::string>(&parsed))
        return failed(nullptr, "LayoutReader: %s: %s", sourceName.c_str(), error->c_str());
    return std::make_shared<const LayoutDescription>(std::move(std::get<LayoutDescription>(parsed)));
}

// The cache is keyed by the full path, so two names that resolve to the same file share one
// description.
Shared load(const std::string& name) {
    std::string file = LayoutReader::layoutFileFor(name);
    std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    if (path.empty())
        return failed(nullptr, "LayoutReader: %s: no layout file '%s'", name.c_str(), file.c_str());
    if (auto found = cache().find(path); found != cache().end()) return found->second;
    auto text = FileUtils::getInstance()->getStringFromFile(path);
    if (!text) return failed(nullptr, "LayoutReader: %s: could not read '%s'", name.c_str(), file.c_str());
    Shared layout = parse(*text, name);
    // Only a good layout is stored. A broken file is read, parsed and logged again on each
    // request.
    if (layout) cache()[path] = layout;
    return layout;
}

// A node that names an atlas gives its pictures as frame names; without one they are files. The
// choice holds for all of a button's pictures together.
PictureSource sourceOf(const LayoutNodeDescription& d) {
    return d.atlas.empty() ? PictureSource::File : PictureSource::Frame;
}

// Loads the node's atlas; a missing one is logged by the cache and its frames then by name.
void loadAtlas(const LayoutNodeDescription& d) {
    if (!d.atlas.empty()) SpriteFrameCache::getInstance()->addSpriteFramesWithFile(d.atlas);
}

// Sprites' picture files go to `pending` when it is given, instead of being loaded.
Node* makeSprite(const LayoutNodeDescription& d, std::vector<PendingPicture>* pending) {
    Sprite* sprite = Sprite::create();
    // The atlas goes first, so that its frames are there when the picture is set by frame name.
    loadAtlas(d);
    if (!d.picture.empty()) {
        // The atlas is tested before the pending list, so a frame is set at once even when
        // pictures are being put off. Only a plain file name is listed, together with the sprite
        // that is to show it.
        if (!d.atlas.empty())
            sprite->setSpriteFrame(d.picture);
        else if (pending)
            pending->push_back({sprite, d.picture});
        else
            sprite->setTexture(d.picture);
    }
    sprite->setFlippedX(d.flipX);
    sprite->setFlippedY(d.flipY);
    if (d.additive) sprite->setBlendMode(BlendMode::Additive);
    return sprite;
}

Node* makeImage(const LayoutNodeDescription& d) {
    ImageView* image = ImageView::create();
    loadAtlas(d);
    if (!d.picture.empty()) image->loadTexture(d.picture, sourceOf(d));
    return image;
}

Node* makeButton(const LayoutNodeDescription& d) {
    Button* button = Button::create();
    loadAtlas(d);
    button->loadTextures(d.picture, d.pressed, d.disabled, sourceOf(d));
    button->setBright(d.bright);
    button->setEnabled(d.enabled);
    if (!d.font.empty()) button->setTitleFontName(d.font);
    // A font alone is enough to set up the title, so text set later by the game has the right size
    // and colour. With neither text nor font, the size and colour in the description are not
    // applied.
    if (!d.text.empty() || !d.font.empty()) {
        button->setTitleFontSize(d.fontSize);
        button->setTitleText(d.text);
        if (d.textColor) button->setTitleColor({d.textColor->r, d.textColor->g, d.textColor->b});
    }
    return button;
}

Node* makeText(const LayoutNodeDescription& d) {
    TextStyle style;
    style.fontFile = d.font;
    style.fontSize = d.fontSize;
    // Without a colour in the layout, the one TextStyle starts with stays.
    if (d.textColor) style.color = *d.textColor;
    style.outlineSize = d.outlineSize;
    style.outlineColor = d.outlineColor;
    style.wrapWidth = d.wrapWidth;
    style.alignment = d.alignment;
    return createAutoreleased<Label>(d.text, style);
}

Node* makeBitmapText(const LayoutNodeDescription& d) {
    BitmapLabel* label = BitmapLabel::create();
    label->setAlignment(d.alignment);
    label->setString(d.text);
    if (!d.font.empty()) label->setBMFontFilePath(d.font);
    return label;
}

// Makes the node for its kind, applies the properties that all kinds share, then does the same for
// the children. The pending list is handed down the recursion, so a parent's picture is listed
// before those of its children.
Node* build(const LayoutNodeDescription& d, std::vector<PendingPicture>* pending = nullptr) {
    Node* node = nullptr;
    // There is no default case, and the lines after the switch use the node unconditionally. A new
    // kind needs its own case here.
    switch (d.kind) {
        case LayoutKind::Node:
        case LayoutKind::Box:
            node = Node::create();
            break;
        case LayoutKind::Sprite:
            node = makeSprite(d, pending);
            break;
        case LayoutKind::Image:
            node = makeImage(d);
            break;
        case LayoutKind::Button:
            node = makeButton(d);
            break;
        case LayoutKind::Text:
            node = makeText(d);
            break;
        case LayoutKind::BitmapText:
            node = makeBitmapText(d);
            break;
    }
    node->setName(d.name);
    node->setTag(d.tag);
    node->setPosition(d.position);
    if (d.anchor) node->setAnchorPoint(*d.anchor);
    node->setScale(d.scale.x, d.scale.y);
    node->setRotation(d.rotation);
    node->setVisible(d.visible);
    node->setOpacity(d.opacity);
    node->setColor(d.color);
    // Comes after the kind's own setup, so a size in the layout replaces one taken from a picture
    // or text. Without it the node keeps the size it has.
    if (d.size) node->setContentSize(*d.size);
    node->setClippingToBounds(d.clip);
    // Each child is complete with its own subtree before it is added; z goes to addChild and is
    // not set on the child itself.
    for (const LayoutNodeDescription& child : d.children) node->addChild(build(child, pending), child.z);
    return node;
}

// A null layout was already logged by load or parse, so it is passed on quietly.
ActionTimeline* timelineOf(const Shared& layout, const std::string& name) {
    if (!layout) return nullptr;
    if (!layout->timeline)
        return failed(nullptr, "LayoutReader: %s: the layout has no timeline", name.c_str());
    return ActionTimeline::create(layout->timeline);
}

}  // namespace

std::string LayoutReader::layoutFileFor(const std::string& name) {
    constexpr std::string_view kArtToolEnding = ".csb";
    if (!name.ends_with(kArtToolEnding)) return name;
    // "hud.csb" has 7 characters; the first 3 are kept and the result is "hud.json".
    return name.substr(0, name.size() - kArtToolEnding.size()) + ".json";
}

Node* LayoutReader::createNode(const std::string& name) {
    Shared layout = load(name);
    return layout ? build(layout->root) : nullptr;
}

Node* LayoutReader::createNodeWithoutPictures(const std::string& name, std::vector<PendingPicture>& pending) {
    Shared layout = load(name);
    // New entries are appended to whatever the list already holds, and a layout that fails to load
    // leaves it untouched.
    return layout ? build(layout->root, &pending) : nullptr;
}

ActionTimeline* LayoutReader::createTimeline(const std::string& name) {
    return timelineOf(load(name), name);
}

Node* LayoutReader::createNodeFromText(const std::string& json, const std::string& sourceName) {
    // Nothing is cached for text, so each call parses it anew.
    Shared layout = parse(json, sourceName);
    return layout ? build(layout->root) : nullptr;
}

ActionTimeline* LayoutReader::createTimelineFromText(const std::string& json, const std::string& sourceName) {
    return timelineOf(parse(json, sourceName), sourceName);
}

namespace {
void collectPictures(const LayoutNodeDescription& d, std::vector<std::string>& found) {
    // An atlas node's names are frames, not files, so they are skipped. Its children are still
    // visited, as each node's own atlas decides for it.
    if (d.atlas.empty()) {
        for (const std::string* picture : {&d.picture, &d.pressed, &d.disabled}) {
            // The linear search keeps the order of first appearance: a button with "a.png" as both
            // normal and pressed picture adds it once.
            if (!picture->empty() && std::find(found.begin(), found.end(), *picture) == found.end())
                found.push_back(*picture);
        }
    }
    for (const LayoutNodeDescription& child : d.children) collectPictures(child, found);
}
}  // namespace

std::vector<std::string> LayoutReader::picturesOf(const std::string& name) {
    std::vector<std::string> found;
    // This load also fills the cache, so a createNode that follows does not read the file again.
    if (Shared layout = load(name)) collectPictures(layout->root, found);
    return found;
}

void LayoutReader::purgeCache() {
    // Drops only the cache's share; a description still held by a caller lives until that caller
    // lets go.
    cache().clear();
}

}  // namespace qv
