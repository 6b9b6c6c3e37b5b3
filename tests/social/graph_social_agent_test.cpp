/*
 * Runs the real Graph client against an HTTP server on the loopback address, from the token check
 * at login to scores, pictures and a posted score. A test sets the server's routes, starts a
 * request and waits for the answer, since it comes over a real connection; received() then tells
 * what was really sent. SetUp turns on the setting that admits plain HTTP to the loopback address,
 * and the session must be made after that. The other tests cover refusals: bad tokens and paths,
 * slow or oversized answers, and a token file that others can read.
 */
#include "social/graph_social_agent.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "platform/io/settings_store.h"
#include "platform/resource_fixtures.h"
#include "social/social_settings.h"
#include "social_fixture.h"
#include "support/loopback_http_server.h"

namespace social_test {
namespace {

using namespace std::chrono_literals;
using Reply = qv::test::LoopbackHttpServer::Reply;
// A distinctive value, so that a search through request targets and log lines finds it wherever it
// might turn up.
constexpr const char* kToken = "EAAB-secret-token-7c1f";

class GraphSocialAgentTest : public SocialTest {
protected:
    void SetUp() override {
        // The base set-up has to run first; the settings and the routes are laid on top of it.
        SocialTest::SetUp();
        qv::SettingsStore::getInstance()->setBool("social.allowLoopbackHttp", true);
        server.route("/me", Reply{200, "{\"id\":\"10\"}"});
    }
    GraphSocialAgent::Settings settings() { return {server.url("/"), kToken, true, 2000ms}; }
    // The session on a graph client of the test server, logged in.
    GraphSocialAgent* loggedInSession() {
        GAMEFaceBook::deleteInstance();  // made again with the loopback setting
        auto graph = std::make_unique<GraphSocialAgent>(settings());
        // Taken before the move, because the session owns the agent from then on. The pointer is
        // good only as long as the session keeps that agent.
        GraphSocialAgent* graphAgent = graph.get();
        session()->setAgent(std::move(graph));
        int result = -1;
        session()->login([&](int r, const std::string&) { result = r; });
        EXPECT_TRUE(waitUntil([&] { return result != -1; }));
        EXPECT_EQ(result, 0);
        return graphAgent;
    }
    // The answer of one graph request.
    std::pair<int, std::string> ask(GraphSocialAgent& graphAgent, const std::string& path,
                                    SocialAgent::GraphMethod method = SocialAgent::GraphMethod::Read,
                                    const SocialAgent::Parameters& parameters = {}) {
        // An optional and not a marker number, because -1 is itself a result that the client
        // gives.
        std::optional<std::pair<int, std::string>> answer;
        graphAgent.graphRequest(path, method, parameters, [&](int result, const std::string& message) {
            answer.emplace(result, message);
        });
        EXPECT_TRUE(waitUntil([&] { return answer.has_value(); }));
        // If the wait ran out, the check above has already failed; the empty pair lets the test go
        // on without an exception.
        return answer.value_or(std::pair<int, std::string>{});
    }
    static bool hasHeader(const qv::test::LoopbackHttpServer::Received& request, const std::string& header) {
        // Compares the whole "Name: value" text, so letter case and spacing have to match.
        return std::find(request.headers.begin(), request.headers.end(), header) != request.headers.end();
    }
    std::string png() {
        std::string path = dataDir() + "p.png";
        qv::test::writeSolidPng(path, 4, 4, {10, 200, 10, 255});
        std::ifstream in(path, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        std::filesystem::remove(path);
        return bytes;
    }

    qv::test::LoopbackHttpServer server;
};

TEST_F(GraphSocialAgentTest, LoginChecksTheTokenWhichTravelsOnlyAsABearerHeader) {
    loggedInSession();
    EXPECT_TRUE(session()->isLoggedIn());
    auto got = server.received();
    // At least one, not exactly one: a good login goes on to fetch the scores, and that request
    // may already have arrived. The token check is still the first.
    ASSERT_GE(got.size(), 1u);
    EXPECT_EQ(got[0].target, "/me?fields=id");
    EXPECT_TRUE(hasHeader(got[0], std::string("Authorization: Bearer ") + kToken));
    for (const auto& request : got) EXPECT_EQ(request.target.find(kToken), std::string::npos);
    for (const std::string& line : logLines()) EXPECT_EQ(line.find(kToken), std::string::npos) << line;
}

TEST_F(GraphSocialAgentTest, ARefusedTokenOrNoTokenIsAFailedLogin) {
    // Takes the place of the good answer that SetUp gave for this path.
    server.route("/me", Reply{401, "{\"error\":{\"message\":\"bad token\"}}"});
    GraphSocialAgent graphAgent(settings());
    std::optional<int> result;
    graphAgent.login({"publish_actions"}, [&](int r, const std::string&) { result = r; });
    ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
    // When the server refuses, its HTTP status is handed on as the result.
    EXPECT_EQ(*result, 401);
    EXPECT_FALSE(graphAgent.isLoggedIn());

    GraphSocialAgent::Settings none = settings();
    none.accessToken.clear();
    GraphSocialAgent tokenless(none);
    tokenless.login({}, [&](int r, const std::string&) { result = r; });
    // There is no wait here, so a login without a token must answer at once. The variable still
    // held 401, so the 1 is a new answer.
    EXPECT_EQ(*result, 1);
    EXPECT_EQ(server.received().size(), 1u);  // asked nothing
}

TEST_F(GraphSocialAgentTest, ScoresPicturesAndAPostTravelTheWholeWay) {
    std::string appId = social_settings::kDefaultApplicationId;
    server.route("/" + appId + "/scores", Reply{200, scoresReply({{"42", 3}, {"43", 5}})});
    server.route("/42/picture", Reply{200, pictureReply(server.url("/cdn/42.png"))});
    server.route("/43/picture", Reply{200, pictureReply(server.url("/cdn/43.png"))});
    server.route("/cdn/42.png", Reply{200, png()});
    // The address for 43 redirects to the picture of 42, so FBpic43 can appear only if the
    // download follows the redirect.
    server.route("/cdn/43.png", Reply{302, "", {"Location: " + server.url("/cdn/42.png")}});
    loggedInSession();
    auto kept = [this] {
        // Each poll first lets the storing finish, so that a file that exists is also a complete
        // one.
        session()->pictures().waitUntilStored();
        return std::filesystem::exists(dataDir() + "FBpic42") &&
               std::filesystem::exists(dataDir() + "FBpic43");
    };
    ASSERT_TRUE(waitUntil(kept));
    EXPECT_EQ(tableIds(), (std::vector<std::string>{"42", "43"}));
    EXPECT_GE(userInfoEvents, 1);
    auto got = server.received();
    auto scores = std::find_if(got.begin(), got.end(),
                               [](const auto& r) { return r.target.find("/scores?") != std::string::npos; });
    ASSERT_NE(scores, got.end());
    // The comma in "score,user" is percent-encoded as %2C on its way into the query.
    EXPECT_EQ(scores->target, "/" + appId + "/scores?fields=score%2Cuser");
    auto picture =
        std::find_if(got.begin(), got.end(), [](const auto& r) { return r.target == "/cdn/42.png"; });
    ASSERT_NE(picture, got.end());
    EXPECT_FALSE(hasHeader(*picture, std::string("Authorization: Bearer ") + kToken));  // pictures go bare

    server.route("/me/scores", Reply{200, "{\"success\":true}"});
    session()->submitScore(12);
    ASSERT_TRUE(waitUntil([this] { return logged("submitScore ret = 0"); }));
    // Looking at the last request works because the scores and both pictures were finished before
    // the post was sent.
    EXPECT_EQ(server.received().back().method, "POST");
    EXPECT_EQ(server.received().back().body, "score=12");
}

TEST_F(GraphSocialAgentTest, SlowHugeAndHostileAnswersChangeNothing) {
    std::string appId = social_settings::kDefaultApplicationId;
    // Each of the four friends fails in its own way: 42 by its address, the second by its id, 44
    // by size and 45 by delay.
    server.route("/" + appId + "/scores",
                 Reply{200, scoresReply({{"42", 3}, {"../../settings", 3}, {"44", 4}, {"45", 4}})});
    server.route("/42/picture", Reply{200, pictureReply("http://192.0.2.1/42.png")});  // not HTTPS
    server.route("/44/picture", Reply{200, pictureReply(server.url("/cdn/big.png"))});
    server.route("/45/picture", Reply{200, pictureReply(server.url("/cdn/slow.png"))});
    // (1 << 20) + 1 is 1,048,577 bytes, one more than the limit that the log line below names.
    server.route("/cdn/big.png", Reply{200, std::string((1 << 20) + 1, 'x')});
    // The body is a good picture, so the five-second delay is the only thing that can keep it out.
    server.route("/cdn/slow.png", Reply{200, png(), {}, 5000ms});
    loggedInSession();
    // 44 and 45 may finish in either order, so both lines are waited for. 42 never gets as far as
    // a download.
    ASSERT_TRUE(waitUntil([this] { return logged("tagName = 44") && logged("tagName = 45"); }, 6));
    session()->pictures().waitUntilStored();
    EXPECT_TRUE(logged("the address is refused"));
    EXPECT_TRUE(logged("larger than 1048576"));
    EXPECT_TRUE(logged("response failed"));
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir()))
        files.push_back(entry.path().filename());
    // Matching on the start of the name also catches a temporary file such as FBpic44.tmp.
    EXPECT_EQ(std::count_if(files.begin(), files.end(),
                            [](const std::string& f) { return f.rfind("FBpic", 0) == 0; }),
              0);
    for (const auto& request : server.received()) EXPECT_EQ(request.target.find(".."), std::string::npos);
}

TEST_F(GraphSocialAgentTest, PathsThatAreNotPlainSegmentsAreNotSent) {
    GraphSocialAgent graphAgent(settings());
    // Covers steps to a parent folder, a query, a fragment, a percent escape, paths with no
    // segment at all and a space. Each must fail inside the client, which is why the server has
    // received nothing at the end.
    for (const char* path : {"../me", "/1/../../x", "me?fields=x", "me#x", "me/scores%2F", "", "/", "a b"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(ask(graphAgent, path).first, -1);
    }
    EXPECT_TRUE(server.received().empty());
}

TEST_F(GraphSocialAgentTest, ASlowGraphAnswerFailsAtTheTimeOut) {
    server.route("/me", Reply{200, "{}", {}, 5000ms});
    GraphSocialAgent::Settings quick = settings();
    quick.totalTimeout = 300ms;
    GraphSocialAgent graphAgent(quick);
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(ask(graphAgent, "me").first, -1);
    // The limit is 300 ms and the server holds its answer for 5000 ms. A bound of 3000 ms leaves
    // room for a slow machine, yet still fails if the client waits for the answer.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3000ms);
}

TEST_F(GraphSocialAgentTest, TheTokenFileMustBeTheOwnersAlone) {
    std::string file = dataDir() + "graph_token";
    // The spaces and the newline around the token must be trimmed, since the later checks expect
    // the bare value.
    std::ofstream(file) << "  " << kToken << "\n";
    ::chmod(file.c_str(), 0644);
    // Mode 0644 lets the group and others read the file, so its content is not used. Under 0600
    // the same file is accepted.
    EXPECT_EQ(GraphSocialAgent::readTokenFile(file), "");
    EXPECT_TRUE(logged("may be read by others"));
    ::chmod(file.c_str(), 0600);
    EXPECT_EQ(GraphSocialAgent::readTokenFile(file), kToken);
    EXPECT_EQ(GraphSocialAgent::settingsFromStore().accessToken,
              kToken);  // the default file in the data folder
    EXPECT_EQ(GraphSocialAgent::readTokenFile(dataDir() + "none"), "");
    for (const std::string& line : logLines()) EXPECT_EQ(line.find(kToken), std::string::npos) << line;
}

}  // namespace
}  // namespace social_test
