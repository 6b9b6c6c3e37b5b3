/*
 * Checks the record of boosters ticked before a round: which ids it accepts, how it is read and
 * written back as a whole, that ownership in UserData gates a tick, and that a new instance starts
 * empty. The factory and the settings store are singletons, so the fixture renews them to keep
 * ticks and counts from leaking between tests.
 */
#include "services/data_factory.h"

#include <gtest/gtest.h>

#include "platform/io/settings_store.h"
#include "services/user_data.h"
#include "support/test_support.h"

namespace {

// One of each pre-round booster is owned: only an owned one can be ticked.
class DataFactoryTest : public qv::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        qv::SettingsStore::resetInstance();
        for (int id : {2001, 2002, 2003}) UserData::getInstance()->updatePropInfo(id, 1);
    }
    void TearDown() override {
        DataFactoryC::deleteInstance();
        EngineTest::TearDown();
        qv::SettingsStore::resetInstance();
    }
};

TEST_F(DataFactoryTest, HoldsOnlyThePreRoundSelection) {
    DataFactoryC* factory = DataFactoryC::getInstance();
    for (int id : {2001, 2002, 2003}) EXPECT_EQ(factory->getSelectedOne(id), 0);
    factory->setSelectedOneInfo(2002, 1);
    EXPECT_EQ(factory->getSelectedOne(2002), 1);

    // Taken with 2002 ticked, so the comparison after the loop also notices a refused id that
    // clears or changes another field.
    PropInfo before = factory->getSelected();
    for (int id : {1001, 1004, 2000, 2004, 3001}) {
        factory->setSelectedOneInfo(id, 1);
        EXPECT_EQ(factory->getSelectedOne(id), 0) << id;
    }
    EXPECT_EQ(factory->getSelected(), before);
}

// The record is a local copy, so clearing its fields reaches the factory only through setSelected.
// Id 2001 maps to the first field and 2003 to the third.
TEST_F(DataFactoryTest, TheBoardCopiesTheRecordAndWritesItBack) {
    DataFactoryC* factory = DataFactoryC::getInstance();
    factory->setSelectedOneInfo(2001, 1);
    factory->setSelectedOneInfo(2003, 1);
    PropInfo record = factory->getSelected();
    EXPECT_EQ(record.propspecilone, 1);
    EXPECT_EQ(record.propspeciltwo, 0);
    EXPECT_EQ(record.propspecilthree, 1);
    record.propspecilone = record.propspecilthree = 0;
    factory->setSelected(record);
    EXPECT_EQ(factory->getSelectedOne(2001), 0);
    EXPECT_EQ(factory->getSelectedOne(2003), 0);
}

TEST_F(DataFactoryTest, ABoosterNotOwnedCannotBeTicked) {
    // The count replaces the 1 given in SetUp rather than adding to it, so none is left.
    UserData::getInstance()->updatePropInfo(2002, 0);
    DataFactoryC::getInstance()->setSelectedOneInfo(2002, 1);
    EXPECT_EQ(DataFactoryC::getInstance()->getSelectedOne(2002), 0);
    EXPECT_TRUE(logged("pre-round booster 2002 is not owned; it cannot be ticked"));
}

TEST_F(DataFactoryTest, ANewInstanceStartsWithNothingTicked) {
    DataFactoryC::getInstance()->setSelectedOneInfo(2001, 1);
    DataFactoryC::getInstance()->setCurMapId(3);
    EXPECT_EQ(DataFactoryC::getInstance()->getCurMapId(), 3);
    DataFactoryC::deleteInstance();
    EXPECT_EQ(DataFactoryC::getInstance()->getSelectedOne(2001), 0);
    EXPECT_EQ(DataFactoryC::getInstance()->getCurMapId(), 0);
}

}  // namespace
