// Layouts: every node kind and property from a file named the art-tool
// way, what happens to broken and incomplete layouts.
#include "platform/io/layout_reader.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/io/file_utils.h"
#include "platform/render/texture_cache.h"
#include "platform/scene/bitmap_label.h"
#include "platform/scene/button.h"
#include "platform/scene/image_view.h"
#include "platform/scene/label.h"
#include "platform/scene/sprite.h"
#include "resource_fixtures.h"

namespace qv {
namespace {

// Gives each test a resource root of its own with small real pictures, an atlas and a bitmap font,
// so layouts load through the same file lookup and caches as elsewhere. Layout text is written by
// the tests themselves, and the log lines gathered by the base fixture show what the reader
// complained about.
class LayoutTest : public test::ResourceTest {
protected:
    void SetUp() override {
        ResourceTest::SetUp();
        // Several tests write a layout under the same name, such as ui/dialog.json, so one kept
        // from an earlier test must not answer for the new file.
        LayoutReader::purgeCache();
        FileUtils::getInstance()->setResourceRoot(dataDir() + "assets");
        // The sizes matter: nodes without a size of their own are expected to take the picture's,
        // 300 × 200 for the panel and 120 × 50 for the button.
        test::writeSolidPng(content("ui/panel.png"), 300, 200, {40, 60, 200, 255});
        test::writeSolidPng(content("ui/btn.png"), 120, 50, {0, 200, 0, 255});
        test::writeSolidPng(content("ui/btn_down.png"), 120, 50, {0, 120, 0, 255});
        test::writeSolidPng(content("map/sheet.png"), 64, 64, {200, 0, 0, 255});
        // A one-frame atlas: gem.png is the 32 × 32 corner of the 64 × 64 sheet. The texture is
        // named without a folder, as it lies beside the plist.
        test::writeText(
            content("map/sheet.plist"),
            "<plist><dict><key>frames</key><dict><key>gem.png</key><dict><key>frame</key>"
            "<string>{{0,0},{32,32}}</string></dict></dict><key>metadata</key><dict><key>format</key>"
            "<integer>2</integer><key>textureFileName</key><string>sheet.png</string></dict>"
            "</dict></plist>");
        test::writeSolidPng(content("number/digits.png"), 16, 8, {255, 255, 255, 255});
        // The font has a single glyph, code 49, which is the digit 1. Its advance of 6 and the
        // line height of 10 give the text "11" a size of 12 × 10.
        test::writeText(content("number/digits.fnt"),
                        "common lineHeight=10 base=8 pages=1\npage id=0 file=\"digits.png\"\n"
                        "char id=49 x=0 y=0 width=4 height=6 xadvance=6\n");
    }
    void TearDown() override {
        LayoutReader::purgeCache();
        ResourceTest::TearDown();
    }
    // A file under the test's own resource root, in "res"; its folders are made.
    std::string content(const std::string& name) {
        // Layouts name their files relative to "res", so "ui/panel.png" in a layout is the file
        // made here from the same name. The folders must exist before a writer opens the file.
        std::filesystem::path p = std::filesystem::path(dataDir()) / "assets/res" / name;
        std::filesystem::create_directories(p.parent_path());
        return p.string();
    }
};

// Shared by three tests, which count its children, list its pictures and expect no log line from
// it. A new node, picture or unread field here changes their results. The comment and the trailing
// commas inside the text are part of what is tested.
const char* kDialog = R"({
  // Comments and trailing commas are fine in hand-written layouts.
  "layout": 1,
  "root": {
    "name": "root", "size": [450, 800],
    "children": [
      {"type": "sprite", "name": "bg", "tag": 3, "picture": "ui/panel.png", "position": [225, 400], "z": 2,
       "anchor": [0.5, 1], "scale": [1.5, 0.5], "rotation": 30, "opacity": 128, "color": [255, 200, 100],
       "children": [
         {"type": "button", "name": "btn_close", "tag": 7, "normal": "ui/btn.png", "pressed": "ui/btn_down.png",
          "position": [280, 180], "bright": false,
          "title": {"text": "Close", "font": "fonts/round.ttf", "fontSize": 24, "color": [255, 255, 0]}},
         {"type": "bmtext", "name": "gems", "font": "number/digits.fnt", "text": "11", "align": "right",
          "position": [150, 40]},
         {"type": "text", "name": "title", "text": "Paused", "font": "fonts/round.ttf", "fontSize": 30,
          "textColor": [10, 20, 30, 200], "outline": {"size": 2, "color": [0, 0, 0]}, "wrap": 200,
          "align": "center"},
       ]},
      {"type": "sprite", "name": "gem", "atlas": "map/sheet.plist", "picture": "gem.png", "flipX": true,
       "visible": false},
      {"type": "image", "name": "icon", "picture": "ui/btn.png", "size": [60, 60]},
      {"type": "box", "name": "ad_area", "size": [450, 305], "position": [0, 160], "clip": true},
    ],
  },
})";

TEST_F(LayoutTest, BuildsEveryKindOfNodeFromTheArtToolName) {
    // Code asks for layouts by the art tool's .csb name and the reader swaps the extension for
    // .json. A name that already ends in .json stays as it is.
    EXPECT_EQ(LayoutReader::layoutFileFor("ui/ui_paused.csb"), "ui/ui_paused.json");
    EXPECT_EQ(LayoutReader::layoutFileFor("ui/ready.json"), "ui/ready.json");
    test::writeText(content("ui/ui_paused.json"), kDialog);
    Node* root = LayoutReader::createNode("ui/ui_paused.csb");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getName(), "root");
    EXPECT_EQ(root->getContentSize(), Size(450, 800));
    // The direct children are bg, gem, icon and ad_area. The button and the two labels hang below
    // bg.
    EXPECT_EQ(root->getChildrenCount(), 4u);

    auto* bg = dynamic_cast<Sprite*>(root->getChildByName("bg"));
    // An assertion, not an expectation, because the lines below use the pointer. It also covers
    // the type, since the cast gives null for a node of another kind.
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(bg->getTag(), 3);
    EXPECT_EQ(bg->getPosition(), Vec2(225, 400));
    EXPECT_EQ(bg->getAnchorPoint(), Vec2(0.5f, 1));
    EXPECT_EQ(bg->getScaleX(), 1.5f);
    EXPECT_EQ(bg->getScaleY(), 0.5f);
    EXPECT_EQ(bg->getRotation(), 30);
    EXPECT_EQ(bg->getOpacity(), 128);
    EXPECT_EQ(bg->getColor(), (Color3B{255, 200, 100}));
    EXPECT_EQ(bg->getLocalZOrder(), 2);
    EXPECT_EQ(bg->getContentSize(), Size(300, 200));
    // bg comes first in the file but has z 2, while its siblings give no z, so sorting moves it to
    // the end of the list.
    EXPECT_EQ(root->getChildren().back(), bg);  // drawn above its z-0 siblings

    // This button is a grandchild, so it takes findByName, which searches the whole tree, where
    // getChildByName looks at direct children.
    auto* close = dynamic_cast<Button*>(root->findByName("btn_close"));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->getTag(), 7);
    EXPECT_FALSE(close->isBright());
    EXPECT_EQ(close->getContentSize(), Size(120, 50));
    EXPECT_EQ(close->getTitleText(), "Close");
    EXPECT_EQ(close->getTitleLabel()->getStyle().fontFile, "fonts/round.ttf");
    EXPECT_EQ(close->getTitleLabel()->getStyle().fontSize, 24);
    EXPECT_EQ(close->getTitleLabel()->getColor(), (Color3B{255, 255, 0}));

    auto* gems = dynamic_cast<BitmapLabel*>(root->findByName("gems"));
    ASSERT_NE(gems, nullptr);
    EXPECT_EQ(gems->getString(), "11");
    EXPECT_EQ(gems->getAlignment(), TextAlignment::Right);
    // Two glyphs with an advance of 6 make the width 12, and the height is the font's line height,
    // not the glyph's 6.
    EXPECT_EQ(gems->getContentSize(), Size(12, 10));

    auto* title = dynamic_cast<Label*>(root->findByName("title"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "Paused");
    EXPECT_EQ(title->getStyle().fontSize, 30);
    // "textColor" carries its own alpha and lands in the label's style, unlike "color", which
    // tints a node and has three parts.
    EXPECT_EQ(title->getStyle().color, (Color4B{10, 20, 30, 200}));
    EXPECT_EQ(title->getStyle().outlineSize, 2);
    EXPECT_EQ(title->getStyle().wrapWidth, 200);
    EXPECT_EQ(title->getStyle().alignment, TextAlignment::Center);

    auto* gem = dynamic_cast<Sprite*>(root->getChildByName("gem"));
    ASSERT_NE(gem, nullptr);
    EXPECT_FALSE(gem->isVisible());
    EXPECT_TRUE(gem->isFlippedX());
    // The same frame object as in the cache is expected, so the reader must have loaded the atlas
    // there and not cut a frame of its own.
    EXPECT_EQ(gem->getSpriteFrame(), SpriteFrameCache::getInstance()->getSpriteFrameByName("gem.png"));

    auto* icon = dynamic_cast<ImageView*>(root->getChildByName("icon"));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getContentSize(), Size(60, 60));  // stretched, not the picture's 120 × 50

    Node* box = root->getChildByName("ad_area");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getContentSize(), Size(450, 305));
    // The layout gives the box no anchor, so this checks the default, the bottom left corner.
    EXPECT_EQ(box->getAnchorPoint(), Vec2(0, 0));
    EXPECT_TRUE(box->isClippingToBounds());
    // Unread fields are logged, so an empty log also shows that each field in the dialog was read
    // for its node's type.
    EXPECT_TRUE(logLines().empty());

    // Each call makes a tree of its own.
    Node* again = LayoutReader::createNode("ui/ui_paused.csb");
    ASSERT_NE(again, nullptr);
    // The layout may be cached, but the nodes may not be shared, or changing one dialog would
    // change the other.
    EXPECT_NE(again, root);
    EXPECT_NE(again->findByName("btn_close"), close);
}

// Art may arrive later than the layout, so a missing file costs a log line and not the node. Code
// that looks nodes up by name keeps working.
TEST_F(LayoutTest, MissingPicturesAndFontsLeaveTheNodesInPlace) {
    // The second argument names the layout in log lines. No file of that name exists here.
    Node* root = LayoutReader::createNodeFromText(R"({"root": {"children": [
        {"type": "sprite", "name": "kuang", "picture": "images/gone.png"},
        {"type": "sprite", "name": "element", "atlas": "map/none.plist", "picture": "x.png"},
        {"type": "button", "name": "btn_play", "normal": "ui/gone.png"},
        {"type": "bmtext", "name": "score", "font": "number/gone.fnt", "text": "12"}]}})",
                                                  "ui/incomplete.csb");
    ASSERT_NE(root, nullptr);
    for (const char* name : {"kuang", "element", "btn_play", "score"})
        EXPECT_NE(root->findByName(name), nullptr);
    EXPECT_TRUE(logged("picture 'images/gone.png' not found"));
    // The lost atlas shows up twice: once for the plist that can't be found, and once for the
    // frame that is therefore unknown.
    EXPECT_TRUE(logged("Plist: map/none.plist: file not found"));
    EXPECT_TRUE(logged("no frame named 'x.png'"));
    EXPECT_TRUE(logged("BitmapFont: number/gone.fnt: file not found"));
    // The text is kept even though there is no font to draw it with.
    EXPECT_EQ(static_cast<BitmapLabel*>(root->findByName("score"))->getString(), "12");
}

// A misspelt or misplaced field is a warning and the tree is still built, in contrast to a known
// field with a bad value, which gives null.
TEST_F(LayoutTest, UnknownFieldsAreReportedAndIgnored) {
    // "postion" has to stay misspelt, as the log line is matched against it. "size" is a real
    // field, but a sprite does not read it, because it takes its picture's size.
    Node* root = LayoutReader::createNodeFromText(
        R"({"root": {"name": "r", "postion": [1, 2], "children": [{"type": "sprite", "name": "s", "size": [1, 1]}]},
            "extra": 1})",
        "ui/typo.csb");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(
        logged("LayoutReader: ui/typo.csb: node r: field \"postion\" is not read for this type (ignored)"));
    // The path r/s is built from the node names down to the one at fault.
    EXPECT_TRUE(logged("node r/s: field \"size\" is not read for this type"));
    EXPECT_TRUE(logged("field \"extra\" is not read"));
}

TEST_F(LayoutTest, BrokenLayoutsGiveNullAndOneLogLineNamingTheProblem) {
    // Builds a root with 70 nested child lists. Each round opens an object and a list, "{}" is the
    // innermost node, and the second loop closes the pairs again, so the text is valid JSON and
    // depth is its one fault. The limit is 64.
    std::string deep = R"({"root": )";
    for (int i = 0; i < 70; ++i) deep += R"({"children": [)";
    deep += "{}";
    for (int i = 0; i < 70; ++i) deep += "]}";
    deep += "}";
    // The root is valid and empty, so whatever is reported comes from the timeline. Asking for the
    // nodes alone must still check the timeline.
    auto withTimeline = [](const std::string& timeline) {
        return R"({"root": {}, "timeline": )" + timeline + "}";
    };
    auto withTrack = [&](const std::string& track) { return withTimeline(R"({"tracks": [)" + track + "]}"); };
    // Each row has a label for failure messages, a layout with one fault, and a piece of the
    // expected log line. Some rows sit right at a rule's edge: two keyframes both at frame 5 are
    // refused, so frames must strictly rise, and the two clips named "a" merely meet at frame 3,
    // so the repeated name is the complaint. A duration of 2 fails because a clip ends at 3.
    const struct {
        const char* label;
        std::string json;
        const char* problem;
    } cases[] = {
        {"not json", "{\n\"root\": {,}", "line 2: not valid JSON"},
        {"empty", "", "not valid JSON"},
        {"a list", "[]", "must hold an object with \"root\""},
        {"no root", R"({"timeline": {}})", "has no \"root\" node"},
        {"future version", R"({"layout": 2, "root": {}})", "\"layout\" (the format's version)"},
        {"root not an object", R"({"root": 5})", "node root: must be an object"},
        {"unknown type", R"({"root": {"children": [{"name": "x", "type": "slider"}]}})",
         "node root/x: unknown type \"slider\""},
        {"bad position", R"({"root": {"name": "r", "position": "left"}})",
         "node r \"position\": must be two numbers [x, y]"},
        {"opacity too high", R"({"root": {"opacity": 300}})",
         "\"opacity\": must be a whole number from 0 to 255"},
        {"negative size", R"({"root": {"size": [-1, 5]}})", "\"size\": must not be negative"},
        {"colour with alpha", R"({"root": {"color": [1, 2, 3, 4]}})", "\"color\": must be [r, g, b]"},
        {"bad alignment", R"({"root": {"type": "bmtext", "align": "middle"}})",
         "must be \"left\", \"center\""},
        {"children not a list", R"({"root": {"children": {}}})", "\"children\": must be a list of nodes"},
        {"too deep", deep, "nested deeper than 64 levels"},
        {"no fps", withTimeline(R"({"fps": 0})"), "timeline \"fps\": must be above 0"},
        {"unknown property", withTrack(R"({"node": "a", "property": "colour", "keyframes": [{"frame": 0}]})"),
         "timeline track 0: unknown property \"colour\""},
        {"no keyframes", withTrack(R"({"property": "position", "keyframes": []})"), "at least one keyframe"},
        {"keyframes out of order",
         withTrack(
             R"({"property": "rotation", "keyframes": [{"frame": 5, "value": 1}, {"frame": 5, "value": 2}]})"),
         "track 0 keyframe 1: frames must rise"},
        {"wrong value", withTrack(R"({"property": "visible", "keyframes": [{"frame": 0, "value": 1}]})"),
         "keyframe 0 \"value\": must be true or false"},
        {"unknown easing",
         withTrack(R"({"property": "rotation", "keyframes": [{"frame": 0, "value": 1, "ease": "wobble"}]})"),
         "unknown easing \"wobble\""},
        {"clip backwards", withTimeline(R"({"clips": [{"name": "a", "start": 9, "end": 3}]})"),
         "clip 0: ends before it starts"},
        {"clip twice",
         withTimeline(
             R"({"clips": [{"name": "a", "start": 0, "end": 3}, {"name": "a", "start": 3, "end": 5}]})"),
         "a second clip named \"a\""},
        {"short duration", withTimeline(R"({"duration": 2, "clips": [{"name": "a", "start": 0, "end": 3}]})"),
         "\"duration\": ends before a clip or keyframe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The log keeps growing through the loop, so each case is measured from where the previous
        // one left it.
        std::size_t before = logLines().size();
        EXPECT_EQ(LayoutReader::createNodeFromText(c.json, "ui/bad.csb"), nullptr);
        // Exactly one new line: the reader has to stop at the first problem and not log what
        // follows from it. The assertion also guarantees that back() below is this case's line.
        ASSERT_EQ(logLines().size(), before + 1);
        EXPECT_NE(logLines().back().find("LayoutReader: ui/bad.csb: "), std::string::npos)
            << logLines().back();
        EXPECT_NE(logLines().back().find(c.problem), std::string::npos) << logLines().back();
    }
}

TEST_F(LayoutTest, MissingLayoutsAndTimelinesGiveNull) {
    EXPECT_EQ(LayoutReader::createNode("ui/none.csb"), nullptr);
    // The line gives both the name that was asked for and the file that was looked for.
    EXPECT_TRUE(logged("LayoutReader: ui/none.csb: no layout file 'ui/none.json'"));
    EXPECT_EQ(LayoutReader::createTimeline("effect/none.csb"), nullptr);
    test::writeText(content("ui/still.json"), R"({"root": {}})");
    // A layout without a timeline is complete as far as its nodes go. Only the request for the
    // timeline gives null, with a log line of its own.
    EXPECT_NE(LayoutReader::createNode("ui/still.csb"), nullptr);
    EXPECT_EQ(LayoutReader::createTimeline("ui/still.csb"), nullptr);
    EXPECT_TRUE(logged("LayoutReader: ui/still.csb: the layout has no timeline"));
}

// ui/btn.png is used by the button and by the icon but is listed once, at its first place in the
// file. gem.png is missing from the list because it names a frame in an atlas and not a file.
TEST_F(LayoutTest, APicturesListNamesEachFileOnceAndNoFrameOrFont) {
    test::writeText(content("ui/dialog.json"), kDialog);
    EXPECT_EQ(LayoutReader::picturesOf("ui/dialog.csb"),
              (std::vector<std::string>{"ui/panel.png", "ui/btn.png", "ui/btn_down.png"}));
    EXPECT_TRUE(LayoutReader::picturesOf("ui/none.csb").empty());
    EXPECT_TRUE(logged("LayoutReader: ui/none.csb: no layout file 'ui/none.json'"));
}

// Lets a caller show the tree first and load the sprites' own picture files afterwards. The
// pending list pairs each such sprite with the file it waits for.
TEST_F(LayoutTest, ATreeMadeWithoutPicturesListsItsSpritesFilesAndDecodesNone) {
    test::writeText(content("ui/dialog.json"), kDialog);
    TextureCache* cache = TextureCache::getInstance();
    std::vector<PendingPicture> pending;
    Node* root = LayoutReader::createNodeWithoutPictures("ui/dialog.csb", pending);
    ASSERT_NE(root, nullptr);
    // Only the sprite's file waits; the atlas frame, the image and the button are made as usual.
    ASSERT_EQ(pending.size(), 1u);
    auto* bg = dynamic_cast<Sprite*>(root->getChildByName("bg"));
    EXPECT_EQ(pending[0].sprite, bg);
    EXPECT_EQ(pending[0].picture, "ui/panel.png");
    EXPECT_EQ(bg->getTexture(), nullptr);
    // The lookup by key does not load anything, so null here means that the panel was not decoded
    // while the tree was built.
    EXPECT_EQ(cache->getTextureForKey("ui/panel.png"), nullptr);
    EXPECT_NE(dynamic_cast<Sprite*>(root->getChildByName("gem"))->getTexture(), nullptr);
    EXPECT_NE(cache->getTextureForKey("ui/btn.png"), nullptr);
    // Shown later, the sprite is what createNode makes.
    bg->setTexture(cache->addImage("ui/panel.png"));
    Node* made = LayoutReader::createNode("ui/dialog.csb")->getChildByName("bg");
    // A late texture must bring the sprite's size with it and leave the anchor, scale and rotation
    // from the layout alone. The bounding box depends on all of them, so comparing it catches a
    // loss in any.
    EXPECT_EQ(bg->getContentSize(), made->getContentSize());
    EXPECT_EQ(bg->getBoundingBox(), made->getBoundingBox());
}

// Takes the first JSON block out of the format's documentation and reads it as a layout, so the
// document can't drift away from the reader unnoticed.
TEST_F(LayoutTest, TheDocumentedExampleReads) {
    auto doc =
        FileUtils::getInstance()->getStringFromFile(std::string(QV_SOURCE_DIR) + "/docs/layout-format.md");
    ASSERT_TRUE(doc);
    auto start = doc->find("```json\n");
    ASSERT_NE(start, std::string::npos);
    // Skips the opening fence, which is 8 characters with its line break. The text then runs up to
    // the next fence.
    start += 8;
    std::string json = doc->substr(start, doc->find("```", start) - start);
    Node* root = LayoutReader::createNodeFromText(json, "docs.csb");
    ASSERT_NE(root, nullptr);
    EXPECT_NE(dynamic_cast<Button*>(root->findByName("btn_close")), nullptr);
    // The same text holds both the nodes and the timeline, and each is read by a call of its own.
    ActionTimeline* timeline = LayoutReader::createTimelineFromText(json, "docs.csb");
    ASSERT_NE(timeline, nullptr);
    EXPECT_TRUE(timeline->hasClip("show"));
    // Other log lines, such as those for pictures that don't exist here, are let through. What
    // fails is a documented field that the reader does not read.
    for (const std::string& line : logLines()) EXPECT_EQ(line.find("is not read"), std::string::npos) << line;
}

}  // namespace
}  // namespace qv
