// A layout's timeline: keyframes per node for position, scale, rotation,
// opacity, visibility and picture, and named clips (frame ranges). It is
// an action run on the layout's root node; tracks find their nodes below
// it by name or by a path of names. Driven by virtual time like every
// action, so Director::stepToNextEvent stops at its keyframes and its last
// frame. Playing is explicit: nothing moves until a clip or range is
// played. A timeline stays on its node after a clip ends, so it can be
// played again; removing the node with cleanup ends it.
// Depends on: actions, easing, nodes, sprites and the frame cache.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/action/action.h"
#include "platform/base/ref.h"
#include "platform/io/timeline_data.h"

namespace qv {

class ActionTimeline : public Action {
public:
    static ActionTimeline* create(std::shared_ptr<const TimelineData> data);
    bool init(std::shared_ptr<const TimelineData> data);

    // Plays a named clip; false (and a log line) when there is none.
    bool play(const std::string& clipName, bool loop);
    // From `startFrame` to the timeline's last frame, or to `endFrame`.
    void gotoFrameAndPlay(int startFrame, bool loop);
    void gotoFrameAndPlay(int startFrame, int endFrame, bool loop);
    // Shows one frame and stands still.
    void gotoFrameAndPause(int frame);
    void pause() { playing_ = false; }
    void resume() { playing_ = true; }
    bool isPlaying() const { return playing_; }

    // Runs each time the playing range reaches its last frame (every
    // round of a loop). The callback may play another clip, clear itself
    // or remove the node.
    void setLastFrameCallFunc(std::function<void()> callback) { lastFrame_ = std::move(callback); }
    void clearLastFrameCallFunc() { lastFrame_ = nullptr; }

    double getCurrentFrame() const { return start_ + elapsed_ * data_->fps; }
    int getStartFrame() const { return start_; }
    int getEndFrame() const { return end_; }
    int getDuration() const { return data_->duration; }
    // Seconds from the start to the end of the range being played.
    double lengthSeconds() const { return (end_ - start_) / data_->fps; }
    bool hasClip(const std::string& name) const { return findClip(name) != nullptr; }

    void startWithTarget(Node* target) override;
    void stop() override;
    double step(double dt) override;
    bool isDone() const override { return false; }
    double timeToNextEvent() const override;

private:
    struct Binding {
        const TimelineTrack* track = nullptr;
        RefPtr<Node> node;
        const TimelineKeyframe* shownPicture = nullptr;  // pictures are set only when they change
    };
    const TimelineClip* findClip(const std::string& name) const;
    void bind();
    void apply(double frame);
    void applyTrack(Binding& binding, double frame);
    void start(int startFrame, int endFrame, bool loop, bool playing);

    std::shared_ptr<const TimelineData> data_;
    std::vector<Binding> bindings_;
    std::function<void()> lastFrame_;
    int start_ = 0, end_ = 0;
    double elapsed_ = 0;  // seconds since the start frame
    bool loop_ = false;
    bool playing_ = false;
    unsigned generation_ = 0;  // counts play requests, so a callback's new request is noticed
};

}  // namespace qv
