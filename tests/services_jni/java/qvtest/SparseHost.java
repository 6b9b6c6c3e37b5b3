package qvtest;

// A host activity that lacks most of what the game looks up: some methods
// are missing, one has another signature, one is not static, and it
// declares none of the game's natives.
public class SparseHost {
    private static final StringBuilder calls = new StringBuilder();

    public static synchronized String takeCalls() {
        String all = calls.toString();
        calls.setLength(0);
        return all;
    }

    public static synchronized void ShowBannerAD() { calls.append("ShowBannerAD;"); }
    public static synchronized void buyItem(String productId) { calls.append("buyItem(").append(productId).append(");"); }
    public static synchronized long getAppLevel() { calls.append("getAppLevel;"); return 42; }
    public synchronized void Rate() { calls.append("Rate;"); }
}
