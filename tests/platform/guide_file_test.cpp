// The tutorial's guide files: what a cell reference names (and that a short
// one reads nothing past its end), a step read whole, and every way a file
// can fail to be a guide, each refused with its reason.
#include "platform/io/guide_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "platform/io/file_utils.h"
#include "support/test_support.h"

namespace {

using qv::GuideCell;
using ::testing::HasSubstr;

// An empty names means that the reference must be refused.
struct ReferenceCase {
    std::string reference;
    std::optional<GuideCell> names;
};

TEST(GuideCellReference, ReadsTheRowAndColumnDigitsOnly) {
    // The prefix has 12 characters, the row digit stands at index 15 and the column digit at 19,
    // so a reference needs at least 20 characters. In "_matrixNode_xyz9abc7" those places hold 9
    // and 7, and the letters between them do not matter. The case with a zero byte passes its
    // length of 20, because a string built from the bare literal would end at that byte.
    const std::vector<ReferenceCase> cases = {
        {"_matrixNode_row3col5", GuideCell{3, 5}},
        {"_matrixNode_row0col0", GuideCell{0, 0}},
        {"_matrixNode_xyz9abc7 and more", GuideCell{9, 7}},  // nothing else is read
        {"_matrixNode_row3col", std::nullopt},               // 19 characters: no column
        {"_matrixNode_", std::nullopt},
        {"", std::nullopt},
        {"_matrixnode_row3col5", std::nullopt},  // not the prefix
        {"matrixNode__row3col5", std::nullopt},
        {"_matrixNode_rowXcol5", std::nullopt},  // no digit where the row belongs
        {"_matrixNode_row3col-", std::nullopt},  // nor where the column does
        {std::string("_matrixNode_row3\0ol5", 20), GuideCell{3, 5}},
    };
    for (const ReferenceCase& c : cases)
        EXPECT_EQ(qv::guideCellReference(c.reference), c.names) << c.reference;
    // A short reference in the middle of a bigger text is not read past its end.
    std::string text = "_matrixNode_row3col5";
    // The view has 19 characters, but the 5 sits right behind it in memory. Code that ignored the
    // view's length would answer row 3, column 5.
    EXPECT_EQ(qv::guideCellReference(std::string_view(text).substr(0, 19)), std::nullopt);
}

TEST(GuideFile, ReadsEveryPartOfAStep) {
    // The first step fills every part and the second only the required ones, so one text shows
    // both what is read and what stays empty when left out.
    qv::GuideReading reading = qv::parseGuideFile(R"([
      {"stepNode": {"hilightArea": ["_matrixNode_row0col1", "elsewhere"],
                    "csbNode": {"fileName": "ui/guide_swap.csb"},
                    "finger": {"position": "_matrixNode_row1col3", "endposition": "_matrixNode_row0col3"}},
       "shouldTouchGoon": "false", "note": "other keys are not read"},
      {"stepNode": {}, "shouldTouchGoon": "true"}])");
    // Stops the test here if there is no guide, since the lines below look inside it.
    ASSERT_TRUE(reading.guide) << reading.error;
    ASSERT_EQ(reading.guide->steps.size(), 2u);
    const qv::GuideStep& move = reading.guide->steps[0];
    // "elsewhere" is no cell reference and is kept all the same: parsing stores the texts as they
    // stand and does not check them as cells.
    EXPECT_EQ(move.hilightArea, (std::vector<std::string>{"_matrixNode_row0col1", "elsewhere"}));
    EXPECT_EQ(move.csbFileName, "ui/guide_swap.csb");
    ASSERT_TRUE(move.finger);
    EXPECT_EQ(move.finger->position, "_matrixNode_row1col3");
    EXPECT_EQ(move.finger->endposition, "_matrixNode_row0col3");
    EXPECT_FALSE(move.shouldTouchGoon);
    const qv::GuideStep& touch = reading.guide->steps[1];
    EXPECT_TRUE(touch.shouldTouchGoon);
    EXPECT_TRUE(touch.hilightArea.empty());
    EXPECT_FALSE(touch.csbFileName);
    EXPECT_FALSE(touch.finger);
}

// Near misses such as "True" or "true " with a space are not errors. The file still parses, and
// the step simply does not count as a touch step.
TEST(GuideFile, OnlyExactlyTrueMakesATouchStep) {
    for (const char* value : {"True", "yes", "TRUE", "true ", "1", ""}) {
        std::string json = std::string(R"([{"stepNode": {}, "shouldTouchGoon": ")") + value + "\"}]";
        qv::GuideReading reading = qv::parseGuideFile(json);
        ASSERT_TRUE(reading.guide) << reading.error;
        EXPECT_FALSE(reading.guide->steps[0].shouldTouchGoon) << value;
    }
}

TEST(GuideFile, AnEmptyListIsAGuideOfNoSteps) {
    qv::GuideReading reading = qv::parseGuideFile(" [ ] ");
    // A guide without steps is still a guide, so callers must be ready for an empty list and not
    // take the first step for granted.
    ASSERT_TRUE(reading.guide);
    EXPECT_TRUE(reading.guide->steps.empty());
}

// The reason is a fragment that must occur somewhere in the error, so the full wording may hold
// more than is written here.
struct BrokenCase {
    std::string json;
    std::string reason;
};

TEST(GuideFile, RefusesWhatIsNotAGuideWithTheReason) {
    // A valid step that goes in front of a bad one. The 7 after it is reported as step 2, which
    // shows that steps are counted from 1 and that one bad step refuses the whole file.
    const std::string fine = R"({"stepNode": {}, "shouldTouchGoon": "true"})";
    // The cases go from the outside in: broken JSON, a wrong outermost value, a bad step, then a
    // bad part of a step. Text after a complete list, as in "[] []", counts as broken JSON. A key
    // with a value of the wrong type is refused as well: a bare true is not the text "true", and a
    // fileName of 1 is treated like a missing one.
    const std::vector<BrokenCase> cases = {
        {"", "not valid JSON"},
        {"[{\"stepNode\": {}, ", "not valid JSON"},
        {"[] []", "not valid JSON"},
        {R"({"steps": []})", "must hold a list of steps"},
        {R"("text")", "must hold a list of steps"},
        {"[" + fine + ", 7]", "step 2: not an object"},
        {R"([{"shouldTouchGoon": "true"}])", "step 1: no \"stepNode\""},
        {R"([{"stepNode": [], "shouldTouchGoon": "true"}])", "step 1: \"stepNode\" is not an object"},
        {R"([{"stepNode": {}}])", "step 1: no \"shouldTouchGoon\""},
        {R"([{"stepNode": {}, "shouldTouchGoon": true}])", "\"shouldTouchGoon\" is not a text"},
        {R"([{"stepNode": {"hilightArea": "_matrixNode_row0col1"}, "shouldTouchGoon": "true"}])",
         "\"hilightArea\" is not a list"},
        {R"([{"stepNode": {"hilightArea": ["_matrixNode_row0col1", 3]}, "shouldTouchGoon": "true"}])",
         "\"hilightArea\" holds something other than a cell reference"},
        {R"([{"stepNode": {"csbNode": "ui/a.csb"}, "shouldTouchGoon": "true"}])",
         "\"csbNode\" has no \"fileName\""},
        {R"([{"stepNode": {"csbNode": {"fileName": 1}}, "shouldTouchGoon": "true"}])", "\"csbNode\" has no"},
        {R"([{"stepNode": {"finger": {"position": "_matrixNode_row0col1"}}, "shouldTouchGoon": "false"}])",
         "\"finger\" needs a \"position\" and an \"endposition\""},
        {R"([{"stepNode": {"finger": []}, "shouldTouchGoon": "false"}])", "\"finger\" needs"},
    };
    for (const BrokenCase& c : cases) {
        qv::GuideReading reading = qv::parseGuideFile(c.json);
        // These checks do not stop the loop, so one run reports every failing case, each with its
        // JSON.
        EXPECT_FALSE(reading.guide) << c.json;
        EXPECT_THAT(reading.error, HasSubstr(c.reason)) << c.json;
    }
}

// Needed for dataDir(). It has a name of its own because GoogleTest does not allow TEST and TEST_F
// in one suite, and GuideFile is already used with TEST.
class GuideFileReadTest : public qv::test::EngineTest {};

TEST_F(GuideFileReadTest, ReadsAFileAndSaysWhenThereIsNone) {
    std::string path = dataDir() + "guide.json";
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is read.
    std::ofstream(path) << R"([{"stepNode": {}, "shouldTouchGoon": "true"}])";
    qv::GuideReading reading = qv::readGuideFile(path);
    ASSERT_TRUE(reading.guide) << reading.error;
    EXPECT_EQ(reading.guide->steps.size(), 1u);
    // A missing file is reported in the same way as a bad one, with no guide and a reason, so
    // callers have one failure to handle.
    qv::GuideReading missing = qv::readGuideFile(dataDir() + "nothing.json");
    EXPECT_FALSE(missing.guide);
    EXPECT_THAT(missing.error, HasSubstr("no such file"));
}

}  // namespace
