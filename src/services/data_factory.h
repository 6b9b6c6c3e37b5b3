// The pre-round booster choice of this process: which of the boosters 2001
// to 2003 the player has ticked in the level-start dialog for the next
// round. Lives from first use until deleteInstance (the application object
// calls it when it is destroyed); nothing in it is persisted, so each
// process starts with nothing ticked. Reference counted like every node, but
// never added to a scene. Frame-loop thread only.
#pragma once

#include "platform/scene/node.h"
#include "services/prop_info.h"

class DataFactoryC : public qv::Node {
public:
    static DataFactoryC* getInstance();
    static void deleteInstance();

    bool init() override;

    // The map (theme) last chosen; no part of the game reads it.
    virtual int getCurMapId() const { return curMapId; }
    virtual void setCurMapId(int id) { curMapId = id; }

    // The flag (1 ticked, 0 not) of 2001, 2002 or 2003; other ids are ignored and read 0.
    void setSelectedOneInfo(int id, int value);
    int getSelectedOne(int id) const;

    // The whole record, as the board copies it at the start of a round and
    // writes it back; only the three pre-round entries mean anything.
    const PropInfo& getSelected() const { return selected; }
    void setSelected(const PropInfo& record) { selected = record; }

protected:
    ~DataFactoryC() override;

private:
    int curMapId = 0;
    PropInfo selected;
};
