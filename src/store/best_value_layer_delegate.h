// What the best-value offer tells the level map: the buy button of the
// goods shown was pressed; the offer's window ran out. Every operation does
// nothing unless the map overrides it.
#pragma once

class BestValueLayerDelegate {
public:
    virtual void onBestValueLayerBuyBtnClick(int /*goods*/) {}
    virtual void onBestValueLayerCloseBtnClick() {}
    virtual ~BestValueLayerDelegate() = default;
};
