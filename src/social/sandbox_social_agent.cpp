/*
 * Plays the social network locally, writing JSON in the shape the reply readers expect. login and
 * graphRequest both schedule their completion for later in game time. graphRequest first works out
 * its answer through reply, which picks a JSON builder by method and path. The login flag and the
 * stored score carry over from one request to the next.
 */
#include "social/sandbox_social_agent.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <charconv>
#include "platform/io/settings_store.h"
#include "services/game_time.h"
#include "services/user_data.h"
#include "social/sandbox_friends.h"
#include "social/social_settings.h"

namespace {

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

// The writer escapes the message, so a refused path with quotes in it still gives valid JSON.
std::string error(const std::string& message) {
    rapidjson::StringBuffer text;
    Writer json(text);
    json.StartObject();
    json.Key("error");
    json.StartObject();
    json.Key("message");
    json.String(message.c_str());
    json.EndObject();
    json.EndObject();
    return text.GetString();
}

// The player's score: what they posted last, else how far they have come.
int playerScore() {
    // Testing has() rather than the value lets a posted 0 count as a score.
    auto* settings = qv::SettingsStore::getInstance();
    if (settings->has(social_settings::kSandboxScore))
        return settings->getInt(social_settings::kSandboxScore);
    return UserData::getInstance()->getNextLevel();
}

std::string scores() {
    rapidjson::StringBuffer text;
    Writer json(text);
    json.StartObject();
    json.Key("data");
    json.StartArray();
    for (const SandboxPerson& person : sandboxPeople()) {
        json.StartObject();
        json.Key("score");
        // Level 0 marks the player, whose number is looked up afresh for each reply: after a post
        // of 7, the next scores reply says 7.
        json.Int(person.level ? person.level : playerScore());
        json.Key("user");
        json.StartObject();
        json.Key("id");
        json.String(person.id.c_str());
        json.Key("name");
        json.String(person.name.c_str());
        json.EndObject();
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
    return text.GetString();
}

std::string pictureAddress(const SandboxPerson& person) {
    rapidjson::StringBuffer text;
    Writer json(text);
    json.StartObject();
    json.Key("data");
    json.StartObject();
    json.Key("url");
    json.String(sandboxPictureUrl(person.id).c_str());
    json.Key("is_silhouette");
    json.Bool(false);
    json.EndObject();
    json.EndObject();
    return text.GetString();
}

// "/ID/NAME" split into its two segments, or nothing.
bool splitPath(const std::string& path, std::string& id, std::string& name) {
    // "/10000000000001/picture" gives that id and "picture"; "me/scores" fails for want of the
    // leading slash. Further slashes stay in the name, so "/1/a/b" gives "a/b", which reply does
    // not answer.
    if (path.empty() || path[0] != '/') return false;
    std::size_t slash = path.find('/', 1);
    if (slash == std::string::npos) return false;
    id = path.substr(1, slash - 1);
    name = path.substr(slash + 1);
    return isDecimalId(id);
}

}  // namespace

void SandboxSocialAgent::login(const std::vector<std::string>&, Completion done) {
    // Read now, so a change of the setting during the delay does not affect this login.
    bool fails = social_settings::sandboxLoginFails();
    runAfterGameTime(kAnswerDelay, [loggedIn = loggedIn_, fails, done = std::move(done)] {
        *loggedIn = !fails;
        if (fails) {
            done(1, "sandbox login refused (social.sandboxLoginFails)");
        } else {
            done(0, "sandbox login");
        }
    });
}

void SandboxSocialAgent::graphRequest(const std::string& path, GraphMethod method,
                                      const Parameters& parameters, Completion done) {
    // reply runs now, while the path and parameter references are valid; only the delivery waits.
    // So a post is stored at once, and whether the player is logged in is judged at the time of
    // the request.
    runAfterGameTime(kAnswerDelay, [done = std::move(done), answer = reply(path, method, parameters)] {
        done(answer.first, answer.second);
    });
}

std::pair<int, std::string> SandboxSocialAgent::reply(const std::string& path, GraphMethod method,
                                                      const Parameters& parameters) {
    if (!*loggedIn_) return {1, error("not logged in")};
    if (method == GraphMethod::Post && path == "me/scores") {
        // A missing score, text such as "abc" and a number too large for an int end in the error
        // before anything is stored.
        auto score = parameters.find("score");
        int value = 0;
        if (score == parameters.end() ||
            std::from_chars(score->second.data(), score->second.data() + score->second.size(), value).ec !=
                std::errc()) {
            return {1, error("no score")};
        }
        qv::SettingsStore::getInstance()->setInt(social_settings::kSandboxScore, value);
        qv::SettingsStore::getInstance()->flush();
        return {0, "{\"success\":true}"};
    }
    std::string id, name;
    if (method == GraphMethod::Read && splitPath(path, id, name)) {
        if (name == "scores") return {0, scores()};
        // Null for an unknown id, whose picture request then falls through to the error below. A
        // scores request needs no such match: its id only has to be decimal.
        const SandboxPerson* person = findSandboxPerson(id);
        if (name == "picture" && person) return {0, pictureAddress(*person)};
    }
    return {1, error("the sandbox does not answer " + path)};
}
