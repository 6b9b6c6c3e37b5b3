/*
 * Turns reports from the game into JSON lines and gives them to a LineAppender, whose worker
 * thread writes them. Opening a trace installs the scene, event and log hooks, which lead back to
 * the same report methods the game calls directly; closing removes the hooks before the writer is
 * deleted. The atomic writer_ is the switch for it all: a report method loads it once and does
 * nothing when it is null. The shared `report` template writes the time and event name, then lets
 * a lambda add the fields of that event.
 */
#include "services/trace.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <typeinfo>

#include "platform/base/charconv.h"
#include "platform/base/log.h"
#include "platform/runtime/director.h"
#include "platform/scene/scene.h"
#include "services/class_name.h"
#include "services/line_appender.h"

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

// Joins one path to one appender for the life of an open trace. open creates it, and close takes
// it out of writer_, flushes and deletes it.
class Trace::Writer {
public:
    explicit Writer(std::string path)
        : path_(std::move(path)), lines_([](const std::string& file, const char* reason) {
              // Not through the log: the log is traced, and would feed itself.
              std::fprintf(stderr, "trace: could not write to '%s': %s\n", file.c_str(), reason);
          }) {}

    void write(const std::string& line) { lines_.append(path_, line); }
    void flush() { lines_.waitUntilWritten(); }

private:
    std::string path_;
    LineAppender lines_;
};

namespace {
// Stored only by the frame thread and loaded by the others. Relaxed order is enough, because the
// number stands alone and no other data depends on it. It is 0 until the frame thread's first
// report.
std::atomic<double> lastGameTime{0};

// The game time of the report: the director's on the frame loop; elsewhere
// (log lines of worker threads) the last one the frame loop saw.
double gameTime() {
    qv::Director* director = qv::Director::getInstance();
    if (!director->isOnFrameThread()) return lastGameTime.load(std::memory_order_relaxed);
    double t = director->getTotalTime();
    lastGameTime.store(t, std::memory_order_relaxed);
    return t;
}

// A float as the shortest decimal that reads back as the same float (0.1f is 0.1, not 0.100000001).
double shortest(float value) {
    char text[32];
    // One byte is held back for the terminator, which to_chars does not write but strtod needs.
    auto end = qv::to_chars(text, text + sizeof text - 1, value).ptr;
    *end = '\0';
    return std::strtod(text, nullptr);
}

void writeValue(JsonWriter& json, const qv::Value& value) {
    switch (value.type()) {
        case qv::Value::Type::Bool:
            json.Bool(value.asBool());
            break;
        case qv::Value::Type::Int:
            json.Int(value.asInt());
            break;
        case qv::Value::Type::Float:
            // JSON has no NaN or infinity and rapidjson refuses to write them, which would leave a
            // key without its value; null takes their place.
            if (std::isfinite(value.asFloat())) {
                json.Double(shortest(value.asFloat()));
            } else {
                json.Null();
            }
            break;
        case qv::Value::Type::String: {
            std::string text = value.asString();
            json.String(text.c_str(), static_cast<rapidjson::SizeType>(text.size()));
            break;
        }
        case qv::Value::Type::Vector:
            json.StartArray();
            // Nested vectors and maps recurse, so the calls go as deep as the data does.
            for (const qv::Value& item : value.asVector()) writeValue(json, item);
            json.EndArray();
            break;
        case qv::Value::Type::Map:
            json.StartObject();
            for (const auto& [key, item] : value.asMap()) {
                json.Key(key.c_str(), static_cast<rapidjson::SizeType>(key.size()));
                writeValue(json, item);
            }
            json.EndObject();
            break;
        case qv::Value::Type::Null:
            json.Null();
            break;
    }
}

void writeText(JsonWriter& json, const std::string& text) {
    json.String(text.c_str(), static_cast<rapidjson::SizeType>(text.size()));
}

// Writes one line: {"t":…,"event":"<event>", then what `fields` adds}.
template <typename Fields>
void report(Trace::Writer* writer, const char* event, Fields&& fields) {
    rapidjson::StringBuffer buffer;
    JsonWriter json(buffer);
    json.StartObject();
    json.Key("t");
    // Rounded to milliseconds: 1.23456 is scaled to 1234.56, rounded to 1235 and written as 1.235.
    json.Double(std::round(gameTime() * 1000) / 1000);
    json.Key("event");
    json.String(event);
    fields(json);
    json.EndObject();
    // The text has no line end yet; the appender adds it. Line breaks inside values are escaped by
    // the JSON writer, so a report stays on one line.
    writer->write(buffer.GetString());
}
}  // namespace

bool Trace::open(const std::string& path) {
    if (path != "-") {
        // Mode "w" empties the file and shows that it can be written before a trace already open
        // is given up: on failure that trace goes on as it was.
        std::FILE* file = std::fopen(path.c_str(), "w");
        if (!file) {
            qv::log("trace: cannot write '%s'", path.c_str());
            return false;
        }
        std::fclose(file);
    }
    close();
    // Stored before the hooks are set, so the first hook call already finds a writer. The release
    // order pairs with the acquire loads, so another thread that sees the pointer also sees the
    // finished object.
    writer_.store(new Writer(path), std::memory_order_release);
    qv::Director* director = qv::Director::getInstance();
    director->setSceneObserver([](qv::Scene* scene) { Trace::scene(scene); });
    director->getEventDispatcher()->setCustomEventObserver(
        [](const std::string& name, const qv::Value& data) { Trace::appEvent(name, data); });
    // Log lines go to standard error as well as into the trace.
    qv::setLogSink([](const std::string& line) {
        std::fprintf(stderr, "%s\n", line.c_str());
        Trace::logLine(line);
    });
    return true;
}

void Trace::close() {
    // Makes a second close harmless and lets open call this without knowing whether a trace is
    // running.
    if (!isOpen()) return;
    qv::setLogSink(nullptr);  // waits for a log line being written elsewhere
    qv::Director* director = qv::Director::getInstance();
    director->setSceneObserver(nullptr);
    director->getEventDispatcher()->setCustomEventObserver(nullptr);
    // Done after the log sink is gone, since log lines are the reports that can come from other
    // threads. The pointer becomes null before the delete, so later reports find no trace.
    Writer* writer = writer_.exchange(nullptr, std::memory_order_acq_rel);
    writer->flush();
    delete writer;
}

std::string Trace::sceneName(const qv::Node* scene) {
    if (!scene) return "";
    // typeid compares the exact class, so a subclass of Scene is named by itself. Only a bare
    // Scene takes the name of its first child, and without children it keeps its own.
    bool plain = typeid(*scene) == typeid(qv::Scene);
    if (plain && !scene->getChildren().empty()) return classNameOf(*scene->getChildren().front());
    return classNameOf(*scene);
}

void Trace::scene(const qv::Node* scene) {
    if (Writer* writer = writer_.load(std::memory_order_acquire)) {
        report(writer, "scene", [&](JsonWriter& json) {
            json.Key("name");
            writeText(json, sceneName(scene));
        });
    }
}

void Trace::dialog(const qv::Node* dialog, bool opened) {
    Writer* writer = writer_.load(std::memory_order_acquire);
    if (!writer || !dialog) return;
    report(writer, "dialog", [&](JsonWriter& json) {
        // The class name is the value of the "open" or "close" key itself; there is no separate
        // "name" field.
        json.Key(opened ? "open" : "close");
        writeText(json, classNameOf(*dialog));
        json.Key("tag");
        json.Int(dialog->getTag());
    });
}

void Trace::hostCall(const char* call, const qv::ValueVector& args, const qv::Value& result) {
    if (Writer* writer = writer_.load(std::memory_order_acquire)) {
        report(writer, "host", [&](JsonWriter& json) {
            json.Key("call");
            json.String(call);
            json.Key("args");
            writeValue(json, qv::Value(args));
            // A call without an answer has the default null result, so its line ends after "args".
            if (result.isNull()) return;
            json.Key("result");
            writeValue(json, result);
        });
    }
}

void Trace::appEvent(const std::string& name, const qv::Value& data) {
    if (Writer* writer = writer_.load(std::memory_order_acquire)) {
        report(writer, "appEvent", [&](JsonWriter& json) {
            json.Key("name");
            writeText(json, name);
            if (data.isNull()) return;
            json.Key("data");
            writeValue(json, data);
        });
    }
}

void Trace::sound(const std::string& file, bool music, bool loop) {
    if (Writer* writer = writer_.load(std::memory_order_acquire)) {
        report(writer, "sound", [&](JsonWriter& json) {
            json.Key("file");
            writeText(json, file);
            // The comma operator puts key and value under the one `if`. Flags appear only when
            // true, so an effect played once has just its file.
            if (music) json.Key("music"), json.Bool(true);
            if (loop) json.Key("loop"), json.Bool(true);
        });
    }
}

void Trace::data(const std::string& key, const qv::Value& value) {
    if (Writer* writer = writer_.load(std::memory_order_acquire)) {
        report(writer, "data", [&](JsonWriter& json) {
            json.Key("key");
            writeText(json, key);
            json.Key("value");
            writeValue(json, value);
        });
    }
}

void Trace::logLine(const std::string& text) {
    // Runs on the thread that logged, so the time may be the last one stored by the frame thread.
    if (Writer* writer = writer_.load(std::memory_order_acquire)) {
        report(writer, "log", [&](JsonWriter& json) {
            json.Key("line");
            writeText(json, text);
        });
    }
}
