/*
 * Starts a Java VM inside the test process and hands out the calling thread's JNI environment and
 * the text the VM has printed. The VM is created on the first request and its pointer is kept for
 * the rest of the process. A print hook passed as a start option appends the VM's text to a buffer
 * under a mutex, and reading that buffer empties it.
 */
#include "java_vm.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace qv::test {
namespace {
std::mutex outputMutex;
std::string output;

jint JNICALL captureOutput(FILE*, const char* format, va_list args) {
    char buffer[4096];
    // Text beyond 4095 characters is cut, though the returned count is still the full length.
    int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    std::lock_guard lock(outputMutex);
    output += buffer;
    return n;
}

JavaVM* start() {
    // The options below point into this string, so it must live until JNI_CreateJavaVM returns.
    std::string classPath = std::string("-Djava.class.path=") + QV_JNI_TEST_CLASSES;
    JavaVMOption options[] = {
        {const_cast<char*>(classPath.c_str()), nullptr},
        {const_cast<char*>("-Xcheck:jni"), nullptr},
        {const_cast<char*>("-Xrs"), nullptr},  // leave the test process's signals alone
        {const_cast<char*>("-Xmx64m"), nullptr},
        {const_cast<char*>("-XX:+UseSerialGC"), nullptr},
        {const_cast<char*>("-XX:TieredStopAtLevel=1"), nullptr},
        {const_cast<char*>("-XX:-UsePerfData"), nullptr},
        {const_cast<char*>("vfprintf"), reinterpret_cast<void*>(captureOutput)},
    };
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = sizeof options / sizeof options[0];
    args.options = options;
    // An option the VM does not know makes the start fail instead of being skipped.
    args.ignoreUnrecognized = JNI_FALSE;
    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK) return nullptr;
    return vm;
}
}  // namespace

JavaVM* javaVm() {
    // Runs start() once, even with several threads asking. A failed start leaves null here and is
    // not tried again.
    static JavaVM* vm = start();
    return vm;
}

JNIEnv* javaEnv() {
    JNIEnv* env = nullptr;
    // GetEnv also fails on a thread that is not attached, so null does not always mean that the VM
    // is missing.
    if (!javaVm() || javaVm()->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_8) != JNI_OK)
        return nullptr;
    return env;
}

std::string takeJavaOutput() {
    std::lock_guard lock(outputMutex);
    std::string taken;
    taken.swap(output);
    return taken;
}

}  // namespace qv::test

// The VM is not built for LeakSanitizer: what it keeps until the process
// ends would read as leaks. Our own code's leaks are still reported.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libjvm.so\n"
           "leak:libjava.so\n"
           "leak:libjli.so\n";
}
