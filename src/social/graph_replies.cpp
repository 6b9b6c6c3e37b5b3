/*
 * Turns the text of a network reply into friend-table rows or a picture address. Both readers
 * parse the text into a document of their own, test the type of a value before reading it, and
 * leave through wrongShape at the first mismatch. What they return is copied out of the document,
 * so it outlives the parse.
 */
#include "social/graph_replies.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "platform/base/log.h"

namespace {

// Iterative parsing: a deeply nested reply cannot exhaust the stack.
constexpr unsigned kParseFlags = rapidjson::kParseIterativeFlag;

// The length is passed along, so the text need not end at a zero byte. Anything but blanks after
// the JSON value counts as a parse error too.
bool parse(rapidjson::Document& document, const std::string& json, const char* what) {
    document.Parse<kParseFlags>(json.data(), json.size());
    if (document.HasParseError()) {
        qv::log("%s: not JSON (%s at %zu)", what, rapidjson::GetParseError_En(document.GetParseError()),
                document.GetErrorOffset());
        return false;
    }
    return true;
}

// Returns nullopt itself, which converts to either reader's optional, so a check can log and leave
// in one statement.
std::nullopt_t wrongShape(const char* what, const char* why) {
    qv::log("%s: %s; the reply is ignored", what, why);
    return std::nullopt;
}

}  // namespace

std::optional<std::vector<GAMEFacebookUser>> readScoresReply(const std::string& json) {
    constexpr const char* what = "scores reply";
    rapidjson::Document document;
    if (!parse(document, json, what)) return std::nullopt;
    // The member test comes before the lookup because RapidJSON's operator[] asserts on a missing
    // name.
    if (!document.IsObject() || !document.HasMember("data")) return wrongShape(what, "no \"data\"");
    const rapidjson::Value& data = document["data"];
    if (!data.IsArray()) return wrongShape(what, "\"data\" is not a list");
    std::vector<GAMEFacebookUser> users;
    users.reserve(data.Size());
    for (const rapidjson::Value& element : data.GetArray()) {
        if (!element.IsObject()) return wrongShape(what, "an entry is not an object");
        GAMEFacebookUser user;
        if (auto score = element.FindMember("score"); score != element.MemberEnd()) {
            // IsInt holds only for integers that fit an int: 7 passes, while 7.0, "7" and
            // 3000000000 refuse the whole reply. Without a score the row keeps its default of 1.
            if (!score->value.IsInt()) return wrongShape(what, "a \"score\" is not a whole number");
            user.score = score->value.GetInt();
        }
        if (auto found = element.FindMember("user"); found != element.MemberEnd()) {
            const rapidjson::Value& who = found->value;
            if (!who.IsObject()) return wrongShape(what, "a \"user\" is not an object");
            auto id = who.FindMember("id");
            auto name = who.FindMember("name");
            if (id != who.MemberEnd()) {
                if (!id->value.IsString()) return wrongShape(what, "a user \"id\" is not text");
                // An id of other characters than digits is kept as it is, but leaves the row
                // without a picture file name.
                user.setUserID(std::string(id->value.GetString(), id->value.GetStringLength()));
            }
            if (name != who.MemberEnd()) {
                if (!name->value.IsString()) return wrongShape(what, "a user \"name\" is not text");
                user.userName.assign(name->value.GetString(), name->value.GetStringLength());
            }
        }
        users.push_back(std::move(user));
    }
    return users;
}

std::optional<std::string> readPictureAddressReply(const std::string& json, const qv::UrlPolicy& policy) {
    constexpr const char* what = "picture address reply";
    rapidjson::Document document;
    if (!parse(document, json, what)) return std::nullopt;
    if (!document.IsObject() || !document.HasMember("data") || !document["data"].IsObject())
        return wrongShape(what, "no \"data\" object");
    const rapidjson::Value& data = document["data"];
    auto url = data.FindMember("url");
    if (url == data.MemberEnd() || !url->value.IsString()) return wrongShape(what, "no \"url\" text");
    std::string address(url->value.GetString(), url->value.GetStringLength());
    std::string why;
    if (!policy.allows(address, &why)) return wrongShape(what, ("the address is refused: " + why).c_str());
    return address;
}
