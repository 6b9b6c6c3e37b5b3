/*
 * Drives the friend-picture path from a scores reply to a kept file, with a fake agent whose
 * answers come when the test gives them. updateUsers asks for a picture address for an id that
 * needs one, the address reply starts a download, and the downloaded bytes end up in the data
 * folder as FBpic plus the id. The stages are answered by index and in that order, with a frame
 * step after each answer so that the session can act on it. The remaining tests take the same path
 * with repeated replies, failures, odd ids and odd addresses.
 */
#include "social/friend_pictures.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/io/settings_store.h"
#include "platform/resource_fixtures.h"
#include "social_fixture.h"

namespace social_test {
namespace {

namespace fs = std::filesystem;

class FriendPicturesTest : public SocialTest {
protected:
    // Made in this test's own folder: test programs run side by side.
    std::string pngBytes() const {
        std::string path = dataDir() + "made-picture.png";
        qv::test::writeSolidPng(path, 4, 4, {200, 40, 40, 255});
        std::ifstream in(path, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        // Removed again, so that filesInDataDir lists just what the picture code left behind.
        fs::remove(path);
        return bytes;
    }
    // Answers the picture-address request `index` with `url`.
    void answerAddress(std::size_t index, const std::string& url) {
        agent->answer(index, 0, pictureReply(url));
        // Answers are acted on by the frame loop, so one frame has to run before a test can look
        // for the download.
        advance(1.0 / 60);
    }
    void answerDownload(std::size_t index, bool ok, std::string body) {
        qv::HttpResponse response;
        response.responseCode = ok ? 200 : 503;
        response.succeeded = ok;
        response.body = std::move(body);
        response.errorBuffer = ok ? "" : "HTTP status 503";
        agent->downloads.answer(index, response);
        // The wait comes before the frame step, so that whatever the finished store hands to the
        // frame loop is there when the step runs.
        session()->pictures().waitUntilStored();
        advance(1.0 / 60);
    }
    std::vector<std::string> filesInDataDir() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dataDir())) names.push_back(entry.path().filename());
        // The settings store keeps its files in the same folder; without them a test can compare
        // the whole list exactly.
        std::erase(names, "settings.txt");
        std::erase(names, "settings.txt.bak");
        return names;
    }
};

TEST_F(FriendPicturesTest, ANewFriendsPictureIsAskedForDownloadedAndKept) {
    session()->updateUsers(scoresReply({{"42", 3}}));
    ASSERT_EQ(agent->requests().size(), 1u);
    auto address = agent->requests()[0];
    EXPECT_EQ(address.path, "/42/picture");
    // With redirect set to false the Graph API answers with JSON that holds the address, not with
    // a redirect to the image.
    EXPECT_EQ(address.parameters, (SocialAgent::Parameters{{"redirect", "false"}, {"type", "small"}}));
    answerAddress(0, "https://pictures.example/42.png");
    EXPECT_TRUE(logged("prepareForDownloadUserPicture ret = 0"));
    EXPECT_EQ(session()->getFriendTable()[0].pictureUrl, "https://pictures.example/42.png");
    ASSERT_EQ(agent->downloads.sent.size(), 1u);
    const qv::HttpRequest& get = agent->downloads.sent[0].request;
    EXPECT_EQ(get.url, "https://pictures.example/42.png");
    // The tag carries the id through the download, which is how the answer is matched to its
    // friend.
    EXPECT_EQ(get.tag, "42");
    // 1 << 20 is 1,048,576 bytes, the most a picture's body may hold.
    EXPECT_EQ(get.maxBodyBytes, 1u << 20);

    std::string png = pngBytes();
    answerDownload(0, true, png);
    EXPECT_TRUE(logged("tagName = 42"));
    EXPECT_TRUE(logged("response code: 200"));
    // Comparing the whole list also shows that no temporary file stays beside the picture.
    EXPECT_EQ(filesInDataDir(), std::vector<std::string>{"FBpic42"});
    std::ifstream kept(dataDir() + "FBpic42", std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(kept)), {}), png);  // the bytes unchanged
    EXPECT_TRUE(session()->getFriendTable()[0].isUserPictureDownloadOk());
}

TEST_F(FriendPicturesTest, APictureIsFetchedOncePerId) {
    std::string reply = scoresReply({{"42", 3}, {"43", 3}});
    session()->updateUsers(reply);
    session()->updateUsers(reply);  // the map shown again before the pictures came
    // Two ids give two requests, not four: an id whose address is still awaited is not asked for
    // again.
    EXPECT_EQ(agent->requests().size(), 2u);
    answerAddress(0, "https://pictures.example/42.png");
    session()->updateUsers(reply);
    EXPECT_EQ(agent->requests().size(), 2u);
    // Now 42 is downloading and 43 still waits for its address; the repeated reply starts neither
    // stage a second time.
    EXPECT_EQ(agent->downloads.sent.size(), 1u);
    answerDownload(0, true, pngBytes());

    session()->updateUsers(reply);  // 42 is kept now; 43 is still asked for
    EXPECT_EQ(agent->requests().size(), 2u);
    // Called directly, this skips the address stage, so it is the kept file alone that stops a
    // second download.
    session()->pictures().downloadUserPicture("42", "https://pictures.example/42.png");
    EXPECT_TRUE(logged("already downloaded!"));
    EXPECT_EQ(agent->downloads.sent.size(), 1u);
}

TEST_F(FriendPicturesTest, AFailedFetchIsTriedAgainByTheNextReply) {
    std::string reply = scoresReply({{"42", 3}});
    session()->updateUsers(reply);
    answerAddress(0, "https://pictures.example/42.png");
    answerDownload(0, false, "busy");
    EXPECT_TRUE(logged("response failed"));
    EXPECT_TRUE(logged("error buffer: HTTP status 503"));
    EXPECT_TRUE(filesInDataDir().empty());
    // A failed download must release the id. The same reply then asks for the address afresh, as
    // request 1.
    session()->updateUsers(reply);
    EXPECT_EQ(agent->requests().size(), 2u);

    // Any result but 0 is a failure, here 3, and it has to release the id just as a failed
    // download does.
    agent->answer(1, 3, "{\"error\":{}}");  // the address fails too
    advance(1.0 / 60);
    session()->updateUsers(reply);
    EXPECT_EQ(agent->requests().size(), 3u);
}

TEST_F(FriendPicturesTest, ABodyThatIsNotAPictureIsNotKept) {
    session()->updateUsers(scoresReply({{"42", 3}}));
    answerAddress(0, "https://pictures.example/42.png");
    // The transfer itself succeeds with status 200, so only a look at the bytes can turn this body
    // away.
    answerDownload(0, true, "<html>not a picture</html>");
    EXPECT_TRUE(filesInDataDir().empty());  // no picture and no temporary file
    EXPECT_TRUE(logged("is not an image; not kept"));
}

TEST_F(FriendPicturesTest, AKeptPictureIsNeverFetchedAgain) {
    std::string old = pngBytes();
    std::ofstream(dataDir() + "FBpic42", std::ios::binary) << old;
    session()->pictures().downloadUserPicture("42", "https://pictures.example/42.png");
    EXPECT_TRUE(agent->downloads.sent.empty());  // the file is there: not fetched again
}

TEST_F(FriendPicturesTest, IdsThatAreNotPlainDigitsFetchAndWriteNothing) {
    for (const char* id : {"../../settings", "12/34", "12a", "-5", " 12", "1\\\\2", "%2e%2e"}) {
        SCOPED_TRACE(id);
        // Remembering the log's length first lets the count below cover this id's lines alone:
        // exactly one refusal for each id.
        std::size_t lines = logLines().size();
        session()->updateUsers(scoresReply({{id, 3}}));
        EXPECT_EQ(session()->getFriendTable()[0].pictureFile, "");
        EXPECT_EQ(std::count_if(
                      logLines().begin() + static_cast<long>(lines), logLines().end(),
                      [](const std::string& l) { return l.find("is not a number") != std::string::npos; }),
                  1);
    }
    session()->updateUsers("{\"data\":[{\"score\":3,\"user\":{\"id\":\"\"}}]}");
    EXPECT_TRUE(agent->requests().empty());
    // The callback is called directly here, past the id check in updateUsers, so it has to check
    // the tag itself. The body is a real picture, which leaves the tag as the one reason to refuse
    // it. A null response must be taken without harm too.
    qv::HttpResponse hostile;
    hostile.tag = "../../settings";
    hostile.succeeded = true;
    hostile.body = pngBytes();
    session()->pictures().UserPictureDownloadResponseCallBack(nullptr, &hostile);
    session()->pictures().UserPictureDownloadResponseCallBack(nullptr, nullptr);
    session()->pictures().waitUntilStored();
    EXPECT_TRUE(filesInDataDir().empty());
    EXPECT_FALSE(fs::exists(dataDir() + "../../settings"));
}

TEST_F(FriendPicturesTest, APictureAddressOfTheWrongShapeDownloadsNothing) {
    // The first five replies lack a usable url string; the last four hold one, but its scheme is
    // not https or is left out.
    for (const char* reply : {"nonsense", "{}", "{\"data\":[]}", "{\"data\":{}}", "{\"data\":{\"url\":7}}",
                              "{\"data\":{\"url\":\"http://pictures.example/42.png\"}}",
                              "{\"data\":{\"url\":\"file:///etc/passwd\"}}",
                              "{\"data\":{\"url\":\"ftp://pictures.example/42.png\"}}",
                              "{\"data\":{\"url\":\"//pictures.example/a\"}}"}) {
        SCOPED_TRACE(reply);
        session()->updateUsers(scoresReply({{"42", 3}}));
        // Each refused address releases the id, so every round makes a new request and the newest
        // one is the one to answer.
        agent->answer(agent->requests().size() - 1, 0, reply);
        advance(1.0 / 60);
        EXPECT_TRUE(agent->downloads.sent.empty());
        EXPECT_EQ(session()->getFriendTable()[0].pictureUrl, "");
    }
}

}  // namespace
}  // namespace social_test
