// The social settings, read from the settings store (docs/social.md):
//   social.agent              "graph" for the graph client (not in the browser
//                             build); anything else the sandbox
//   social.appId              the application id in the scores path
//   social.graphBaseUrl       where the graph client sends its requests
//   social.graphTokenFile     the file holding the graph client's access token
//   social.allowLoopbackHttp  plain HTTP to 127.0.0.1 (a test server) is fetched
//   social.sandboxLoginFails  the sandbox refuses logins
//   social.sandboxScore       the score the sandbox keeps for the player
#pragma once

#include <string>

namespace social_settings {

inline constexpr const char* kDefaultApplicationId = "100000000000001";
inline constexpr const char* kDefaultGraphBaseUrl = "https://graph.facebook.com";
inline constexpr const char* kDefaultTokenFile = "graph_token";
inline constexpr const char* kSandboxScore = "social.sandboxScore";

std::string agentName();
std::string applicationId();
std::string graphBaseUrl();
// The token file: the setting, else kDefaultTokenFile in the writable folder.
std::string graphTokenFile();
bool allowLoopbackHttp();
bool sandboxLoginFails();

}  // namespace social_settings
