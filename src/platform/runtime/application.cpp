/*
 * Records the latest application constructed, for getInstance to return.
 */
#include "platform/runtime/application.h"

#include "platform/base/log.h"

namespace qv {
namespace {
Application* current = nullptr;
}

Application::Application() {
    if (current) log("Application: a second application replaces the first");
    current = this;
}

Application::~Application() {
    // An application already replaced must leave its successor registered.
    if (current == this) current = nullptr;
}

Application* Application::getInstance() {
    return current;
}

}  // namespace qv
