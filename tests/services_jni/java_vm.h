// The one JVM of the JNI test program, started on first use through the
// invocation API with the Java test host classes on its class path and
// CheckJNI on, and everything the VM prints (CheckJNI's warnings among
// it) captured for the tests to inspect.
#pragma once

#include <jni.h>

#include <string>

namespace qv::test {

JavaVM* javaVm();
// The calling thread's environment (the thread that started the VM is attached).
JNIEnv* javaEnv();
// What the VM has printed since the last call.
std::string takeJavaOutput();

}  // namespace qv::test
