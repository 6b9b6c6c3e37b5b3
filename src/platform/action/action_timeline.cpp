/*
 * Plays frame ranges of a layout's keyframes on the nodes below the target. Each play request goes
 * through start(), which sets the range and resets the clock; step() advances the clock and
 * apply() writes the values of the current frame to the bound nodes. Nodes are bound when the
 * action starts on its target, so a range chosen earlier is first shown then. `generation_` lets
 * step() tell whether the last-frame callback asked for something new.
 */
#include "platform/action/action_timeline.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/base/log.h"
#include "platform/render/sprite_frame_cache.h"
#include "platform/scene/button.h"
#include "platform/scene/image_view.h"
#include "platform/scene/sprite.h"

namespace qv {
namespace {

// Frame sums of 1/60 s rarely land on a frame exactly; this close is there.
constexpr double kTimeEpsilon = 1e-6;
// A callback that keeps starting empty clips must not hang the frame.
constexpr int kMaxRoundsPerStep = 1000;

// "" is the root; "a/b/c" walks children by name; a bare name is searched below.
Node* findTrackNode(Node* root, const std::string& path) {
    if (path.empty()) return root;
    if (path.find('/') == std::string::npos) return root->findByName(path);
    Node* node = root;
    std::size_t from = 0;
    // For "a/bc" the first turn takes "a" and sets `from` to 2; the second finds no slash, takes
    // "bc" up to the end and sets `from` to 5, past the size of 4. A missing child ends the walk
    // with null.
    while (node && from <= path.size()) {
        std::size_t slash = std::min(path.find('/', from), path.size());
        node = node->getChildByName(path.substr(from, slash - from));
        from = slash + 1;
    }
    return node;
}

// A track with an atlas names a frame in it; a track without one names a picture file.
void showPicture(Node* node, const TimelineTrack& track, const std::string& picture) {
    PictureSource source = track.atlas.empty() ? PictureSource::File : PictureSource::Frame;
    if (auto* sprite = dynamic_cast<Sprite*>(node)) {
        if (source == PictureSource::Frame)
            sprite->setSpriteFrame(picture);
        else
            sprite->setTexture(picture);
    } else if (auto* image = dynamic_cast<ImageView*>(node)) {
        image->loadTexture(picture, source);
    } else if (auto* button = dynamic_cast<Button*>(node)) {
        button->loadTextureNormal(picture, source);
    } else {
        log("ActionTimeline: node '%s' shows no picture to change", node->getName().c_str());
    }
}

}  // namespace

ActionTimeline* ActionTimeline::create(std::shared_ptr<const TimelineData> data) {
    return createAutoreleased<ActionTimeline>(std::move(data));
}

bool ActionTimeline::init(std::shared_ptr<const TimelineData> data) {
    // Written so that a NaN rate is refused as well. The rate must be above zero because
    // lengthSeconds() divides by it.
    if (!data || !(data->fps > 0)) {
        log("ActionTimeline: refused a timeline without a frame rate");
        return false;
    }
    data_ = std::move(data);
    end_ = data_->duration;
    return true;
}

const TimelineClip* ActionTimeline::findClip(const std::string& name) const {
    for (const TimelineClip& clip : data_->clips) {
        if (clip.name == name) return &clip;
    }
    return nullptr;
}

// An unknown name leaves whatever is playing untouched.
bool ActionTimeline::play(const std::string& clipName, bool loop) {
    const TimelineClip* clip = findClip(clipName);
    if (!clip) {
        log("ActionTimeline: no clip named '%s'", clipName.c_str());
        return false;
    }
    start(clip->start, clip->end, loop, true);
    return true;
}

void ActionTimeline::gotoFrameAndPlay(int startFrame, bool loop) {
    start(startFrame, data_->duration, loop, true);
}

void ActionTimeline::gotoFrameAndPlay(int startFrame, int endFrame, bool loop) {
    start(startFrame, endFrame, loop, true);
}

// The range still runs to the last frame, so a later resume() plays on from this frame, once.
void ActionTimeline::gotoFrameAndPause(int frame) {
    start(frame, data_->duration, false, false);
}

// Frames are clamped to the timeline, and a range that runs backwards shrinks to its first frame.
// With a duration of 60, 50 to 80 plays 50 to 60, and 40 to 20 stands at 40 to 40.
void ActionTimeline::start(int startFrame, int endFrame, bool loop, bool playing) {
    int first = std::clamp(startFrame, 0, data_->duration);
    int last = std::clamp(endFrame, 0, data_->duration);
    if (first != startFrame || last != endFrame || last < first) {
        log("ActionTimeline: frames %d to %d do not fit the timeline's 0 to %d; playing %d to %d", startFrame,
            endFrame, data_->duration, first, std::max(first, last));
    }
    start_ = first;
    end_ = std::max(first, last);
    elapsed_ = 0;
    loop_ = loop;
    playing_ = playing;
    ++generation_;
    if (getTarget()) apply(start_);
}

void ActionTimeline::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    bind();
    if (generation_ > 0) apply(getCurrentFrame());  // something was played before the timeline ran
}

void ActionTimeline::stop() {
    Action::stop();
    bindings_.clear();  // let go of the nodes
    playing_ = false;
}

// Tracks whose node isn't found are logged and left out; the others still play. Bindings point
// into `data_`, which this action keeps alive and doesn't change. The atlas is loaded here, before
// showPicture() asks for one of its frames.
void ActionTimeline::bind() {
    bindings_.clear();
    for (const TimelineTrack& track : data_->tracks) {
        Node* node = findTrackNode(getTarget(), track.node);
        if (!node) {
            log("ActionTimeline: no node '%s' below '%s' for a track", track.node.c_str(),
                getTarget()->getName().c_str());
            continue;
        }
        if (!track.atlas.empty()) SpriteFrameCache::getInstance()->addSpriteFramesWithFile(track.atlas);
        bindings_.push_back({&track, node, nullptr});
    }
}

void ActionTimeline::apply(double frame) {
    for (Binding& binding : bindings_) applyTrack(binding, frame);
}

void ActionTimeline::applyTrack(Binding& binding, double frame) {
    const TimelineTrack& track = *binding.track;
    // There must be at least one keyframe, and they must be sorted by frame for the search below.
    const std::vector<TimelineKeyframe>& keys = track.keyframes;
    // The last keyframe at or before `frame` (the first one before it starts).
    auto after = std::upper_bound(keys.begin(), keys.end(), frame,
                                  [](double f, const TimelineKeyframe& k) { return f < k.frame; });
    const TimelineKeyframe& from = after == keys.begin() ? keys.front() : *(after - 1);
    Vec2 value = from.value;
    // Values blend only between two keyframes and only when the earlier one has an easing;
    // otherwise the earlier value holds until the next keyframe. With x going from 0 at frame 10
    // to 100 at frame 20, frame 15 gives t = 0.5, and a linear easing gives 50.
    if (after != keys.begin() && after != keys.end() && from.easing) {
        // The divisor is above zero: the search puts `after` strictly later than `frame`, and
        // `from` at or before it.
        double t = (frame - from.frame) / (after->frame - from.frame);
        float eased = ease(*from.easing, static_cast<float>(t));
        value = from.value + (after->value - from.value) * eased;
    }
    Node* node = binding.node.get();
    switch (track.property) {
        case TimelineProperty::Position:
            node->setPosition(value);
            break;
        case TimelineProperty::Scale:
            node->setScale(value.x, value.y);
            break;
        case TimelineProperty::Rotation:
            node->setRotation(value.x);
            break;
        case TimelineProperty::Opacity:
            // An easing may overshoot, so the value is brought into 0 to 255 before the cast,
            // which would otherwise wrap.
            node->setOpacity(static_cast<uint8_t>(std::lround(std::clamp(value.x, 0.0f, 255.0f))));
            break;
        case TimelineProperty::Visible:
            node->setVisible(from.visible);
            break;
        case TimelineProperty::Picture:
            // Compares keyframes by address, so the picture is loaded when another keyframe takes
            // over and not on each step.
            if (binding.shownPicture != &from) {
                binding.shownPicture = &from;
                showPicture(node, track, from.picture);
            }
            break;
    }
}

// One step may pass the end several times. A looping range of 0.5 s with 1.2 s on the clock ends
// twice, calls back twice, and then shows the frame 0.2 s in.
double ActionTimeline::step(double dt) {
    if (!playing_ || isStopped()) return 0;
    elapsed_ += dt;
    for (int round = 0; round < kMaxRoundsPerStep && playing_ && !isStopped(); ++round) {
        double length = lengthSeconds();
        if (elapsed_ + kTimeEpsilon < length) {
            apply(getCurrentFrame());
            return 0;
        }
        double leftover = std::max(0.0, elapsed_ - length);
        // Shows the exact last frame even when the step went beyond it, and does so before the
        // callback runs.
        apply(end_);
        unsigned generation = generation_;
        // Cleared before the callback, so that a clip started from inside it remains playing.
        if (!loop_) playing_ = false;
        if (lastFrame_) {
            auto callback = lastFrame_;  // a copy: the callback may clear or replace itself
            callback();
        }
        if (generation != generation_) {
            // start() has set the clock to 0, so a clip of 0.5 s ended at 0.6 s hands 0.1 s to the
            // new one.
            elapsed_ += leftover;  // the callback played something else: it gets the rest of the step
            continue;
        }
        if (!loop_) return 0;
        elapsed_ = leftover;
        // The leftover never shrinks for a range without length, so going on would spend all the
        // rounds in one step.
        if (length <= 0) {
            apply(start_);
            return 0;  // a one-frame loop comes round once a step
        }
    }
    return 0;
}

// Only the clip's end calls anything back; keyframes between only move
// pictures, and every step shows them where they are at that time, so a
// headless run may jump over them.
double ActionTimeline::timeToNextEvent() const {
    // A timeline standing still won't call back, so it puts no limit on how far time may jump.
    if (!playing_) return std::numeric_limits<double>::infinity();
    return std::max(0.0, lengthSeconds() - elapsed_);
}

}  // namespace qv
