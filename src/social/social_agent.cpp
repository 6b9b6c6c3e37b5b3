/*
 * Chooses the social agent by its setting and holds the id test for paths and file names.
 */
#include "social/social_agent.h"

#include <algorithm>

#include "platform/base/log.h"
#include "social/sandbox_social_agent.h"
#include "social/social_settings.h"
#ifndef __EMSCRIPTEN__
#include "social/graph_social_agent.h"
#endif

std::unique_ptr<SocialAgent> SocialAgent::fromSettings() {
    // A misspelt name leads to the sandbox without a log line; "graph" in the browser build logs a
    // warning and falls through to the last return.
    if (social_settings::agentName() == "graph") {
#ifdef __EMSCRIPTEN__
        // The browser build has no HTTP client of its own.
        qv::log(qv::LogLevel::Warning, "social: no graph client in the browser; the sandbox instead");
#else
        qv::log("social: the graph client at %s", social_settings::graphBaseUrl().c_str());
        return std::make_unique<GraphSocialAgent>(GraphSocialAgent::settingsFromStore());
#endif
    }
    return std::make_unique<SandboxSocialAgent>();
}

// Digits are compared as characters, so the locale plays no part; "", "12a" and "-5" fail.
bool isDecimalId(const std::string& text) {
    return !text.empty() && text.size() <= 64 &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}
