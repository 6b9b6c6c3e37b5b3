/*
 * Checks the player's saved data against the settings file itself as well as through the getters.
 * A setter flushes before it returns, unless a SaveTogether object is alive, in which case the
 * writes reach the file when the outermost one ends. The values are held by the settings store, so
 * resetting the store makes the getters read the file again. The tests also cover what a fresh
 * install reads, what the first run writes and which booster ids are accepted.
 */
#include "services/user_data.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/io/file_utils.h"
#include "platform/io/settings_store.h"
#include "platform/io/settings_text.h"
#include "support/test_support.h"

namespace {

class UserDataTest : public qv::test::EngineTest {
protected:
    UserData& data = *UserData::getInstance();

    // What a process starting now finds in the settings file.
    qv::ValueMap onDisk() {
        // Parses the file anew at each call, past the store's memory. A missing file and text that
        // does not parse both give an empty map, in which a looked-up key reads as null.
        auto text = qv::FileUtils::getInstance()->getStringFromFile(dataDir() + "settings.txt");
        if (!text) return {};
        return qv::settings_text::parse(*text, nullptr).value_or(qv::ValueMap{});
    }
};

TEST_F(UserDataTest, FreshInstallReadsTheDefaults) {
    EXPECT_FALSE(data.getMusicIsOff());
    EXPECT_FALSE(data.getSoundIsOff());
    // Before initUserData has run even level 1 is closed, though the next level already reads as
    // 1.
    EXPECT_FALSE(data.getLevelIsOpen(1));
    EXPECT_EQ(data.getLevelStar(7), 0);
    EXPECT_EQ(data.getNextLevel(), 1);
    EXPECT_FALSE(data.getIsFirst());
    EXPECT_EQ(data.getScrollViewPosY(), 0.0f);
    EXPECT_EQ(data.getUserGoals(), 0);
    EXPECT_EQ(data.getTotalSpendMoney(), 0.0f);
    EXPECT_EQ(data.getPauseTimes(), 0);
    EXPECT_EQ(data.getdeleteAdd5MovesTimes(), 0);
    EXPECT_EQ(data.getRateTimes(), 0);
    EXPECT_FALSE(data.getIsRate());
    EXPECT_EQ(data.getLoseTimes(), 0);
    EXPECT_EQ(data.getStartShowBestValue(), 0);
    EXPECT_FALSE(data.getShouldShowBestValue());
    EXPECT_EQ(data.getFaceBookLoginTime(), 0);
    EXPECT_FALSE(data.getIsShouldGuide(1));
    EXPECT_FALSE(data.getGuideReward());
    EXPECT_FALSE(data.getIsShowGuideOpen(2001));
    // Boosters read 0 here; the starting count of 3 comes from initUserData, not from the getter's
    // default.
    for (int id : kPropIds) EXPECT_EQ(data.getOnePropInfo(id), 0) << id;
    EXPECT_TRUE(onDisk().empty());  // reading writes nothing
}

TEST_F(UserDataTest, FirstRunDefaultsAreWrittenOnce) {
    data.initUserData();
    qv::ValueMap first = onDisk();
    EXPECT_EQ(qv::valueAt(first, "isfirst"), qv::Value(true));
    EXPECT_EQ(qv::valueAt(first, "nextlevel"), qv::Value(1));
    EXPECT_EQ(qv::valueAt(first, "mymap1"), qv::Value(true));
    EXPECT_TRUE(qv::valueAt(first, "usergoals").isNull());  // a new player has no gems
    for (int id : kPropIds) EXPECT_EQ(data.getOnePropInfo(id), 3) << id;
    EXPECT_EQ(data.getUserGoals(), 0);
    // In one flush: a second would have kept the first file as the backup.
    EXPECT_FALSE(qv::FileUtils::getInstance()->isFileExist(dataDir() + "settings.txt.bak"));

    // Both values differ from the first-run ones (3 boosters, next level 1), so a second
    // initUserData that wrote its defaults again would be noticed.
    data.updatePropInfo(1002, 1);
    data.setNextLevel(5);
    data.initUserData();
    EXPECT_EQ(data.getOnePropInfo(1002), 1);
    EXPECT_EQ(data.getNextLevel(), 5);
}

TEST_F(UserDataTest, WritesSavedTogetherReachTheDiskAtOnceWhenTheGroupEnds) {
    {
        // Holds back saving for as long as it lives; the closing brace of this block ends it and
        // writes the group.
        UserData::SaveTogether together;
        data.setLevelStar(4, 3);
        {
            // Ends before the outer object does and must not flush by itself, which the empty file
            // checked further down confirms.
            UserData::SaveTogether inner;
            data.setNextLevel(5);
        }
        data.updatePropInfo(1001, 2);
        EXPECT_TRUE(onDisk().empty());  // a kill now keeps none of them
        // Getters already see the held value, since it is in the store's memory and only the file
        // lags behind.
        EXPECT_EQ(data.getNextLevel(), 5);
    }
    qv::ValueMap saved = onDisk();
    EXPECT_EQ(qv::valueAt(saved, "level_4"), qv::Value(3));
    EXPECT_EQ(qv::valueAt(saved, "nextlevel"), qv::Value(5));
    EXPECT_EQ(data.getOnePropInfo(1001), 2);
    EXPECT_FALSE(qv::FileUtils::getInstance()->isFileExist(dataDir() + "settings.txt.bak"));
    data.setLevelOpen(6, true);  // alone again: saved at once
    EXPECT_EQ(qv::valueAt(onDisk(), "level6"), qv::Value(true));
}

// Every setter, the key and type it writes, and that the value is on disk when it returns.
TEST_F(UserDataTest, EverySetterWritesItsKeyAndFlushesBeforeReturning) {
    struct Case {
        const char* key;
        qv::Value value;
        std::function<void()> set;
    };
    // A row passes only if its key is in the file with that value. PauseTimes is set to 0, the
    // same as its default, and must still be written, because an absent key would read as null.
    const Case cases[] = {
        {"music", true, [&] { data.setMusicOff(true); }},
        {"sound", true, [&] { data.setSoundOff(true); }},
        {"level12", true, [&] { data.setLevelOpen(12, true); }},
        {"level_12", 2, [&] { data.setLevelStar(12, 2); }},
        {"nextlevel", 13, [&] { data.setNextLevel(13); }},
        {"isfirst", true, [&] { data.setIsFirst(true); }},
        {"mymap2", true, [&] { data.setMapOpen(2, true); }},
        {"scrollview_posy", -1234.5f, [&] { data.setScrollViewPosY(-1234.5f); }},
        {"usergoals", 90, [&] { data.setUserGoals(90); }},
        {"1setTotalSpendMoney", 3.98f, [&] { data.setTotalSpendMoney(3.98f); }},
        {"PauseTimes", 0, [&] { data.setPauseTimes(0); }},
        {"deleteAdd5MovesTimes", 2, [&] { data.setdeleteAdd5MovesTimes(2); }},
        {"setRateTimes", 3, [&] { data.setRateTimes(3); }},
        {"losetimes", 4, [&] { data.setLoseTimes(4); }},
        {"setStartShowBestValue", 1'800'000'030, [&] { data.setStartShowBestValue(1'800'000'030); }},
        {"setShouldShowBestValue", true, [&] { data.setShouldShowBestValue(true); }},
        {"setFaceBookLoginTime", 1'799'999'000, [&] { data.setFaceBookLoginTime(1'799'999'000); }},
        {"setShouldGuide3", true, [&] { data.setShouldGuide(3, true); }},
        {"setGuideReward", true, [&] { data.setGuideReward(true); }},
        {"propspeciltwo_guide", true, [&] { data.setIsShowGuideOpen(2002, true); }},
        {"propthree", 7, [&] { data.updatePropInfo(1003, 7); }},
        {"propspecilthree", 9, [&] { data.updatePropInfo(2003, 9); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        c.set();
        // Reads the file right after the setter and before the next row runs, so a save put off
        // until later would fail here.
        EXPECT_EQ(qv::valueAt(onDisk(), c.key), c.value);
    }
    // And the getters read back what the setters wrote.
    qv::SettingsStore::resetInstance();
    EXPECT_TRUE(data.getMusicIsOff());
    EXPECT_TRUE(data.getLevelIsOpen(12));
    EXPECT_EQ(data.getLevelStar(12), 2);
    EXPECT_EQ(data.getScrollViewPosY(), -1234.5f);
    // 3.98 has no exact binary form, so the text in the file must carry enough digits to give back
    // the very same float.
    EXPECT_EQ(data.getTotalSpendMoney(), 3.98f);
    // Floats of this size lie 128 apart and would round the number to 1'800'000'000, so equality
    // shows that it was not squeezed through a float.
    EXPECT_EQ(data.getStartShowBestValue(), 1'800'000'030);
    EXPECT_TRUE(data.getIsShouldGuide(3));
    EXPECT_TRUE(data.getIsShowGuideOpen(2002));
    EXPECT_EQ(data.getOnePropInfo(1003), 7);
}

TEST_F(UserDataTest, TotalSpendIsLogged) {
    data.setTotalSpendMoney(2.99f);
    data.getTotalSpendMoney();
    // The float nearest to 2.99 is slightly off, but it still prints as 2.990000 with six
    // decimals.
    EXPECT_TRUE(logged("spend money :2.990000"));
}

TEST_F(UserDataTest, AllStarsAddUpTheLevelsBeforeTheFrontier) {
    EXPECT_EQ(data.getAllStars(), 0);
    data.setLevelStar(1, 3);
    data.setLevelStar(2, 2);
    data.setLevelStar(3, 1);
    data.setLevelStar(4, 3);  // the frontier itself does not count
    // The next level is still 1, so no level lies before it and the stored stars add up to 0.
    EXPECT_EQ(data.getAllStars(), 0);
    data.setNextLevel(4);
    // Levels 1 to 3 now count: 3 + 2 + 1 = 6. The 3 stars of level 4 stay out.
    EXPECT_EQ(data.getAllStars(), 6);
}

TEST_F(UserDataTest, OnlyTheSevenBoosterIdsHaveCounts) {
    data.setPropInfo(PropInfo{1, 2, 3, 4, 5, 6, 7});
    int expected = 1;
    // Passes only if kPropIds lists the ids in the order of PropInfo's members, the first reading
    // 1 and the seventh 7.
    for (int id : kPropIds) EXPECT_EQ(data.getOnePropInfo(id), expected++) << id;

    data.updatePropInfo(2002, 3);
    EXPECT_EQ(data.getOnePropInfo(2002), 3);  // set, not added

    qv::ValueMap before = onDisk();
    // Takes the neighbours of both id ranges (1000 and 1005, 2000 and 2004), plus zero, another
    // thousand and a negated valid id. Getters must answer 0 or false for them, and setters must
    // do nothing.
    for (int id : {0, 1000, 1005, 2000, 2004, 3001, -1001}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(data.getOnePropInfo(id), 0);
        data.updatePropInfo(id, 9);
        EXPECT_FALSE(data.getIsShowGuideOpen(id));
        data.setIsShowGuideOpen(id, true);
    }
    // 1001 has a count but no guide flag, so setting the flag is ignored just as for an unknown
    // id.
    data.setIsShowGuideOpen(1001, true);
    EXPECT_FALSE(data.getIsShowGuideOpen(1001));
    // Comparing the whole file catches a stray write under any key, not just the known ones.
    EXPECT_EQ(onDisk(), before);
}

}  // namespace
