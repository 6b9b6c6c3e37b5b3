/*
 * Feeds property-list text to parsePlist and compares the Value that comes back, or the log it
 * leaves. Well-formed text must give the expected tree; each malformed text must give a null Value
 * and one new log line. The last test goes through readPlistFile instead, with a file it writes
 * into the fixture's data folder. The log checks use the lines that the shared fixture collects.
 */
#include "platform/io/plist.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/io/file_utils.h"
#include "support/test_support.h"

namespace qv {
namespace {

class PlistTest : public test::EngineTest {};

TEST_F(PlistTest, ReadsEveryValueKind) {
    Value v = parsePlist(R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <key>name</key><string>spark &amp; glow</string>
    <key>empty</key><string/>
    <key>count</key><integer> -42 </integer>
    <key>huge</key><integer>5000000000</integer>
    <key>rate</key><real>2.5e1</real>
    <key>on</key><true/>
    <key>off</key><false/>
    <!-- comments between entries are skipped -->
    <key>blob</key><data>AAEC</data>
    <key>when</key><date>2026-01-02T03:04:05Z</date>
    <key>list</key><array><integer>1</integer><dict><key>x</key><real>0.5</real></dict><array/></array>
</dict>
</plist>)",
                         "test.plist");
    // Fatal on purpose: the asMap() below only makes sense once the root is known to be a map.
    ASSERT_EQ(v.type(), Value::Type::Map);
    const ValueMap& m = v.asMap();
    EXPECT_EQ(valueAt(m, "name"), Value("spark & glow"));
    // A self-closed string element is an empty string, not null.
    EXPECT_EQ(valueAt(m, "empty"), Value(""));
    EXPECT_EQ(valueAt(m, "count"), Value(-42));
    // 5000000000 is above 2147483647, the largest 32-bit int, so this integer element comes back
    // as a Float.
    EXPECT_EQ(valueAt(m, "huge").type(), Value::Type::Float);
    EXPECT_FLOAT_EQ(valueAt(m, "huge").asFloat(), 5e9f);
    EXPECT_EQ(valueAt(m, "rate"), Value(25.0f));
    EXPECT_EQ(valueAt(m, "on"), Value(true));
    EXPECT_EQ(valueAt(m, "off"), Value(false));
    // Data is not decoded: the element's text comes back as a string, as does the date's below.
    EXPECT_EQ(valueAt(m, "blob"), Value("AAEC"));
    EXPECT_EQ(valueAt(m, "when"), Value("2026-01-02T03:04:05Z"));
    const ValueVector& list = valueAt(m, "list").asVector();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0], Value(1));
    EXPECT_EQ(valueAt(list[1].asMap(), "x"), Value(0.5f));
    EXPECT_TRUE(list[2].asVector().empty());
    EXPECT_TRUE(logLines().empty());
}

TEST_F(PlistTest, ABareTopLevelArrayIsRead) {
    Value v = parsePlist("<plist><array><string>a</string><string>b</string></array></plist>", "a.plist");
    EXPECT_EQ(v, Value(ValueVector{"a", "b"}));
}

TEST_F(PlistTest, MalformedListsGiveNullAndOneLogLine) {
    std::string deep;
    // The tags balance, so this is well-formed XML and only the nesting limit can reject it.
    for (int i = 0; i < 80; ++i) deep += "<array>";
    for (int i = 0; i < 80; ++i) deep += "</array>";
    const struct {
        const char* label;
        std::string text;
        const char* problem;
    } cases[] = {
        {"not xml", "<plist><dict>", "not valid XML"},
        {"empty", "", "not valid XML"},
        {"binary", "bplist00\x01\x02", "binary property lists"},
        {"no value", "<plist></plist>", "holds no value"},
        {"two values", "<plist><true/><false/></plist>", "more than one value"},
        {"value without key", "<plist><dict><string>x</string></dict></plist>", "where a <key> belongs"},
        {"key without value", "<plist><dict><key>a</key></dict></plist>", "'a' has no value"},
        {"bad integer", "<plist><integer>12abc</integer></plist>", "'12abc' is not a number"},
        {"empty integer", "<plist><integer/></plist>", "is not a number"},
        {"bad real", "<plist><real>1.2.3</real></plist>", "'1.2.3' is not a number"},
        {"unknown element", "<plist><dict><key>a</key><colour/></dict></plist>", "unknown element <colour>"},
        {"too deep", "<plist>" + deep + "</plist>", "nested deeper than"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // The log keeps growing across the cases, so each one is measured against the count just
        // before its own parse. The fatal check after it also guarantees that back() has a line to
        // return, and that it belongs to this case.
        std::size_t before = logLines().size();
        EXPECT_TRUE(parsePlist(c.text, "bad.plist").isNull());
        ASSERT_EQ(logLines().size(), before + 1);
        EXPECT_NE(logLines().back().find("Plist: bad.plist: "), std::string::npos) << logLines().back();
        EXPECT_NE(logLines().back().find(c.problem), std::string::npos) << logLines().back();
    }
}

TEST_F(PlistTest, ReadsFilesThroughTheSearchPaths) {
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is read back.
    std::ofstream(dataDir() + "p.plist") << "<plist><dict><key>k</key><integer>7</integer></dict></plist>";
    EXPECT_EQ(valueAt(readPlistFile(dataDir() + "p.plist").asMap(), "k"), Value(7));
    EXPECT_TRUE(readPlistFile("particle/no_such.plist").isNull());
    EXPECT_TRUE(logged("Plist: particle/no_such.plist: file not found"));
}

}  // namespace
}  // namespace qv
