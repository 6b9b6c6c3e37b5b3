// A fresh social session on the fake agent for each fuzz input, in a data
// folder of its own, and a trap for a broken promise.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/io/file_utils.h"
#include "social/fake_social_agent.h"
#include "social/gamefacebook.h"

namespace qv::fuzz {

inline FakeSocialAgent* freshSession() {
    static bool made = false;
    if (!made) {
        made = true;
        auto dir = std::filesystem::temp_directory_path() / ("qv-fuzz-social-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        FileUtils::getInstance()->setWritablePath(dir.string() + "/");
    }
    GAMEFaceBook::deleteInstance();
    auto agent = std::make_unique<FakeSocialAgent>();
    FakeSocialAgent* fake = agent.get();
    GAMEFaceBook::getInstance()->setAgent(std::move(agent));
    return fake;
}

inline void check(bool promise) {
    if (!promise) __builtin_trap();
}

}  // namespace qv::fuzz
