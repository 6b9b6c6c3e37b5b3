// The game's trace, for journeys, tests and bug reports: one JSON line per
// thing that happened, each with the game time "t" in seconds:
//   {"t":0.53,"event":"scene","name":"MapScene"}
//   {"t":1.2,"event":"dialog","open":"ShopLayer","tag":285282321}   ("close" when it goes)
//   {"t":1.2,"event":"host","call":"startLevel","args":[7]}          (queries add "result")
//   {"t":1.3,"event":"appEvent","name":"checkpay","data":"gems80"}
//   {"t":1.3,"event":"sound","file":"sounds/btn_click.ogg"}          (music adds "loop")
//   {"t":1.4,"event":"data","key":"usergoals","value":430}
//   {"t":1.5,"event":"log","line":"BUY OK:gems80"}
// Scene changes and application events come through the engine's hooks and
// log lines through its log; the dialog base, the host bridge, the sound
// manager and the player data report the rest. A scene is named by the
// class of its layer, a dialog by its own class, so nothing needs code of
// its own to be traced. While no trace is open every report costs the test
// of one pointer. Lines are written off the frame loop, in order. Reports
// come from the frame-loop thread; log lines from any. Format and use:
// docs/journeys.md. Depends on the engine's director, dispatcher and log.
#pragma once

#include <atomic>
#include <string>

#include "platform/base/value.h"

namespace qv {
class Node;
}

class Trace {
public:
    // Starts tracing into `path` ("-": the standard output), emptying the
    // file first; false (and a log line) when it cannot be written.
    static bool open(const std::string& path);
    // Writes every line still queued and stops tracing.
    static void close();
    static bool isOpen() { return writer_.load(std::memory_order_acquire) != nullptr; }

    // A scene as it starts running.
    static void scene(const qv::Node* scene);
    // A dialog added to (or removed from) the running scene, with the tag its owner gave it.
    static void dialog(const qv::Node* dialog, bool opened);
    // A call the game made to its host, with its arguments and, for a query, the answer.
    static void hostCall(const char* call, const qv::ValueVector& args = {}, const qv::Value& result = {});
    static void appEvent(const std::string& name, const qv::Value& data);
    static void sound(const std::string& file, bool music, bool loop);
    static void data(const std::string& key, const qv::Value& value);
    static void logLine(const std::string& line);

    // How a trace names a scene: by its layer's class (a plain scene holds
    // one), else by its own.
    static std::string sceneName(const qv::Node* scene);

    class Writer;  // where an open trace's lines go (trace.cpp)

private:
    static inline std::atomic<Writer*> writer_{nullptr};
};
