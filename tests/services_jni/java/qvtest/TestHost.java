package qvtest;

import java.util.ArrayList;
import java.util.List;

// A stand-in for the Android host activity: every static method the game
// calls is here with the signature the game looks up. Each records its call
// as "name(args)" and the queries answer what the test set. The three
// natives are the game's; the report* helpers play the host reporting back.
public class TestHost {
    private static final List<String> calls = new ArrayList<>();
    private static int appLevel;
    private static boolean showNative, newGame, video, failOnMore;

    private static synchronized void record(String call) { calls.add(call); }

    public static synchronized String takeCalls() {
        String all = String.join(";", calls);
        calls.clear();
        return all;
    }

    public static synchronized void answer(int level, boolean nativeAds, boolean promotion, boolean videoReady) {
        appLevel = level;
        showNative = nativeAds;
        newGame = promotion;
        video = videoReady;
    }

    public static void failNextMore() { failOnMore = true; }

    public static void More() {
        record("More");
        if (failOnMore) {
            failOnMore = false;
            throw new IllegalStateException("the more-games page is broken");
        }
    }
    public static void Rate() { record("Rate"); }
    public static void showPopAD(int phase, int placement) { record("showPopAD(" + phase + "," + placement + ")"); }
    public static void ShowBannerAD() { record("ShowBannerAD"); }
    public static void hideBaner() { record("hideBaner"); }
    public static void startLevel(int level) { record("startLevel(" + level + ")"); }
    public static void failLevel(int level) { record("failLevel(" + level + ")"); }
    public static void finishLevel(int level) { record("finishLevel(" + level + ")"); }
    public static void buyItem(String productId) { record("buyItem(" + productId + ")"); }
    public static void showLeaderBoard() { record("showLeaderBoard"); }
    public static void commitLeaderBoard(int stars, int level) { record("commitLeaderBoard(" + stars + "," + level + ")"); }
    public static synchronized int getAppLevel() { record("getAppLevel"); return appLevel; }
    public static synchronized boolean getIsShowNative() { record("getIsShowNative"); return showNative; }
    public static void hideNativeAD() { record("hideNativeAD"); }
    public static void showNativeAD(int w, int h, int x, int y) { record("showNativeAD(" + w + "," + h + "," + x + "," + y + ")"); }
    public static synchronized boolean isCanShowNewGame() { record("isCanShowNewGame"); return newGame; }
    public static void showNewGame() { record("showNewGame"); }
    public static void showVideoAd() { record("showVideoAd"); }
    public static synchronized boolean isCanShowVideoAd() { record("isCanShowVideoAd"); return video; }
    public static void exitgame() { record("exitgame"); }

    public static native void buyItemOk(String productId);
    public static native void buyItemFail(String message);
    public static native void onVideoCompleteCallBack(String message);

    public static void reportPurchase(String productId, boolean completed) {
        if (completed) {
            buyItemOk(productId);
        } else {
            buyItemFail(productId);
        }
    }

    // As Android hosts do: the store answers on the UI thread, not the game's.
    public static void reportPurchaseFromUiThread(String productId) throws InterruptedException {
        Thread ui = new Thread(() -> buyItemOk(productId), "ui");
        ui.start();
        ui.join();
    }

    public static void reportVideoWatched() { onVideoCompleteCallBack("rewarded"); }
}
