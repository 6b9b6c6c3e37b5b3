// What qvtool report says about a level besides how its runs went: its
// size, numbers and goals, the kinds of things it holds (goal kinds,
// obstacles, placed specials, a board that scrolls), and the win-rate band
// its designer meant it for. All of it is read from the board the game
// builds from the file, and from the file's "band" and "idea" properties,
// which the game itself ignores.
// Depends on the board.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "board/board_types.h"

class BoardLayer;

namespace report {

struct Band {
    int low = 0, high = 100;  // percent, both ends included
    bool holds(double rate) const { return rate * 100 >= low - 1e-9 && rate * 100 <= high + 1e-9; }
    bool operator==(const Band&) const = default;
};

struct LevelFacts {
    std::string file;
    int number = 0;
    int columns = 0, rows = 0, shownRows = 0;
    int colours = 0, moves = 0;
    std::vector<CollectItem> goals;
    std::vector<std::string> kinds;  // in the order of kindNames()
    std::optional<Band> band;
    std::string idea;
    int scoreTwo = 0, scoreThree = 0;
};

// Every kind a level can hold, in the order they are listed.
const std::vector<std::string>& kindNames();

// A band written "LOW-HIGH" in percent ("60-95"), or nothing.
std::optional<Band> parseBand(const std::string& text);

// The facts of a level as the board built it from `file`.
LevelFacts levelFacts(const BoardLayer& board, const std::string& file, int number);

// The word for a goal kind: "star", "glass", "diamond", "animal", "red" ...
const char* goalName(COL_ITEMS_TYPE type);
// "12 red, 8 glass": a level's goals in words.
std::string goalsText(const std::vector<CollectItem>& goals);

}  // namespace report
