// A page that puts the engine's number reading and writing to the browser's
// standard library, which has no from_chars or to_chars for floats (the
// engine's own stand in, platform/base/charconv.h), for the browser test:
// floats written to the settings text and read back are the same floats,
// and what the desktop refuses is refused. It prints each difference and
// then how many there were.
#include <cmath>
#include <string>

#include "platform/base/charconv.h"
#include "platform/base/log.h"
#include "platform/io/settings_text.h"

namespace {
int checks = 0, wrong = 0;

void expect(bool held, const std::string& what) {
    ++checks;
    if (held) return;
    ++wrong;
    qv::log("probe: %s", what.c_str());
}

// How from_chars reads `text` as a double: how many characters it took, or -1 when it refused.
int taken(const std::string& text) {
    double value = 0;
    auto [end, error] = qv::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() ? static_cast<int>(end - text.data()) : -1;
}
}  // namespace

int main() {
    for (float value : {0.1f, 1.5f, -2.25f, 1e-4f, 3.4028235e38f, 1.17549435e-38f, 123456.789f, 0.0f}) {
        qv::ValueMap entries{{"money", qv::Value(value)}};
        std::string text = qv::settings_text::format(entries);
        auto read = qv::settings_text::parse(text, nullptr);
        bool same = read && read->count("money") && read->at("money").asFloat() == value;
        expect(same, "the float " + std::to_string(value) + " came back otherwise from: " + text);
    }
    expect(qv::Value(0.1f).asString() == "0.1", "0.1f is written " + qv::Value(0.1f).asString());
    // As the desktop's from_chars: no space or '+' first, no hexadecimal, a range error beyond double.
    expect(taken("2.5") == 3 && taken("-7e3x") == 4, "plain numbers are not read whole");
    expect(taken(" 1") == -1 && taken("+1") == -1 && taken("abc") == -1, "a space, a '+' or a word is read");
    expect(taken("0x1A") == 1, "hexadecimal is read as more than its 0");
    expect(taken("1e999") == -1, "a number beyond a double is read");
    qv::log("probe: %d checks, %d answered otherwise than on the desktop", checks, wrong);
}
