// How the simulator's figures are written as JSON, the same in the reports
// of qvtool sim and qvtool report: a rate as {"rate", "low", "high"}, a
// figure that may be missing as a number or null. For any rapidjson writer.
#pragma once

#include <optional>

#include "sim/sim_stats.h"

namespace sim {

template <class Writer>
void writeRate(Writer& w, const char* key, const Rate& r) {
    w.Key(key);
    w.StartObject();
    w.Key("rate");
    w.Double(r.rate);
    w.Key("low");
    w.Double(r.low);
    w.Key("high");
    w.Double(r.high);
    w.EndObject();
}

template <class Writer>
void writeOptionalInt(Writer& w, const char* key, const std::optional<int>& value) {
    w.Key(key);
    if (value) {
        w.Int(*value);
    } else {
        w.Null();
    }
}

}  // namespace sim
