// Layouts: node trees with timelines, written in our JSON layout format
// (docs/layout-format.md). Game code names layouts by their art-tool names
// ending in ".csb"; the reader maps "ui/pause.csb" to the file
// "ui/pause.json" found through the search paths. Parsed files are cached,
// so a layout played for every cleared piece is read once.
// A missing or malformed layout gives null and one log line
// "LayoutReader: <name>: <what is wrong>"; a missing picture or font inside
// a good layout is logged and its node is made without it, so the nodes the
// game looks up by name are always there. Frame-loop thread only.
// Depends on the layout parser, the caches and the node kinds.
#pragma once

#include <string>
#include <vector>

#include "platform/action/action_timeline.h"
#include "platform/scene/node.h"

namespace qv {

class Sprite;

// A sprite's picture file that a tree was made without (see createNodeWithoutPictures).
struct PendingPicture {
    Sprite* sprite;       // in the tree, which owns it
    std::string picture;  // the file the layout names
};

class LayoutReader {
public:
    // "x.csb" → "x.json"; other names stay as they are.
    static std::string layoutFileFor(const std::string& name);

    static Node* createNode(const std::string& name);
    // Like createNode, but no sprite is given its picture file (none is read or decoded): each is
    // listed in `pending` instead, in the file's order, for the caller to load off the frame loop and
    // show (a sprite's size is its picture's, so it takes it then). Everything else (atlas frames,
    // images, buttons, fonts) is made as createNode makes it.
    static Node* createNodeWithoutPictures(const std::string& name, std::vector<PendingPicture>& pending);
    // The layout's timeline, to be run on the node createNode made; null
    // (and a log line) when the layout cannot be read or has no timeline.
    static ActionTimeline* createTimeline(const std::string& name);

    // The picture files a layout's nodes show (not atlas frames), each once, in the file's order; empty
    // (and a log line) when the layout cannot be read. Makes no node and loads no picture, so a
    // loading screen can decode them ahead off the frame loop.
    static std::vector<std::string> picturesOf(const std::string& name);

    // The same from text; `sourceName` names it in log lines.
    static Node* createNodeFromText(const std::string& json, const std::string& sourceName);
    static ActionTimeline* createTimelineFromText(const std::string& json, const std::string& sourceName);

    // Forgets the parsed files (content does not change while the game runs; tests rewrite files).
    static void purgeCache();
};

}  // namespace qv
