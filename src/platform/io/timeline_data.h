// What a layout's timeline says: keyframes per node for position, scale,
// rotation, opacity, visibility and picture, and named clips (frame
// ranges). Plain data, read by the layout parser and played by
// ActionTimeline.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/base/easing.h"
#include "platform/base/geometry.h"

namespace qv {

enum class TimelineProperty { Position, Scale, Rotation, Opacity, Visible, Picture };

struct TimelineKeyframe {
    int frame = 0;
    Vec2 value;           // position, scale; rotation and opacity in x
    bool visible = true;  // visibility
    std::string picture;  // picture: a frame name with an atlas, else a file
    // Shapes the change toward the next keyframe; nothing holds this value
    // until then (visibility and pictures always hold).
    std::optional<Easing> easing = Easing::Linear;
};

struct TimelineTrack {
    std::string node;  // a name searched below the root, a path "a/b", or "" for the root
    TimelineProperty property = TimelineProperty::Position;
    std::string atlas;                        // picture tracks: the sheet holding the frames, or "" for files
    std::vector<TimelineKeyframe> keyframes;  // by rising frame, at least one
};

struct TimelineClip {
    std::string name;
    int start = 0;
    int end = 0;
};

struct TimelineData {
    double fps = 60;
    int duration = 0;  // the last frame of the whole timeline
    std::vector<TimelineTrack> tracks;
    std::vector<TimelineClip> clips;
};

}  // namespace qv
