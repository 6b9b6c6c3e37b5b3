// A journey: the lines of a script that plays the real game as a player (and
// the host) would, read before anything runs so that a mistake in the
// script is reported with its line before the game starts. The format is in
// docs/journeys.md; `#` starts a comment.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "board/board_types.h"
#include "platform/base/geometry.h"

struct JourneyStep {
    enum class Kind {
        TapNode,        // tap NAME
        TapPoint,       // tap X Y
        Drag,           // drag X1 Y1 X2 Y2 [S]
        Swap,           // swap ROW COL DIR
        KeyBack,        // key back
        Wait,           // wait S
        Until,          // until NAME [S]
        Expect,         // expect NAME
        ExpectNot,      // expect-not NAME
        ExpectText,     // expect-text NAME TEXT
        Screenshot,     // screenshot FILE
        HostPay,        // host pay PRODUCT_ID
        HostPayFailed,  // host pay-failed
        HostVideoDone,  // host video-done
        Data,           // data KEY VALUE
    };
    static constexpr double kDragSeconds = 0.2;
    static constexpr double kUntilSeconds = 10;

    Kind kind = Kind::Wait;
    int line = 0;
    std::string name;   // node name, file, product id or data key
    std::string value;  // data value or expected text, as written
    qv::Vec2 from, to;
    double seconds = 0;
    int row = 0, col = 0;
    DragDirection direction = DRAG_NONE;
};

// The steps, or "script line N: what is wrong".
std::variant<std::vector<JourneyStep>, std::string> parseJourney(const std::string& text);
