#include "services/user_data.h"

#include <string>

#include "platform/base/log.h"
#include "platform/io/settings_store.h"

namespace {
UserData* instance = nullptr;

qv::SettingsStore& store() {
    return *qv::SettingsStore::getInstance();
}

std::string numbered(const char* prefix, int n) {
    return prefix + std::to_string(n);
}

// Open SaveTogether groups; while there is one, the flush waits for its end.
int groupsOpen = 0;

void flushUnlessGrouped() {
    if (groupsOpen == 0) store().flush();
}

// The one write discipline: set, then flush before returning (or with the group).
void saveBool(const std::string& key, bool v) {
    store().setBool(key, v);
    flushUnlessGrouped();
}
void saveInt(const std::string& key, int v) {
    store().setInt(key, v);
    flushUnlessGrouped();
}
void saveFloat(const std::string& key, float v) {
    store().setFloat(key, v);
    flushUnlessGrouped();
}

const char* guideKeyForId(int id) {
    switch (id) {
        case 2001:
            return "propspecilone_guide";
        case 2002:
            return "propspeciltwo_guide";
        case 2003:
            return "propspecilthree_guide";
        default:
            return nullptr;
    }
}
}  // namespace

UserData* UserData::getInstance() {
    if (!instance) instance = new UserData();
    return instance;
}

UserData::~UserData() {
    instance = nullptr;
}

UserData::SaveTogether::SaveTogether() {
    ++groupsOpen;
}

UserData::SaveTogether::~SaveTogether() {
    if (--groupsOpen == 0) store().flush();
}

// Together: a kill between "isfirst" and the boosters left a player set up without them.
void UserData::initUserData() {
    if (getIsFirst()) return;
    SaveTogether together;
    setIsFirst(true);
    setNextLevel(1);
    setMapOpen(1, true);
    PropInfo three;
    for (int id : kPropIds) *three.forId(id) = 3;
    setPropInfo(three);
}

void UserData::setMusicOff(bool off) {
    saveBool("music", off);
}
bool UserData::getMusicIsOff() {
    return store().getBool("music", false);
}
void UserData::setSoundOff(bool off) {
    saveBool("sound", off);
}
bool UserData::getSoundIsOff() {
    return store().getBool("sound", false);
}

void UserData::setLevelOpen(int level, bool open) {
    saveBool(numbered("level", level), open);
}
bool UserData::getLevelIsOpen(int level) {
    return store().getBool(numbered("level", level), false);
}
void UserData::setLevelStar(int level, int stars) {
    saveInt(numbered("level_", level), stars);
}
int UserData::getLevelStar(int level) {
    return store().getInt(numbered("level_", level), 0);
}
void UserData::setNextLevel(int level) {
    saveInt("nextlevel", level);
}
int UserData::getNextLevel() {
    return store().getInt("nextlevel", 1);
}

int UserData::getAllStars() {
    int total = 0;
    const int next = getNextLevel();
    for (int level = 1; level < next; ++level) total += getLevelStar(level);
    return total;
}

void UserData::setIsFirst(bool first) {
    saveBool("isfirst", first);
}
bool UserData::getIsFirst() {
    return store().getBool("isfirst", false);
}
void UserData::setMapOpen(int map, bool open) {
    saveBool(numbered("mymap", map), open);
}
void UserData::setScrollViewPosY(float y) {
    saveFloat("scrollview_posy", y);
}
float UserData::getScrollViewPosY() {
    return store().getFloat("scrollview_posy", 0.0f);
}

void UserData::setUserGoals(int gems) {
    saveInt("usergoals", gems);
}
int UserData::getUserGoals() {
    return store().getInt("usergoals", 0);
}
void UserData::setTotalSpendMoney(float total) {
    saveFloat("1setTotalSpendMoney", total);
}
float UserData::getTotalSpendMoney() {
    float total = store().getFloat("1setTotalSpendMoney", 0.0f);
    qv::log("spend money :%f", total);
    return total;
}

void UserData::setPauseTimes(int n) {
    saveInt("PauseTimes", n);
}
int UserData::getPauseTimes() {
    return store().getInt("PauseTimes", 0);
}
void UserData::setdeleteAdd5MovesTimes(int n) {
    saveInt("deleteAdd5MovesTimes", n);
}
int UserData::getdeleteAdd5MovesTimes() {
    return store().getInt("deleteAdd5MovesTimes", 0);
}
void UserData::setRateTimes(int n) {
    saveInt("setRateTimes", n);
}
int UserData::getRateTimes() {
    return store().getInt("setRateTimes", 0);
}
bool UserData::getIsRate() {
    return store().getBool("setIsRate", false);
}
void UserData::setLoseTimes(int n) {
    saveInt("losetimes", n);
}
int UserData::getLoseTimes() {
    return store().getInt("losetimes", 0);
}
void UserData::setStartShowBestValue(int seconds) {
    saveInt("setStartShowBestValue", seconds);
}
int UserData::getStartShowBestValue() {
    return store().getInt("setStartShowBestValue", 0);
}
void UserData::setShouldShowBestValue(bool running) {
    saveBool("setShouldShowBestValue", running);
}
bool UserData::getShouldShowBestValue() {
    return store().getBool("setShouldShowBestValue", false);
}
void UserData::setFaceBookLoginTime(int seconds) {
    saveInt("setFaceBookLoginTime", seconds);
}
int UserData::getFaceBookLoginTime() {
    return store().getInt("setFaceBookLoginTime", 0);
}

void UserData::setShouldGuide(int level, bool shown) {
    saveBool(numbered("setShouldGuide", level), shown);
}
bool UserData::getIsShouldGuide(int level) {
    return store().getBool(numbered("setShouldGuide", level), false);
}
void UserData::setGuideReward(bool given) {
    saveBool("setGuideReward", given);
}
bool UserData::getGuideReward() {
    return store().getBool("setGuideReward", false);
}

void UserData::setIsShowGuideOpen(int id, bool open) {
    qv::SettingsStore& s = store();
    if (const char* key = guideKeyForId(id)) s.setBool(key, open);
    flushUnlessGrouped();
}

bool UserData::getIsShowGuideOpen(int id) {
    const char* key = guideKeyForId(id);
    return key && store().getBool(key, false);
}

void UserData::setPropInfo(PropInfo counts) {
    qv::SettingsStore& s = store();
    for (int id : kPropIds) s.setInt(propKeyForId(id), *counts.forId(id));
    flushUnlessGrouped();
}

void UserData::updatePropInfo(int id, int count) {
    qv::SettingsStore& s = store();
    if (const char* key = propKeyForId(id)) s.setInt(key, count);
    flushUnlessGrouped();
}

int UserData::getOnePropInfo(int id) {
    const char* key = propKeyForId(id);
    return key ? store().getInt(key, 0) : 0;
}
