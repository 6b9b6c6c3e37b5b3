/*
 * Runs the curl client against a small HTTP server on the loopback and checks what comes back as
 * well as what was really sent. A test gives the server a prepared reply for a path, sends a
 * request through fetch, which waits for the callback, and then looks at the response and at the
 * requests the server recorded. The cases cover replies, time limits, size limits, redirects and
 * destroying the client early. The last test checks the address rules alone, without any
 * connection.
 */
#include "platform/net/curl_http_client.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/runtime/director.h"
#include "support/loopback_http_server.h"
#include "support/test_support.h"
#include "support/url_policy_cases.h"

namespace qv {
namespace {

using namespace std::chrono_literals;
using Reply = test::LoopbackHttpServer::Reply;

class HttpClientTest : public test::EngineTest {
protected:
    // Static, because it serves the initialiser of the client member and also a test that builds a
    // client of its own.
    static CurlHttpClient::Options testOptions() {
        CurlHttpClient::Options options;
        // The test server speaks plain HTTP, which the client refuses unless this is set.
        options.policy.allowLoopbackHttp = true;
        options.connectTimeout = 2000ms;
        options.totalTimeout = 5000ms;
        return options;
    }

    // Sends a GET and waits for its answer.
    HttpResponse fetch(HttpRequest request) {
        std::optional<HttpResponse> answer;
        client.send(std::move(request), [&](HttpClient*, const HttpResponse& r) {
            // Since the answer arrives on the frame thread, the callback can write to a plain
            // local variable without a lock.
            EXPECT_TRUE(Director::getInstance()->isOnFrameThread());
            answer = r;
        });
        EXPECT_TRUE(waitUntil([&] { return answer.has_value(); }));
        // If the wait failed, the test goes on with a blank response and does not read an empty
        // optional.
        return answer.value_or(HttpResponse{});
    }
    HttpResponse fetch(const std::string& path) {
        HttpRequest request;
        request.url = server.url(path);
        request.tag = "t";
        return fetch(request);
    }

    // Declared before the client so that it is destroyed after it: members go in reverse order,
    // and the client's transfers end while the server still exists.
    test::LoopbackHttpServer server;
    CurlHttpClient client{testOptions()};
};

TEST_F(HttpClientTest, AGoodReplyComesBackWithItsTagOnTheFrameThread) {
    server.route("/scores", Reply{200, "{\"data\":[]}"});
    HttpRequest request;
    // The %2C must reach the server as written. Decoding or encoding it again on the way would
    // change the recorded target.
    request.url = server.url("/scores?fields=score%2Cuser");
    request.tag = "12345";
    request.headers = {"Authorization: Bearer abc"};
    HttpResponse r = fetch(request);
    EXPECT_TRUE(r.succeeded) << r.errorBuffer;
    EXPECT_EQ(r.responseCode, 200);
    EXPECT_EQ(r.tag, "12345");
    EXPECT_EQ(r.body, "{\"data\":[]}");
    // Stops the test if nothing arrived, as the next line takes the first record.
    ASSERT_EQ(server.received().size(), 1u);
    auto got = server.received()[0];
    EXPECT_EQ(got.method, "GET");
    EXPECT_EQ(got.target, "/scores?fields=score%2Cuser");
    EXPECT_NE(std::find(got.headers.begin(), got.headers.end(), "Authorization: Bearer abc"),
              got.headers.end());
}

TEST_F(HttpClientTest, APostSendsItsFormBody) {
    server.route("/me/scores", Reply{200, "{\"success\":true}"});
    HttpRequest request;
    request.method = HttpRequest::Method::Post;
    request.url = server.url("/me/scores");
    // The value holds a space and an ampersand. They must arrive as %20 and %26, because a bare
    // ampersand would start a new field.
    request.body = formEncode({{"score", "7"}, {"note", "a b&c"}});
    EXPECT_TRUE(fetch(request).succeeded);
    ASSERT_EQ(server.received().size(), 1u);
    EXPECT_EQ(server.received()[0].method, "POST");
    EXPECT_EQ(server.received()[0].body, "score=7&note=a%20b%26c");
}

TEST_F(HttpClientTest, AnErrorStatusIsAFailureThatKeepsItsCodeAndBody) {
    server.route("/gone", Reply{410, "{\"error\":{}}"});
    HttpResponse r = fetch("/gone");
    // A status of 410 is a complete answer from the server, so code and body stay available to the
    // caller even though the request counts as failed.
    EXPECT_FALSE(r.succeeded);
    EXPECT_EQ(r.responseCode, 410);
    EXPECT_EQ(r.body, "{\"error\":{}}");
}

TEST_F(HttpClientTest, ASlowReplyFailsAtTheTimeOut) {
    server.route("/slow", Reply{200, "late", {}, 4000ms});
    HttpRequest request;
    request.url = server.url("/slow");
    // The request's own limit must win over the client's 5000 ms. Otherwise the reply would arrive
    // after 4000 ms and count as a success.
    request.totalTimeout = 300ms;
    auto start = std::chrono::steady_clock::now();
    HttpResponse r = fetch(request);
    EXPECT_FALSE(r.succeeded);
    EXPECT_EQ(r.responseCode, 0);
    EXPECT_TRUE(r.body.empty());
    // The bound lies well above the 300 ms limit, to allow for a slow machine, and below the 4000
    // ms that the reply takes.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3000ms);
}

TEST_F(HttpClientTest, ABodyPastTheCapIsRefusedWhole) {
    // With an announced length the size is known before the body comes; without one it shows only
    // as the bytes arrive. Both ways must end in the same refusal, with no partial body handed
    // over.
    for (bool withLength : {true, false}) {
        SCOPED_TRACE(withLength ? "announced length" : "streamed to the close");
        server.route("/big", Reply{200, std::string(5000, 'x'), {}, 0ms, withLength});
        HttpRequest request;
        request.url = server.url("/big");
        request.maxBodyBytes = 4096;
        HttpResponse r = fetch(request);
        EXPECT_FALSE(r.succeeded);
        EXPECT_TRUE(r.body.empty());
        EXPECT_NE(r.errorBuffer.find("larger than 4096"), std::string::npos) << r.errorBuffer;
        request.maxBodyBytes = 5000;  // exactly the cap is fine
        EXPECT_TRUE(fetch(request).succeeded);
    }
}

TEST_F(HttpClientTest, RedirectsAreFollowedOnlyToAllowedAddresses) {
    server.route("/picture", Reply{200, "PNG"});
    // The location is a bare path, so it has to be resolved against the address of the request.
    server.route("/moved", Reply{302, "", {"Location: /picture"}});
    HttpResponse followed = fetch("/moved");
    EXPECT_TRUE(followed.succeeded);
    EXPECT_EQ(followed.body, "PNG");

    // The targets fail for different reasons: a scheme other than HTTP, or plain HTTP to a host
    // that is not the loopback. Allowing the first address does not extend to where it redirects.
    for (const char* target : {"ftp://127.0.0.1/picture", "file:///etc/passwd", "http://192.0.2.1/picture",
                               "gopher://127.0.0.1/"}) {
        SCOPED_TRACE(target);
        server.route("/away", Reply{301, "", {std::string("Location: ") + target}});
        // The server keeps its records across the loop, so the check counts from here and not from
        // zero.
        std::size_t before = server.received().size();
        HttpResponse r = fetch("/away");
        EXPECT_FALSE(r.succeeded);
        EXPECT_NE(r.errorBuffer.find("refused address"), std::string::npos) << r.errorBuffer;
        EXPECT_EQ(server.received().size(), before + 1);  // the redirect was not followed
    }
}

TEST_F(HttpClientTest, CredentialsDoNotFollowARedirectToAnotherOrigin) {
    // A second server on the same machine is still another origin, so the token meant for the
    // first must not reach it.
    test::LoopbackHttpServer other;
    other.route("/picture", Reply{200, "PNG"});
    server.route("/picture", Reply{200, "PNG"});
    server.route("/here", Reply{302, "", {"Location: /picture"}});
    server.route("/away", Reply{302, "", {"Location: " + other.url("/picture")}});
    auto withToken = [&](const std::string& path) {
        HttpRequest request;
        request.url = server.url(path);
        request.headers = {"Authorization: Bearer abc", "Cookie: c=1", "Accept: image/png"};
        return request;
    };
    auto hasHeader = [](const test::LoopbackHttpServer::Received& r, const std::string& h) {
        return std::find(r.headers.begin(), r.headers.end(), h) != r.headers.end();
    };
    ASSERT_TRUE(fetch(withToken("/here")).succeeded);
    // The last record is the request made after the redirect. Within one origin the token has to
    // go along, or redirected calls would lose their login.
    EXPECT_TRUE(hasHeader(server.received().back(), "Authorization: Bearer abc"));
    ASSERT_TRUE(fetch(withToken("/away")).succeeded);
    ASSERT_EQ(other.received().size(), 1u);
    EXPECT_FALSE(hasHeader(other.received()[0], "Authorization: Bearer abc"));
    EXPECT_FALSE(hasHeader(other.received()[0], "Cookie: c=1"));
    // The harmless header still arrives, so the client drops the credentials only and not every
    // header the caller set.
    EXPECT_TRUE(hasHeader(other.received()[0], "Accept: image/png"));
}

TEST_F(HttpClientTest, ARedirectLoopStopsAtTheLimit) {
    server.route("/loop", Reply{302, "", {"Location: /loop"}});
    HttpResponse r = fetch("/loop");
    EXPECT_FALSE(r.succeeded);
    EXPECT_EQ(r.errorBuffer, "too many redirects");
    EXPECT_EQ(server.received().size(), 4u);  // the request and three hops
}

TEST_F(HttpClientTest, PlainHttpIsRefusedUnlessTheLoopbackIsAllowed) {
    server.route("/x", Reply{200, "x"});
    // The default options do not allow plain HTTP even to the loopback. The test sends by hand
    // because fetch uses the fixture's client, which does allow it.
    CurlHttpClient strict{CurlHttpClient::Options{}};
    std::optional<HttpResponse> answer;
    HttpRequest request;
    request.url = server.url("/x");
    strict.send(request, [&](HttpClient*, const HttpResponse& r) { answer = r; });
    ASSERT_TRUE(waitUntil([&] { return answer.has_value(); }));
    EXPECT_FALSE(answer->succeeded);
    // Nothing was recorded, so the refusal came before a request went out, and it still reached
    // the callback as an ordinary failure.
    EXPECT_TRUE(server.received().empty());
}

TEST_F(HttpClientTest, NoServerIsAFailureWithoutACode) {
    HttpRequest request;
    {
        // The server lives only in this block. Its address is kept, but nothing listens there by
        // the time the request is sent.
        test::LoopbackHttpServer gone;
        request.url = gone.url("/x");
    }
    HttpResponse r = fetch(request);
    EXPECT_FALSE(r.succeeded);
    // A code of 0 means that no HTTP status was received, which tells this failure from an error
    // status such as 410.
    EXPECT_EQ(r.responseCode, 0);
    EXPECT_FALSE(r.errorBuffer.empty());
}

TEST_F(HttpClientTest, DestroyingTheClientAbortsWhatIsUnderWayAndAnswersNothingMore) {
    server.route("/slow", Reply{200, "late", {}, 3000ms});
    server.route("/quick", Reply{200, "soon"});
    bool called = false;
    auto start = std::chrono::steady_clock::now();
    {
        // The inner block destroys the client while one request is still waiting and another has
        // been answered. The flag is declared outside, so a late callback would still be noticed.
        CurlHttpClient shortLived{testOptions()};
        HttpRequest slow, quick;
        slow.url = server.url("/slow");
        quick.url = server.url("/quick");
        shortLived.send(slow, [&](HttpClient*, const HttpResponse&) { called = true; });
        shortLived.send(quick, [&](HttpClient*, const HttpResponse&) { called = true; });
        std::this_thread::sleep_for(200ms);  // the quick answer is handed over, not yet delivered
    }
    // The slow reply takes 3000 ms, so staying under 2000 ms shows that the destructor breaks off
    // the transfer and does not wait for it.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2000ms);
    // Lets the engine run on, so that an answer still queued for the frame thread would be
    // delivered now and set the flag.
    advance(0.1);
    EXPECT_FALSE(called);
}

TEST(UrlPolicyTest, HttpsAnywherePlainHttpOnlyToTheLoopbackWhenAllowed) {
    // Each address in the table carries two expected answers, one for the default policy and one
    // for the policy that lets plain HTTP reach the loopback. The reason is asked for in the first
    // call only and is printed when that check fails.
    for (const test::UrlPolicyCase& c : test::kUrlPolicyCases) {
        SCOPED_TRACE(c.url);
        std::string why;
        EXPECT_EQ(UrlPolicy{}.allows(c.url, &why), c.strict) << why;
        EXPECT_EQ(UrlPolicy{true}.allows(c.url), c.loopback);
    }
}

}  // namespace
}  // namespace qv
