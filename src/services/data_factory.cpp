#include "services/data_factory.h"

#include "platform/base/log.h"
#include "services/user_data.h"

namespace {
DataFactoryC* instance = nullptr;

bool isPreRound(int id) {
    return id >= 2001 && id <= 2003;
}
}  // namespace

DataFactoryC* DataFactoryC::getInstance() {
    if (!instance) {
        instance = new DataFactoryC();
        instance->init();
    }
    return instance;
}

void DataFactoryC::deleteInstance() {
    if (instance) instance->release();  // the destructor clears the pointer
}

DataFactoryC::~DataFactoryC() {
    if (instance == this) instance = nullptr;
}

bool DataFactoryC::init() {
    for (int id : {2001, 2002, 2003}) *selected.forId(id) = 0;
    return true;
}

// Only an owned booster can be ticked. Its count is taken off when it lands
// on the board, once: whoever ticks it must not take it off as well.
void DataFactoryC::setSelectedOneInfo(int id, int value) {
    if (!isPreRound(id)) return;
    if (value == 1 && UserData::getInstance()->getOnePropInfo(id) <= 0) {
        qv::log("pre-round booster %d is not owned; it cannot be ticked", id);
        return;
    }
    *selected.forId(id) = value;
}

int DataFactoryC::getSelectedOne(int id) const {
    return isPreRound(id) ? *selected.forId(id) : 0;
}
