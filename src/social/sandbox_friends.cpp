/*
 * Holds the fixed list of sandbox people, finds a person in it by id, and makes the picture
 * address that both the sandbox's replies and its picture host use.
 */
#include "social/sandbox_friends.h"

namespace {
constexpr const char* kPictureAddress = "https://sandbox.quorvale.invalid/pictures/";
}

const std::vector<SandboxPerson>& sandboxPeople() {
    // Built on the first call and unchanged until the program ends, so references to the list and
    // pointers from findSandboxPerson stay valid.
    static const std::vector<SandboxPerson> people = {
        {kSandboxPlayerId, "You", 0, "images/sandbox_friend_0.png"},
        {"10000000000001", "Mara Quill", 2, "images/sandbox_friend_1.png"},
        {"10000000000002", "Tobin Reyes", 3, "images/sandbox_friend_2.png"},
        {"10000000000003", "Ines Halloway", 3, "images/sandbox_friend_3.png"},
        {"10000000000004", "Kasimir Lund", 3, "images/sandbox_friend_4.png"},
        {"10000000000005", "Odile Park", 3, "images/sandbox_friend_5.png"},
        {"10000000000006", "Priya Venn", 5, "images/sandbox_friend_6.png"},
        {"10000000000007", "Jonah Brightwater", 9, "images/sandbox_friend_7.png"},
    };
    return people;
}

const SandboxPerson* findSandboxPerson(const std::string& id) {
    for (const SandboxPerson& person : sandboxPeople()) {
        if (person.id == id) return &person;
    }
    return nullptr;
}

// The picture host compares whole addresses, so both sides must build them here.
std::string sandboxPictureUrl(const std::string& id) {
    return kPictureAddress + id + ".png";
}
