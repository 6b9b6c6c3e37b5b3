package qvtest;

// A stand-in for the host's social-login helper and its two natives.
public class SocialHelper {
    public static native void nativeRequestCallback(int unused, String response);
    public static native void loginSucessCallback();

    public static void reportLogin(String response) {
        loginSucessCallback();
        nativeRequestCallback(0, response);
    }
}
