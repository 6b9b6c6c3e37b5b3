/*
 * Carries Host calls to static Java methods, and Java's reports back to HostCallbacks. The
 * constructor binds both classes as global references, registers the natives and fills methods_
 * from kMethods; later calls only read that state. An outgoing call gets its method id and the
 * current thread's environment from prepare(), makes the JNI call, then runs checkException() so
 * that no exception is left pending. Incoming natives copy their Java string with text() before
 * passing it on.
 */
#include "services/jni_host.h"

#include <algorithm>

#include "platform/base/log.h"
#include "platform/io/settings_store.h"
#include "services/host_callbacks.h"

namespace {
// One row of kMethods. A row's position is its Method value, so a new enumerator needs its row at
// the same place; otherwise calls would reach a different Java method.
struct Signature {
    const char* name;
    const char* signature;
};

// The host activity's static methods, in the order of JniHost::Method.
constexpr Signature kMethods[JniHost::MethodCount] = {
    {"More", "()V"},
    {"Rate", "()V"},
    {"showPopAD", "(II)V"},
    {"ShowBannerAD", "()V"},
    {"hideBaner", "()V"},
    {"startLevel", "(I)V"},
    {"failLevel", "(I)V"},
    {"finishLevel", "(I)V"},
    {"buyItem", "(Ljava/lang/String;)V"},
    {"showLeaderBoard", "()V"},
    {"commitLeaderBoard", "(II)V"},
    {"getAppLevel", "()I"},
    {"getIsShowNative", "()Z"},
    {"hideNativeAD", "()V"},
    {"showNativeAD", "(IIII)V"},
    {"isCanShowNewGame", "()Z"},
    {"showNewGame", "()V"},
    {"showVideoAd", "()V"},
    {"isCanShowVideoAd", "()Z"},
    {"exitgame", "()V"},
};

// Copies a Java string, giving an empty one for null. The characters belong to the VM until
// released, so the copy is made before the release.
std::string text(JNIEnv* env, jstring s) {
    if (!s) return {};
    const char* chars = env->GetStringUTFChars(s, nullptr);
    if (!chars) {
        env->ExceptionClear();  // out of memory: the report goes on without its text
        return {};
    }
    std::string out(chars);
    env->ReleaseStringUTFChars(s, chars);
    return out;
}

// Static or instance natives alike: the second argument is the class or the object.
void JNICALL nativeBuyItemOk(JNIEnv* env, jobject, jstring productId) {
    HostCallbacks::buyItemOk(text(env, productId));
}
void JNICALL nativeBuyItemFail(JNIEnv* env, jobject, jstring message) {
    HostCallbacks::buyItemFail(text(env, message));
}
void JNICALL nativeVideoComplete(JNIEnv* env, jobject, jstring message) {
    HostCallbacks::onVideoCompleteCallBack(text(env, message));
}
// The unnamed integer is unused but must stay, because the native is registered with the signature
// (ILjava/lang/String;)V.
void JNICALL nativeRequest(JNIEnv* env, jobject, jint, jstring message) {
    HostCallbacks::nativeRequestCallback(text(env, message));
}
void JNICALL nativeLoginSuccess(JNIEnv*, jobject) {
    HostCallbacks::loginSucessCallback();
}

JNINativeMethod native(const char* name, const char* signature, void* function) {
    // Some versions of jni.h declare these fields as char* and others as const char*; the cast
    // suits both.
    return JNINativeMethod{const_cast<char*>(name), const_cast<char*>(signature), function};
}

void registerEach(JNIEnv* env, jclass cls, const std::string& className,
                  std::initializer_list<JNINativeMethod> list) {
    for (const JNINativeMethod& method : list) {
        // Registered one at a time, so a native the class does not declare leaves the others
        // working.
        if (env->RegisterNatives(cls, &method, 1) != JNI_OK) {
            // The failure leaves a Java exception pending, and the next registration must not run
            // with one.
            env->ExceptionClear();
            qv::log("host: '%s' declares no native %s%s; that report cannot reach the game",
                    className.c_str(), method.name, method.signature);
        }
    }
}

// Threads the host made us attach are detached when they end, as the VM requires.
struct Detacher {
    // Stays null on threads that were already attached, such as Java's own, which must not be
    // detached here. Only env() sets it.
    JavaVM* vm = nullptr;
    ~Detacher() {
        if (vm) vm->DetachCurrentThread();
    }
};
// One per thread, so its destructor runs as that thread ends.
thread_local Detacher detacher;

// Java's printable ASCII: product ids are, and the VM's string decoder must
// never see bytes that are not modified UTF-8.
bool plainAscii(const std::string& s) {
    // Accepts 0x20 to 0x7e: "gems_100" passes, while a tab or any byte of an accented UTF-8 letter
    // fails. An empty string passes too.
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= 0x20 && c < 0x7f; });
}
}  // namespace

JniHost::JniHost(JavaVM* vm, const std::string& activityClass, const std::string& socialHelperClass)
    : vm_(vm) {
    // env() dereferences vm_, so a null VM has to be caught before it.
    JNIEnv* env = vm_ ? this->env() : nullptr;
    if (!env) {
        qv::log("host: no Java VM to reach the host through; host calls do nothing");
        return;
    }
    activity_ = bindClass(env, activityClass, "host activity");
    socialHelper_ = bindClass(env, socialHelperClass, "social helper");
    // Comes before the activity check below, because the social helper can be bound even when the
    // activity class is missing.
    registerNatives(env, activityClass, socialHelperClass);
    if (!activity_) return;
    std::string missing;
    for (int m = 0; m < MethodCount; ++m) {
        // A failed lookup returns null and leaves an exception pending. The null stays in
        // methods_, where prepare() later reads it as "skip this call"; the exception is cleared
        // before the next lookup.
        methods_[m] = env->GetStaticMethodID(activity_, kMethods[m].name, kMethods[m].signature);
        if (methods_[m]) continue;
        env->ExceptionClear();
        // Gathers the gaps into one log line, for example "Rate()V, exitgame()V".
        missing += std::string(missing.empty() ? "" : ", ") + kMethods[m].name + kMethods[m].signature;
    }
    if (!missing.empty()) {
        qv::log("host: '%s' has no static %s; those calls do nothing", activityClass.c_str(),
                missing.c_str());
    }
}

std::unique_ptr<JniHost> JniHost::fromSettings(JavaVM* vm) {
    qv::SettingsStore* settings = qv::SettingsStore::getInstance();
    return std::make_unique<JniHost>(
        vm, settings->getString(kActivityClassSetting, kActivityClassDefault),
        settings->getString(kSocialHelperClassSetting, kSocialHelperClassDefault));
}

JniHost::~JniHost() {
    JNIEnv* env = vm_ ? this->env() : nullptr;
    if (!env) return;
    // Global references keep their classes from being unloaded until they are deleted. This needs
    // an environment too, so it may attach the destroying thread.
    if (activity_) env->DeleteGlobalRef(activity_);
    if (socialHelper_) env->DeleteGlobalRef(socialHelper_);
}

// Gives the calling thread's environment, since a JNIEnv is valid only on its own thread and
// cannot be stored in the host. An attached thread gets its existing one, a detached thread is
// attached as a daemon so that it does not hold up VM shutdown, and any other result gives null.
JNIEnv* JniHost::env() const {
    JNIEnv* env = nullptr;
    jint got = vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (got == JNI_OK) return env;
    if (got != JNI_EDETACHED) return nullptr;
#ifdef __ANDROID__
    jint attached = vm_->AttachCurrentThreadAsDaemon(&env, nullptr);
#else
    jint attached = vm_->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), nullptr);
#endif
    if (attached != JNI_OK) return nullptr;
    // Set only after an attachment made here, so that this thread is detached when it ends.
    detacher.vm = vm_;
    return env;
}

jclass JniHost::bindClass(JNIEnv* env, const std::string& name, const char* role) {
    std::string binary = name;
    // FindClass expects slashes: "a.b.C" becomes "a/b/C", and a name already written with slashes
    // is unchanged.
    std::replace(binary.begin(), binary.end(), '.', '/');
    jclass local = env->FindClass(binary.c_str());
    if (!local) {
        env->ExceptionClear();
        qv::log("host: no %s class '%s'", role, binary.c_str());
        return nullptr;
    }
    // The local reference is valid only on this thread and for the current native call; the global
    // one can be stored and used from other threads.
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    return global;
}

void JniHost::registerNatives(JNIEnv* env, const std::string& activityClass,
                              const std::string& socialHelperClass) {
    if (activity_) {
        registerEach(
            env, activity_, activityClass,
            {native("buyItemOk", "(Ljava/lang/String;)V", reinterpret_cast<void*>(nativeBuyItemOk)),
             native("buyItemFail", "(Ljava/lang/String;)V", reinterpret_cast<void*>(nativeBuyItemFail)),
             native("onVideoCompleteCallBack", "(Ljava/lang/String;)V",
                    reinterpret_cast<void*>(nativeVideoComplete))});
    }
    if (socialHelper_) {
        registerEach(env, socialHelper_, socialHelperClass,
                     {native("nativeRequestCallback", "(ILjava/lang/String;)V",
                             reinterpret_cast<void*>(nativeRequest)),
                      native("loginSucessCallback", "()V", reinterpret_cast<void*>(nativeLoginSuccess))});
    }
}

// Checks the method id first, so a call to a missing method never attaches the thread. The caller
// may use env only when the returned id is not null.
jmethodID JniHost::prepare(Method m, JNIEnv*& env) const {
    if (!methods_[m]) return nullptr;
    env = this->env();
    return env ? methods_[m] : nullptr;
}

bool JniHost::checkException(JNIEnv* env, Method m) const {
    // Must follow each call into Java: with an exception pending, most JNI functions may not be
    // called.
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    qv::log("host: %s threw; ignored", kMethods[m].name);
    return true;
}

template <class... Args>
void JniHost::callVoid(Method m, Args... args) {
    JNIEnv* env = nullptr;
    jmethodID id = prepare(m, env);
    if (!id) return;
    // The arguments pass through C varargs, which convert nothing to match the Java signature.
    // Callers therefore wrap each one as the exact jint that "(I)V" or "(II)V" expects.
    env->CallStaticVoidMethod(activity_, id, args...);
    checkException(env, m);
}

bool JniHost::callBool(Method m) {
    JNIEnv* env = nullptr;
    jmethodID id = prepare(m, env);
    if (!id) return false;
    jboolean answer = env->CallStaticBooleanMethod(activity_, id);
    // The exception check stands first so that it runs whatever the answer is; after a throw the
    // returned value means nothing, and the result is false.
    return !checkException(env, m) && answer == JNI_TRUE;
}

void JniHost::more() {
    callVoid(More);
}
void JniHost::rate() {
    callVoid(Rate);
}
void JniHost::showPopAD(int phase, int placement) {
    callVoid(ShowPopAD, jint{phase}, jint{placement});
}
void JniHost::showBannerAD() {
    callVoid(ShowBannerAD);
}
void JniHost::hideBanner() {
    callVoid(HideBanner);
}
void JniHost::startLevel(int level) {
    callVoid(StartLevel, jint{level});
}
void JniHost::failLevel(int level) {
    callVoid(FailLevel, jint{level});
}
void JniHost::finishLevel(int level) {
    callVoid(FinishLevel, jint{level});
}

void JniHost::buyItem(const std::string& productId) {
    // Checked before prepare(), so a refused id causes no JNI work at all.
    if (!plainAscii(productId)) {
        qv::log("host: refused to buy a product id that is not plain text");
        return;
    }
    JNIEnv* env = nullptr;
    jmethodID id = prepare(BuyItem, env);
    if (!id) return;
    jstring javaId = env->NewStringUTF(productId.c_str());
    if (!javaId) {
        // A null string means the VM ran out of memory and left an exception pending, which this
        // clears and logs.
        checkException(env, BuyItem);
        return;
    }
    env->CallStaticVoidMethod(activity_, id, javaId);
    checkException(env, BuyItem);
    // A native thread attached by env() does not return to Java, which would free its local
    // references, so they would pile up with each purchase.
    env->DeleteLocalRef(javaId);
}

void JniHost::showLeaderBoard() {
    callVoid(ShowLeaderBoard);
}
void JniHost::commitLeaderBoard(int stars, int level) {
    callVoid(CommitLeaderBoard, jint{stars}, jint{level});
}

int JniHost::getAppLevel() {
    JNIEnv* env = nullptr;
    jmethodID id = prepare(GetAppLevel, env);
    if (!id) return 0;
    jint level = env->CallStaticIntMethod(activity_, id);
    // Zero stands for "no answer": the method is missing, no environment could be had, or the host
    // threw.
    return checkException(env, GetAppLevel) ? 0 : level;
}

bool JniHost::getIsShowNative() {
    return callBool(GetIsShowNative);
}
void JniHost::hideNativeAD() {
    callVoid(HideNativeAD);
}
void JniHost::showNativeAD(int w, int h, int x, int y) {
    callVoid(ShowNativeAD, jint{w}, jint{h}, jint{x}, jint{y});
}
bool JniHost::isCanShowNewGame() {
    return callBool(IsCanShowNewGame);
}
void JniHost::showNewGame() {
    callVoid(ShowNewGame);
}
void JniHost::showVideoAd() {
    callVoid(ShowVideoAd);
}
bool JniHost::isCanShowVideoAd() {
    return callBool(IsCanShowVideoAd);
}
void JniHost::exitGame() {
    callVoid(ExitGame);
}
