// The made-up people of the desktop sandbox: the player and a handful of
// friends at various levels (four of them on one level, so the map shows
// its stack of three), each with an original picture from the content
// generator (images/sandbox_friend_N.png).
#pragma once

#include <string>
#include <vector>

struct SandboxPerson {
    std::string id;
    std::string name;
    int level;  // 0 for the player: their score is what they post
    std::string picture;
};

inline constexpr const char* kSandboxPlayerId = "10000000000000";

const std::vector<SandboxPerson>& sandboxPeople();
// The person with that id, or null.
const SandboxPerson* findSandboxPerson(const std::string& id);
// Where the sandbox says a person's picture is ("https://sandbox.quorvale.invalid/pictures/ID.png").
std::string sandboxPictureUrl(const std::string& id);
