// One possible move found by the move search: the cell that has to move and
// the two cells it lines up with, or the two cells of a pair that stands
// without a line (two specials, a colour bomb beside a gem), with
// `moveIndex` 1000. Indexes are board indexes; -1 until filled. `create`
// hands back one reference owned by the caller (not autoreleased).
#pragma once

#include "platform/base/ref.h"

class ShowHintData : public qv::Ref {
public:
    static constexpr int kPairMove = 1000;

    static ShowHintData* create(int moveIndex, int partnerIndexA, int partnerIndexB) {
        auto* data = new ShowHintData();
        data->moveIndex = moveIndex;
        data->partnerIndexA = partnerIndexA;
        data->partnerIndexB = partnerIndexB;
        return data;
    }

    int moveIndex = -1;
    int partnerIndexA = -1;
    int partnerIndexB = -1;

protected:
    ~ShowHintData() override = default;
};
