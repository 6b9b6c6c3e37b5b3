// Reading the social network's JSON replies. A reply is taken whole or not
// at all: one of the wrong shape gives a log line and nothing, so that a
// broken or hostile reply never changes what the game holds.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/net/url_policy.h"
#include "social/gamefacebook_user.h"

// A scores reply: {"data": [{"score": 7, "user": {"id": "...", "name": "..."}}, ...]}.
// "score" (an integer) and "user" may be missing; an element without "user"
// has the empty id. The users come in the reply's order, duplicates kept.
std::optional<std::vector<GAMEFacebookUser>> readScoresReply(const std::string& json);

// A picture-address reply: {"data": {"url": "https://..."}}; the address
// must be one the HTTP client may fetch.
std::optional<std::string> readPictureAddressReply(const std::string& json, const qv::UrlPolicy& policy);
