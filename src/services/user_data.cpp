/*
 * Keeps the player's progress, boosters, switches and counters as keyed values in the settings
 * store, with no copy held here. Setters write through put, which also traces the value, and then
 * flush the store. An open SaveTogether group holds that flush back until the outermost group
 * ends. Getters read the store each time and supply the default for a key never written.
 */
#include "services/user_data.h"

#include <string>

#include "platform/base/log.h"
#include "platform/io/settings_store.h"
#include "services/trace.h"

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

// Every write of the player's data goes through here (and is traced); the
// caller flushes.
void put(const std::string& key, const qv::Value& value) {
    qv::SettingsStore& s = store();
    switch (value.type()) {
        case qv::Value::Type::Bool:
            s.setBool(key, value.asBool());
            break;
        case qv::Value::Type::Int:
            s.setInt(key, value.asInt());
            break;
        case qv::Value::Type::Float:
            s.setFloat(key, value.asFloat());
            break;
        // Strings come here, and so does any type without a case above, stored as the text
        // asString gives.
        default:
            s.setString(key, value.asString());
            break;
    }
    // Traced under the store key at every write, even when the value has not changed.
    if (Trace::isOpen()) Trace::data(key, value);
}

// The one write discipline: set, then flush before returning (or with the group).
void save(const std::string& key, const qv::Value& value) {
    put(key, value);
    flushUnlessGrouped();
}

// Only the three boosters used before a round have a guide flag. Null for other ids tells the
// callers that there is nothing to read or write.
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
    // Groups may nest: the count goes to 2 and back to 1 for an inner group, and only the return
    // to 0 flushes.
    ++groupsOpen;
}

UserData::SaveTogether::~SaveTogether() {
    if (--groupsOpen == 0) store().flush();
}

// Together: a kill between "isfirst" and the boosters left a player set up without them.
void UserData::initUserData() {
    // The flag reads the other way round from its name: it is false in a fresh store and true once
    // setup is done. A second call therefore leaves the player's progress alone.
    if (getIsFirst()) return;
    // Lives to the end of the function, so its destructor flushes once, after the setters below.
    SaveTogether together;
    setIsFirst(true);
    setNextLevel(1);
    setMapOpen(1, true);
    PropInfo three;
    // forId is dereferenced unchecked, which holds because each id in kPropIds has a slot. A new
    // id must go into both lists.
    for (int id : kPropIds) *three.forId(id) = 3;
    setPropInfo(three);
}

void UserData::setMusicOff(bool off) {
    save("music", off);
}
bool UserData::getMusicIsOff() {
    return store().getBool("music", false);
}
void UserData::setSoundOff(bool off) {
    save("sound", off);
}
bool UserData::getSoundIsOff() {
    return store().getBool("sound", false);
}

void UserData::setLevelOpen(int level, bool open) {
    save(numbered("level", level), open);
}
bool UserData::getLevelIsOpen(int level) {
    return store().getBool(numbered("level", level), false);
}
void UserData::setLevelStar(int level, int stars) {
    // The underscore keeps stars apart from the open flag: level 7 has its stars in "level_7" and
    // its flag in "level7".
    save(numbered("level_", level), stars);
}
int UserData::getLevelStar(int level) {
    return store().getInt(numbered("level_", level), 0);
}
void UserData::setNextLevel(int level) {
    save("nextlevel", level);
}
int UserData::getNextLevel() {
    return store().getInt("nextlevel", 1);
}

int UserData::getAllStars() {
    int total = 0;
    // Adds up the levels below the next one: with 4 as the next level, the stars of 1, 2 and 3. A
    // new player has 1, so the loop does not run and the total is 0.
    const int next = getNextLevel();
    for (int level = 1; level < next; ++level) total += getLevelStar(level);
    return total;
}

void UserData::setIsFirst(bool first) {
    save("isfirst", first);
}
bool UserData::getIsFirst() {
    return store().getBool("isfirst", false);
}
void UserData::setMapOpen(int map, bool open) {
    save(numbered("mymap", map), open);
}
void UserData::setScrollViewPosY(float y) {
    save("scrollview_posy", y);
}
float UserData::getScrollViewPosY() {
    return store().getFloat("scrollview_posy", 0.0f);
}

void UserData::setUserGoals(int gems) {
    save("usergoals", gems);
}
int UserData::getUserGoals() {
    return store().getInt("usergoals", 0);
}
void UserData::setTotalSpendMoney(float total) {
    // The key is part of the saved data, and the getter must use the same text. Changing it would
    // make existing players read the default.
    save("1setTotalSpendMoney", total);
}
float UserData::getTotalSpendMoney() {
    float total = store().getFloat("1setTotalSpendMoney", 0.0f);
    // Each read logs, so with a trace open it also leaves a "log" line there.
    qv::log("spend money :%f", total);
    return total;
}

void UserData::setPauseTimes(int n) {
    save("PauseTimes", n);
}
int UserData::getPauseTimes() {
    return store().getInt("PauseTimes", 0);
}
void UserData::setdeleteAdd5MovesTimes(int n) {
    save("deleteAdd5MovesTimes", n);
}
int UserData::getdeleteAdd5MovesTimes() {
    return store().getInt("deleteAdd5MovesTimes", 0);
}
void UserData::setRateTimes(int n) {
    save("setRateTimes", n);
}
int UserData::getRateTimes() {
    return store().getInt("setRateTimes", 0);
}
bool UserData::getIsRate() {
    return store().getBool("setIsRate", false);
}
void UserData::setLoseTimes(int n) {
    save("losetimes", n);
}
int UserData::getLoseTimes() {
    return store().getInt("losetimes", 0);
}
void UserData::setStartShowBestValue(int seconds) {
    save("setStartShowBestValue", seconds);
}
int UserData::getStartShowBestValue() {
    return store().getInt("setStartShowBestValue", 0);
}
void UserData::setShouldShowBestValue(bool running) {
    save("setShouldShowBestValue", running);
}
bool UserData::getShouldShowBestValue() {
    return store().getBool("setShouldShowBestValue", false);
}
void UserData::setFaceBookLoginTime(int seconds) {
    save("setFaceBookLoginTime", seconds);
}
int UserData::getFaceBookLoginTime() {
    return store().getInt("setFaceBookLoginTime", 0);
}

void UserData::setShouldGuide(int level, bool shown) {
    save(numbered("setShouldGuide", level), shown);
}
bool UserData::getIsShouldGuide(int level) {
    // Gives back what was stored as `shown`, so true stands for a guide already shown, not one
    // still due.
    return store().getBool(numbered("setShouldGuide", level), false);
}
void UserData::setGuideReward(bool given) {
    save("setGuideReward", given);
}
bool UserData::getGuideReward() {
    return store().getBool("setGuideReward", false);
}

void UserData::setIsShowGuideOpen(int id, bool open) {
    if (const char* key = guideKeyForId(id)) put(key, open);
    flushUnlessGrouped();
}

bool UserData::getIsShowGuideOpen(int id) {
    const char* key = guideKeyForId(id);
    // The key is tested first, because a null pointer must not be turned into a std::string.
    return key && store().getBool(key, false);
}

void UserData::setPropInfo(PropInfo counts) {
    // Uses put and not save, so that the seven counts share the one flush below and do not flush
    // one by one.
    for (int id : kPropIds) put(propKeyForId(id), *counts.forId(id));
    flushUnlessGrouped();
}

void UserData::updatePropInfo(int id, int count) {
    // Replaces the stored count and does not add to it: 5 stores 5 whatever was there. An id
    // without a key writes nothing.
    if (const char* key = propKeyForId(id)) put(key, count);
    flushUnlessGrouped();
}

void UserData::setStoredValue(const std::string& key, const qv::Value& value) {
    if (key.empty()) {
        qv::log("UserData: a value without a key; ignored");
        return;
    }
    // The type of `value` picks the store's setter in put, so a reader should ask for the same
    // type.
    save(key, value);
}

int UserData::getOnePropInfo(int id) {
    const char* key = propKeyForId(id);
    // 0 means either that the player has none or that the id is unknown; the caller cannot tell
    // them apart.
    return key ? store().getInt(key, 0) : 0;
}
