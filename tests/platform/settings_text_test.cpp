/*
 * Checks the text form of the settings: a header line, one "type key value" line per entry, and an
 * end line carrying the entry count. Entries are passed through format and back through parse,
 * format's output is compared with literal text, and parse is given hand-edited and damaged input.
 * On bad input parse returns nothing and describes the problem through its second argument, which
 * may be null.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "platform/io/settings_text.h"

namespace qv {
namespace {

using settings_text::format;
using settings_text::parse;
using namespace std::string_view_literals;

// The values sit at the edges of their types, and the strings and keys hold characters the line
// format uses itself: spaces, percent signs and line breaks. These have to be escaped, or one
// entry would read back as several.
TEST(SettingsTextTest, EveryKindOfValueRoundTripsExactly) {
    ValueMap entries = {
        {"music", true},
        {"sound", false},
        {"usergoals", 90},
        {"most", std::numeric_limits<int>::max()},
        {"least", std::numeric_limits<int>::min()},
        {"1setTotalSpendMoney", 0.99f + 2.99f},
        {"tenth", 0.1f},
        {"tiny", std::numeric_limits<float>::denorm_min()},
        {"huge", std::numeric_limits<float>::max()},
        {"negativeZero", -0.0f},
        {"infinite", std::numeric_limits<float>::infinity()},
        {"empty", ""},
        {"awkward", "50% off\nline two\ttab \x7f end "},
        {"unicode", "Ünïcødé ✓"},
        {"key with spaces%and\nnewline", "v"},
    };
    auto back = parse(format(entries), nullptr);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), entries.size());
    for (const auto& [key, value] : entries) {
        SCOPED_TRACE(key);
        const Value& read = valueAt(*back, key);
        ASSERT_EQ(read.type(), value.type());
        if (value.type() == Value::Type::Float) {
            // Compared bit for bit because == treats -0.0f and 0.0f as equal and would miss a lost
            // sign.
            EXPECT_EQ(std::bit_cast<uint32_t>(read.asFloat()), std::bit_cast<uint32_t>(value.asFloat()));
        } else {
            EXPECT_EQ(read, value);
        }
    }
}

// Pins the exact bytes. The space in "Ann Lee" becomes %20, since a bare space separates fields;
// 3.98f is written as 3.98 without spurious digits; and the end line counts the 4 entries.
TEST(SettingsTextTest, WritesOneReadableLinePerEntry) {
    ValueMap entries = {{"music", true}, {"name", "Ann Lee"}, {"spent", 3.98f}, {"usergoals", 90}};
    EXPECT_EQ(format(entries),
              "game-settings 1\n"
              "bool music 1\n"
              "string name Ann%20Lee\n"
              "float spent 3.98\n"
              "int usergoals 90\n"
              "end 4\n");
}

// Only the end line is essential, not the newline after it, so "end 0" may be the last bytes of
// the file.
TEST(SettingsTextTest, AcceptsHandEditedFiles) {
    // Windows line ends, no final newline, trailing blank lines, a string with no value.
    auto entries = parse("game-settings 1\r\nint a 5\r\nstring b\r\nend 2\r\n\r\n", nullptr);
    ASSERT_TRUE(entries);
    EXPECT_EQ(valueAt(*entries, "a"), Value(5));
    EXPECT_EQ(valueAt(*entries, "b"), Value(""));
    EXPECT_TRUE(parse("game-settings 1\nend 0", nullptr));
}

TEST(SettingsTextTest, RefusesDamagedFilesAndSaysWhere) {
    struct Case {
        std::string_view text;
        const char* reason;
    };
    const Case cases[] = {
        {"", "line 1: not a settings file"},
        {"int a 1\nend 1\n", "line 1: not a settings file"},
        {"game-settings 1\nint a 1\n", "cut off before the end line"},
        {"game-settings 1\nint a 1\nin", "line 3: not a 'type key value' entry"},
        {"game-settings 1\nint a 1\nend 2\n", "line 3: the entry count does not match"},
        {"game-settings 1\nend 0\nint a 1\n", "line 3: text after the end line"},
        {"game-settings 1\ndouble a 1\nend 1\n", "line 2: unknown type 'double'"},
        {"game-settings 1\nint a 12x\nend 1\n", "line 2: bad int value"},
        {"game-settings 1\nint a 99999999999\nend 1\n", "line 2: bad int value"},
        {"game-settings 1\nint a \nend 1\n", "line 2: bad int value"},
        {"game-settings 1\nbool a 2\nend 1\n", "line 2: bad bool value"},
        {"game-settings 1\nfloat a 1.5.2\nend 1\n", "line 2: bad float value"},
        {"game-settings 1\nstring a 50%G0\nend 1\n", "line 2: bad string value"},
        {"game-settings 1\nstring a cut%4\nend 1\n", "line 2: bad string value"},
        {"game-settings 1\nstring a tab\there\nend 1\n", "line 2: bad string value"},
        {"game-settings 1\nint k%zz 1\nend 1\n", "line 2: bad escape in the key"},
        {"game-settings 1\nint a\0b 1\nend 1\n"sv, "line 2: bad escape in the key"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        std::string error;
        EXPECT_FALSE(parse(c.text, &error));
        // Looks for the reason inside the message, so the wording around it may change.
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace qv
