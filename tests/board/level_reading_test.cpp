// Reading level files: the numbers and goals, the window of tall levels,
// the elements and their flags, glass, locks, objects, colour lists, and
// files that cannot be used.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "board/board_art.h"
#include "board/board_picture.h"
#include "board_fixture.h"
#include "platform/io/file_utils.h"
#include "platform/io/tiled_map.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Builds a level of identical rows whose squares are all ".", which leaves every piece to the
// board's fill, so a test can vary only the size and the properties. Tokens are joined by single
// blanks: 3 columns give ". . .", and that row is repeated for the given number of rows.
LevelPicture plainBoard(int columns, int rows, std::map<std::string, int> properties = {}) {
    std::string row;
    for (int c = 0; c < columns; ++c) row += c ? " ." : ".";
    return {std::vector<std::string>(static_cast<std::size_t>(rows), row), std::move(properties)};
}

// Adds nothing to the shared fixture; it only gives these tests a suite name of their own.
class LevelReadingTest : public BoardTest {};

TEST_F(LevelReadingTest, NumbersOfTheLevel) {
    // The property values all differ from one another, so a number read into the wrong field
    // cannot pass unnoticed.
    LevelPicture level = plainBoard(5, 9,
                                    {{"moves", 23},
                                     {"move_type", 1},
                                     {"score_one", 1000},
                                     {"score_two", 2000},
                                     {"score_three", 3000},
                                     {"score_max", 4000},
                                     {"color_num", 4},
                                     {"stars", 2},
                                     {"row", 0}});
    BoardLayer* board = makeBoard(level);
    // The ASSERT form leaves the test at once when no board was made; an EXPECT would carry on and
    // dereference the null pointer below.
    ASSERT_NE(board, nullptr);
    const ConfigMapItem& c = board->configMapItem;
    EXPECT_EQ(c.moves, 23);
    EXPECT_EQ(c.moveType, 1);
    EXPECT_EQ(c.scoreOne, 1000);
    EXPECT_EQ(c.scoreTwo, 2000);
    EXPECT_EQ(c.scoreThree, 3000);
    EXPECT_EQ(c.scoreMax, 4000);
    EXPECT_EQ(c.row, 9);  // a "row" of 0 shows nine rows
    EXPECT_EQ(c.colorNum, 4);
    EXPECT_EQ(c.stars, 2);
    // From here on the board's own working values are checked, not the copy of the file's numbers
    // in configMapItem. The two may differ, as the tests of unusable values show.
    EXPECT_EQ(board->movesLeft, 23);
    EXPECT_EQ(board->colorCount, 4);
    EXPECT_EQ(board->rows, 9);
    EXPECT_EQ(board->columns, 5);
}

// A level without properties keeps 0 in configMapItem, while the board itself plays with five
// colours and has no goals.
TEST_F(LevelReadingTest, MissingNumbersReadAsZeroAndKeepFiveColours) {
    BoardLayer* board = makeBoard(plainBoard(4, 4));
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->configMapItem.moves, 0);
    EXPECT_EQ(board->configMapItem.colorNum, 0);
    EXPECT_EQ(board->colorCount, 5);
    EXPECT_EQ(board->colorItems.size(), 5u);
    EXPECT_THAT(board->collectItems, IsEmpty());
}

TEST_F(LevelReadingTest, UnusableColourCountsAreBroughtIntoRange) {
    // The range has two different ways out: a count that is too large is cut to the highest, so 9
    // becomes 6, while a negative one such as -2 is replaced by the usual five and not by the
    // nearest bound. configMapItem keeps the number as the file has it.
    BoardLayer* many = makeBoard(plainBoard(4, 4, {{"color_num", 9}}));
    ASSERT_NE(many, nullptr);
    EXPECT_EQ(many->colorCount, 6);
    EXPECT_EQ(many->configMapItem.colorNum, 9);
    EXPECT_TRUE(logged("\"color_num\" 9 is not a usable number of colours; using 6"));
    BoardLayer* negative = makeBoard(plainBoard(4, 4, {{"color_num", -2}}), 2);
    ASSERT_NE(negative, nullptr);
    EXPECT_EQ(negative->colorCount, 5);
}

TEST_F(LevelReadingTest, NegativeMovesPlayAsNoneAndTheFirstMoveEndsTheRound) {
    // The smallest int is written as a subtraction because the minus sign is applied to a finished
    // literal, and 2147483648 alone does not fit an int.
    BoardLayer* board = makeBoard(plainBoard(4, 4, {{"moves", -2147483647 - 1}}));
    ASSERT_NE(board, nullptr);
    // Only the working count is raised to 0; the value from the file stays readable in
    // configMapItem.
    EXPECT_EQ(board->movesLeft, 0);
    EXPECT_EQ(board->configMapItem.moves, -2147483647 - 1);
    EXPECT_TRUE(logged("\"moves\" -2147483648 is negative; the level has no moves"));
}

TEST_F(LevelReadingTest, GoalsInKindOrderWithoutEmptyOnes) {
    // A goal of 0 is dropped, so "num5" becomes the only entry although "num3" comes before it.
    BoardLayer* one = makeBoard(plainBoard(4, 4, {{"num3", 0}, {"num5", 12}}));
    ASSERT_NE(one, nullptr);
    EXPECT_THAT(one->collectItems, ElementsAre(CollectItem{COL_ITEMS_RED, 12}));

    // The properties sit in a map sorted by text, where "num10" comes before "num2". The expected
    // order 2, 8, 10 therefore holds only if goals are gathered by the number of their kind. The
    // negative "num1" is dropped just as a zero is.
    BoardLayer* many =
        makeBoard(plainBoard(4, 4, {{"num10", 3}, {"num2", 7}, {"num1", -1}, {"num8", 20}}), 2);
    ASSERT_NE(many, nullptr);
    EXPECT_THAT(many->collectItems,
                ElementsAre(CollectItem{COL_ITEMS_GLASS, 7}, CollectItem{COL_ITEMS_BLUE, 20},
                            CollectItem{COL_ITEMS_PINK, 3}));
}

TEST_F(LevelReadingTest, WindowOfShortAndTallLevels) {
    BoardLayer* square = makeBoard(plainBoard(9, 9, {{"row", 9}}));
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(square->showBottomRow, 0);
    EXPECT_EQ(square->showTopRow, 9);
    EXPECT_FALSE(square->playBgDown->isVisible());

    // Twelve rows with nine shown start the window at the top: the bottom row is 12 - 9 = 3, and
    // the top bound 12 is exclusive. Row 3 is thus the lowest visible row and row 2 the first
    // hidden one.
    BoardLayer* tall = makeBoard(plainBoard(9, 12, {{"row", 9}}), 2);
    ASSERT_NE(tall, nullptr);
    EXPECT_EQ(tall->showBottomRow, 3);
    EXPECT_EQ(tall->showTopRow, 12);
    EXPECT_TRUE(tall->playBgDown->isVisible());
    EXPECT_TRUE(tall->cellInCurShowBoard(3, 0));
    EXPECT_FALSE(tall->cellInCurShowBoard(2, 0));
    // The hidden rows are filled too: they scroll into view later.
    EXPECT_NE(tall->safeGetCell(0, 0, true), nullptr);
    // The last argument decides whether hidden rows count: the same square gives a piece with true
    // and null with false.
    EXPECT_EQ(tall->safeGetCell(0, 0, false), nullptr);
}

TEST_F(LevelReadingTest, ElementsKeepTheirPlaceKindAndFlags) {
    // The strings run from the top row down, while board rows are counted from the bottom, so the
    // first string is row 2. Tokens without a number take a default, which the tokens read back
    // show: "y@" becomes "y@10", "X" becomes "X5" and "c" becomes "c1".
    LevelPicture level{
        {"r    o=   g|   b*   H    y@", "p@4  S    X    X3   X1   l", "v    V    C2   C1   c    #"}};
    BoardLayer* board = makeBoard(level);
    ASSERT_NE(board, nullptr);
    EXPECT_THAT(board_picture::boardTokens(*board),
                ElementsAre(ElementsAre("r", "o=", "g|", "b*", "H", "y@10"),
                            ElementsAre("p@4", "S", "X5", "X3", "X1", "l"),
                            ElementsAre("v", "V", "C2", "C1", "c1", "#")));
    struct Flags {
        int row, col;
        bool canSwap, canExplode;
    };
    // Swapping and exploding are independent, and all four combinations occur here: the plain "r"
    // does both, "S" only swaps, "X" and the bomb "y@" only explode, and "V" and "#" do neither.
    const Flags flags[] = {{2, 0, true, true},  {2, 4, true, true},   {2, 5, false, true},
                           {1, 1, true, false}, {1, 2, false, true},  {1, 5, true, true},
                           {0, 0, false, true}, {0, 1, false, false}, {0, 2, false, true},
                           {0, 5, false, false}};
    // Besides the flags, each piece must sit at the position computed for its square, report to
    // this board and hang under the tiled map. Those ties are the same for every kind, the hole
    // included.
    for (const Flags& f : flags) {
        GemCellEx* cell = board->safeGetCell(f.row, f.col, true);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->canSwap, f.canSwap) << f.row << "," << f.col;
        EXPECT_EQ(cell->canExplode, f.canExplode) << f.row << "," << f.col;
        EXPECT_EQ(cell->getPosition(), BoardLayer::getGemPosition(f.row, f.col));
        EXPECT_EQ(cell->delegate, board);
        EXPECT_EQ(cell->getParent(), board->tiledMap);
    }
    EXPECT_EQ(board->safeGetCell(2, 4, true)->modifier, MODIFIER_HYPERCUBE);
    // A hole is still a cell object in the grid, just an invisible one, so code that walks the
    // cells does not meet a null there.
    EXPECT_FALSE(board->safeGetCell(0, 5, true)->isVisible());
}

TEST_F(LevelReadingTest, UnknownElementGidsLeaveTheSquareToTheFill) {
    BoardLayer* board = makeBoard({{"$5 $33 r", "g   g  r"}});
    ASSERT_NE(board, nullptr);
    // The top row is row 1 here. The fill may choose any colour for these two squares, so the test
    // checks only the range from ELE_RED to ELE_PINK.
    for (int col : {0, 1}) {
        GemCellEx* cell = board->safeGetCell(1, col, true);
        ASSERT_NE(cell, nullptr);
        EXPECT_GE(cell->eleType, ELE_RED);
        EXPECT_LE(cell->eleType, ELE_PINK);
    }
}

TEST_F(LevelReadingTest, CountdownsComeFromObjectsOverBombs) {
    // The object layer is the third member of the picture, and each object names its row and
    // column. The middle bomb is left without one to show that it keeps the default countdown of
    // 10.
    LevelPicture level{
        {"g@ g@ r"},
        {},
        {LevelObject::at(0, 0, {{"bomb_times", 4}}), LevelObject::at(0, 2, {{"bomb_times", 6}})}};
    BoardLayer* board = makeBoard(level);
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->safeGetCell(0, 0, true)->bombTime, 4);
    // The label is compared as well, because the number drawn is a separate copy of the countdown
    // and could keep the default.
    EXPECT_EQ(board->safeGetCell(0, 0, true)->bombTimeLabel->getString(), "4");
    EXPECT_EQ(board->safeGetCell(0, 1, true)->bombTime, 10);
    EXPECT_EQ(board->safeGetCell(0, 2, true)->bombTime, 0);  // not a bomb: ignored
}

TEST_F(LevelReadingTest, GlassStrengthsAndLocksAfterTheFill) {
    BoardLayer* board = makeBoard({{"r~  .~~  g~~~  .%  b~%"}});
    ASSERT_NE(board, nullptr);
    // One entry for each column, equal to the number of "~" in its token. The "%" marks a lock and
    // adds no glass, so the fourth square has 0 and the fifth has 1.
    const int layers[] = {1, 2, 3, 0, 1};
    for (int col = 0; col < 5; ++col) {
        GemCellEx* glass = board->safeGetGlass(0, col);
        // Checks both directions at once: glass must exist where layers are expected and must be
        // absent where none are. After it, a null pointer can only mean a square without glass,
        // which the next line skips.
        ASSERT_EQ(glass != nullptr, layers[col] > 0) << col;
        if (!glass) continue;
        EXPECT_EQ(glass->glassType, layers[col]);
        EXPECT_EQ(glass->specilElement, ELE_GLASS);
        EXPECT_EQ(glass->getLocalZOrder(), BoardLayer::kGlassZOrder);
        // Glass is a cell of its own beside the piece on the same square, so the two lookups must
        // never return the same object.
        EXPECT_NE(board->safeGetCell(0, col, true), glass);
    }
    // Three layers from a file keep the picture they were made with.
    EXPECT_EQ(board->safeGetGlass(0, 0)->getPictureName(), "game_cell_type_boli2.png");
    EXPECT_EQ(board->safeGetGlass(0, 1)->getPictureName(), "game_cell_type_boli1.png");
    EXPECT_EQ(board->safeGetGlass(0, 2)->getPictureName(), "game_cell_type_boli2.png");
    // Locks land on whatever the fill put there.
    EXPECT_TRUE(board->safeGetCell(0, 3, true)->isLock);
    // Glass and a lock can share a square: this one also has a layer in the list above.
    EXPECT_TRUE(board->safeGetCell(0, 4, true)->isLock);
    EXPECT_FALSE(board->safeGetCell(0, 0, true)->isLock);
}

TEST_F(LevelReadingTest, StarExitsAndSeaAnimalsFromObjects) {
    LevelPicture level{
        {". . . .", ". . . .", ". . . ."},
        {},
        {LevelObject::at(0, 2, {{"collect_star", 1}}), LevelObject::at(0, 1, {{"collect_star", 2}}),
         LevelObject::at(1, 6, {{"collect_star", 1}}),
         LevelObject::area(1, 1, 2, 2, {{"anima", 2}, {"rotateType", 1}}),
         LevelObject::area(0, 0, 1, 1, {{"anima", 3}})}};
    BoardLayer* board = makeBoard(level);
    ASSERT_NE(board, nullptr);
    // Only the object with "collect_star" 1 on the board becomes an exit. The one with the value 2
    // is passed over, and the one in column 6 of a four-column board is dropped with a log line.
    EXPECT_THAT(board->starExitIndexes, ElementsAre(2));
    EXPECT_TRUE(logged("a star exit at row 1, column 6 lies off the board; ignored"));
    // Two areas carry "anima", but only the larger one yields a sprite.
    ASSERT_EQ(board->seaAnimalSprites.size(), 1u);
    qv::Sprite* animal = board->seaAnimalSprites[0];
    // A square is 64 units wide, so column 1 starts at 64, and an area of two by two squares
    // measures 128 by 128.
    EXPECT_EQ(animal->getPosition(), qv::Vec2(64, 64));
    EXPECT_EQ(animal->getBoundingBox().size, qv::Size(128, 128));
    EXPECT_EQ(animal->getParent(), board->tiledMap);
}

TEST_F(LevelReadingTest, PreplacedColoursLeadTheColourList) {
    // The blue stands in a higher row than the green, so reading row by row from the top would put
    // blue first. The picture therefore tells the two reading orders apart.
    BoardLayer* board = makeBoard({{". b . .", "g . b ."}, {{"color_num", 4}}});
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(board->colorItems.size(), 4u);
    // Columns from the left, each from the top: the green of column 0 comes before the blue of column 1.
    EXPECT_EQ(board->colorItems[0], ELE_GREEN);
    EXPECT_EQ(board->colorItems[1], ELE_BLUE);
    // The remaining two colours are not given by the file, so the test asks only that they differ
    // from each other.
    EXPECT_NE(board->colorItems[2], board->colorItems[3]);
}

TEST_F(LevelReadingTest, OnlyTheFirstColoursOfALongListAreDrawn) {
    LevelPicture level{{"r y g b o . . . .", ". . . . . . . . .", ". . . . . . . . .", ". . . . . . . . ."},
                       {{"color_num", 3}}};
    BoardLayer* board = makeBoard(level);
    ASSERT_NE(board, nullptr);
    // The list keeps all five colours found in the file although "color_num" is 3; the limit
    // applies only to what the fill draws.
    EXPECT_THAT(board->colorItems, ElementsAre(ELE_RED, ELE_YELLOW, ELE_GREEN, ELE_BLUE, ELE_ORANGE));
    // Stops below row 3, the top row, because the file itself puts a blue and an orange there,
    // which are not among the three colours drawn.
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 9; ++col) {
            int type = board->safeGetCellType(row, col);
            EXPECT_TRUE(type == ELE_RED || type == ELE_YELLOW || type == ELE_GREEN) << row << "," << col;
        }
    }
}

TEST_F(LevelReadingTest, WithoutABoardLayerThereAreNoHoles) {
    LevelPicture level{{". . .", ". . ."}};
    level.withBoardLayer = false;
    BoardLayer* board = makeBoard(level);
    ASSERT_NE(board, nullptr);
    // Every square must hold a piece, and none may be a gap: a missing layer must not be read as a
    // layer full of holes.
    for (GemCellEx* cell : board->cells) {
        ASSERT_NE(cell, nullptr);
        EXPECT_NE(cell->specilElement, ELE_GAP);
    }
}

// A board looks each picture up once while it is built; a picture asked for afterwards is looked up
// again, so that the next board follows the files as they are then.
TEST_F(LevelReadingTest, TheSquaresOfABoardShareTheirTwoPictures) {
    BoardLayer* board = makeBoard(plainBoard(3, 3));
    ASSERT_NE(board, nullptr);
    // Frames are gathered by address, so squares that share one frame object collapse into a
    // single entry, while equal pictures loaded separately would be counted apart.
    std::set<const qv::SpriteFrame*> frames;
    int squares = 0;
    for (qv::Node* child : board->tiledMap->getChildren()) {
        // The pieces are children of the same map, so the board squares are picked out by their
        // z-order.
        if (child->getLocalZOrder() != BoardLayer::kBoardSquareZOrder) continue;
        auto* square = dynamic_cast<qv::Sprite*>(child);
        ASSERT_NE(square, nullptr);
        ASSERT_NE(square->getSpriteFrame(), nullptr);
        frames.insert(square->getSpriteFrame());
        ++squares;
    }
    EXPECT_EQ(squares, 9);
    EXPECT_EQ(frames.size(), 2u);  // the light and the dark square
    qv::SpriteFrame* again = board_art::pictureFrame("map/elements/tile.png");
    ASSERT_NE(again, nullptr);
    // The frame fetched after the build must not be one of the board's, and a further request must
    // give yet another object: sharing ends with the build.
    EXPECT_EQ(frames.count(again), 0u);
    EXPECT_NE(board_art::pictureFrame("map/elements/tile.png"), again);
}

TEST_F(LevelReadingTest, LayerTilesAreTakenOffTheMapAsTheyAreRead) {
    BoardLayer* board = makeBoard({{"r~% . #"}});
    ASSERT_NE(board, nullptr);
    for (const char* name : {"elements", "bg", "glass", "lock"}) {
        qv::TiledLayer* layer = board->tiledMap->getLayer(name);
        // A gid of 0 means "no tile" in the TMX format. The level's tokens include glass, a lock
        // and a hole, so the check covers more than the element layer.
        ASSERT_NE(layer, nullptr) << name;
        for (int x = 0; x < 3; ++x) EXPECT_EQ(layer->getTileGIDAt(x, 0), 0) << name << " " << x;
    }
}

TEST_F(LevelReadingTest, UnusableFilesFallBackToLevelOne) {
    // The 31 moves serve as a mark: none of the unusable levels has that number, so finding it on
    // a board proves that level 1 was built.
    writeLevel(1, {{"r r g", "g b b", "y y r"}, {{"moves", 31}}});
    const struct {
        LevelPicture picture;
        const char* logLine;
    } cases[] = {
        {{{". . .", ". . ."}, {{"row", 3}}}, "level file map/level4.tmx: a map 3 × 2 cannot show 3 rows"},
        {{{". . .", ". . ."}, {{"row", -1}}}, "level file map/level4.tmx: a map 3 × 2 cannot show -1 rows"},
        {{{". #r .", ". . ."}},
         "level file map/level4.tmx: the element at row 1, column 1 has no \"bg\" tile"},
    };
    for (const auto& c : cases) {
        // Each case overwrites the same file, so every message has to come from the newest
        // contents and not from an earlier reading.
        writeLevel(4, c.picture);
        BoardLayer* board = BoardLayer::createLayer(4);
        ASSERT_NE(board, nullptr) << c.logLine;
        EXPECT_EQ(board->configMapItem.moves, 31) << c.logLine;
        EXPECT_TRUE(logged(c.logLine)) << c.logLine;
        EXPECT_TRUE(logged("level 4 cannot be used; playing level 1 instead"));
    }
    // An object's position or size out of all reach, or not a number at all.
    LevelPicture withObject{{". . .", ". . ."}, {}, {LevelObject::at(0, 1, {{"bomb_times", 4}})}};
    // The valid text is made once and each round edits a fresh copy. The x of 64 comes from column
    // 1 times the square width of 64.
    const std::string tmx = levelTmx(withObject);
    for (const char* number : {"1e30", "-1e30", "inf", "nan"}) {
        std::string text = tmx;
        text.replace(text.find("x=\"64\""), 7, std::string("x=\"") + number + "\"");
        writeLevelText(4, text);
        BoardLayer* board = BoardLayer::createLayer(4);
        ASSERT_NE(board, nullptr) << number;
        EXPECT_EQ(board->configMapItem.moves, 31) << number;
        // The expected text stops right before the value, so one check fits all four numbers
        // however they are printed.
        EXPECT_TRUE(logged("level file map/level4.tmx: object 1 of the \"object\" layer has x ")) << number;
    }
    // The tag is never closed, so the parser itself fails, unlike the cases above, where the map
    // can be read but not used.
    writeLevelText(4, "<map version=\"1.10\"");
    BoardLayer* broken = BoardLayer::createLayer(4);
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->configMapItem.moves, 31);
    BoardLayer* missing = BoardLayer::createLayer(161);  // past the last shipped level
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->configMapItem.moves, 31);
    EXPECT_EQ(missing->level, 1);  // the level played, shown and saved
    EXPECT_EQ(broken->level, 1);
}

// A level is parsed once and built from that again and again: every board
// still gets the whole level (the first took its tiles off its own map),
// and a file that changed or broke meanwhile is read as it is now.
TEST_F(LevelReadingTest, ALevelReadAgainIsWholeAndAsItsFileIsNow) {
    writeLevel(1, {{"r r g", "g b b", "y y r"}, {{"moves", 31}}});
    const LevelPicture first{{"r~ o .%", "g b r|"}, {{"moves", 12}}};
    writeLevel(4, first);
    // The second round is the one that matters: if the first board had emptied the shared parsed
    // level, this one would lose its glass, locks and specials.
    for (int round = 0; round < 2; ++round) {
        BoardLayer* board = BoardLayer::createLayer(4);
        ASSERT_NE(board, nullptr) << round;
        EXPECT_EQ(board->configMapItem.moves, 12) << round;
        // Only the start of the top row is known, since its third square is left to the fill; the
        // bottom row is given completely and is compared as a whole.
        EXPECT_THAT(board_picture::windowRows(board->grid()), ElementsAre(HasSubstr("r~ o"), "g b r|"))
            << round;
    }
    writeLevel(4, {{"y y", "p p"}, {{"moves", 13}}});
    BoardLayer* changed = BoardLayer::createLayer(4);
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(changed->configMapItem.moves, 13);
    EXPECT_THAT(board_picture::windowRows(changed->grid()), ElementsAre("y y", "p p"));
    writeLevelText(4, "<map version=\"1.10\"");
    BoardLayer* broken = BoardLayer::createLayer(4);
    ASSERT_NE(broken, nullptr);
    // The 31 moves show that the broken file leads to level 1 and not to the level 4 that was read
    // successfully a moment before.
    EXPECT_EQ(broken->configMapItem.moves, 31);
    EXPECT_TRUE(logged("TiledMap: map/level4.tmx: "));
    // Writes the very first contents back: the failed reading in between must not be remembered
    // once the file is usable again.
    writeLevel(4, first);
    BoardLayer* mended = BoardLayer::createLayer(4);
    ASSERT_NE(mended, nullptr);
    EXPECT_EQ(mended->configMapItem.moves, 12);
}

TEST_F(LevelReadingTest, NoBoardWithoutAnyLevelFile) {
    // Replaces the whole list of search paths with one directory. Level 3 is not found there, and
    // neither is level 1 to fall back on, so createLayer has nothing left to build from and
    // returns null.
    qv::FileUtils::getInstance()->setSearchPaths({dataDir() + "levels/"});
    EXPECT_EQ(BoardLayer::createLayer(3), nullptr);
    EXPECT_TRUE(logged("BoardLayer: no level file to build level 3 from"));
}

}  // namespace
