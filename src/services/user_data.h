// The player's data between runs: progress and stars on the level map, gems,
// booster counts, the sound switches, and the counters that pace the
// advertising, the rate prompt, the best-value offer and the tutorial. No
// state of its own: every getter reads the settings store and every setter
// writes it and flushes before returning, so a value survives the process
// being killed right after the call. Frame-loop thread only.
// Depends on: the engine's settings store.
#pragma once

#include <string>

#include "platform/base/value.h"
#include "services/prop_info.h"

class UserData {
public:
    static UserData* getInstance();

    // The writes made while one lives are saved together, in one flush when
    // the outermost ends: a process killed at any moment keeps all of them
    // or none. Each setter on its own flushes before it returns.
    class SaveTogether {
    public:
        SaveTogether();
        ~SaveTogether();
        SaveTogether(const SaveTogether&) = delete;
        SaveTogether& operator=(const SaveTogether&) = delete;
    };

    // First-run defaults, written once and together: level 1 next, map 1
    // open, three of every booster. Gems are not written (a new player has 0).
    void initUserData();

    void setMusicOff(bool off);  // "music"
    bool getMusicIsOff();
    void setSoundOff(bool off);  // "sound"
    bool getSoundIsOff();

    void setLevelOpen(int level, bool open);  // "level%d": won at least once
    bool getLevelIsOpen(int level);
    void setLevelStar(int level, int stars);  // "level_%d": best stars, 0 to 3
    int getLevelStar(int level);
    void setNextLevel(int level);  // "nextlevel": the first level not yet won
    int getNextLevel();
    // The stars of levels 1 to getNextLevel() - 1 added up.
    int getAllStars();

    void setIsFirst(bool first);  // "isfirst": the first-run defaults are written
    bool getIsFirst();
    void setMapOpen(int map, bool open);  // "mymap%d"
    void setScrollViewPosY(float y);      // "scrollview_posy"
    float getScrollViewPosY();

    void setUserGoals(int gems);  // "usergoals": the gem balance
    int getUserGoals();
    // "1setTotalSpendMoney": what completed purchases cost, in total; 3.0 or
    // more switches advertising off. The getter logs the value.
    void setTotalSpendMoney(float total);
    float getTotalSpendMoney();

    void setPauseTimes(int n);  // "PauseTimes"
    int getPauseTimes();
    void setdeleteAdd5MovesTimes(int n);  // "deleteAdd5MovesTimes"
    int getdeleteAdd5MovesTimes();
    void setRateTimes(int n);  // "setRateTimes"
    int getRateTimes();
    bool getIsRate();          // "setIsRate" (never written by the game)
    void setLoseTimes(int n);  // "losetimes"
    int getLoseTimes();
    void setStartShowBestValue(int seconds);  // "setStartShowBestValue": seconds since the epoch
    int getStartShowBestValue();
    void setShouldShowBestValue(bool running);  // "setShouldShowBestValue"
    bool getShouldShowBestValue();
    void setFaceBookLoginTime(int seconds);  // "setFaceBookLoginTime"
    int getFaceBookLoginTime();

    void setShouldGuide(int level, bool shown);  // "setShouldGuide%d"
    bool getIsShouldGuide(int level);
    void setGuideReward(bool given);  // "setGuideReward"
    bool getGuideReward();
    // "propspecilone_guide" ... for 2001 to 2003; other ids: false, nothing written.
    void setIsShowGuideOpen(int id, bool open);
    bool getIsShowGuideOpen(int id);

    // Booster counts ("propone" ... "propspecilthree"); other ids read 0 and
    // are not written. setPropInfo flushes once after the seven writes.
    void setPropInfo(PropInfo counts);
    void updatePropInfo(int id, int count);  // sets, does not add
    int getOnePropInfo(int id);

    // Any one key, as a journey or a designer sets it: a bool, int or float
    // value is stored as that type, anything else as text.
    void setStoredValue(const std::string& key, const qv::Value& value);

    UserData(const UserData&) = delete;
    UserData& operator=(const UserData&) = delete;

private:
    UserData() = default;
    ~UserData();
};
