// The update check against real servers on the loopback interface: which replies offer the
// update, which are only logged, and what the popup's buttons do.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "game/frontend/NewUpdate.h"
#include "tests/support/HttpTestServer.h"
#include "tests/support/MiniScene.h"

namespace hf::test {
namespace {

using UpgradeSystem::NewUpdate;

// Builds the scene around one NewUpdate component whose paths lead to the popup's children. The
// popup starts inactive, so a test that finds it shown knows the check did it. The url is spliced
// into the JSON unescaped and so must hold no quote or backslash.
std::string UpdateScene(const std::string& url) {
    return R"({"name": "NewUpdate", "components": [{"type": "NewUpdate", "uiCanvas": "Canvas/PopupUpdate",
        "uiNotNowButton": "Canvas/PopupUpdate/NotNow", "uiUpdateButton": "Canvas/PopupUpdate/Update",
        "uiDescriptionText": "Canvas/PopupUpdate/Description", "jsonDataURL": ")" +
           url + R"("}]},
        {"name": "Canvas", "rect": [0, 0, 720, 1280], "children": [
          {"name": "PopupUpdate", "active": false, "rect": [60, 400, 600, 480], "children": [
            {"name": "Description", "rect": [0, 0, 600, 100], "components": [{"type": "Text"}]},
            {"name": "NotNow", "rect": [0, 300, 200, 90], "components": [{"type": "Button"}]},
            {"name": "Update", "rect": [300, 300, 200, 90], "components": [{"type": "Button"}]}]}]})";
}

class UpdateCheckTest : public MiniSceneTest {
protected:
    // Serves `body` with `status` and runs the menu until the check is done.
    void CheckAgainst(int status, const std::string& body) {
        // The handler keeps its own copies of status and body: the server outlives this call, so
        // captured references would dangle.
        server_ =
            std::make_unique<HttpTestServer>([status, body](HttpTestServer&, int client, const std::string&) {
                HttpTestServer::Reply(client, status, body);
            });
        // The server has to exist before the scene is written, since the scene carries the address
        // it listens on.
        WriteScene("Menu", UpdateScene(server_->Url("/version.json")));
        WriteScene("Other", "");
        Start("Menu");
        // Comes before any click; the tests judge an opened address by its log line alone.
        rt_->app.SetOpenerEnabled(false);
        AwaitCheck();
    }
    // Drives frames until the class-wide flag is set, for at most 20000 rounds with a sleep of at
    // least 1 ms, so roughly 20 seconds or more before it fails. The flag must be false on entry:
    // if it is still set from an earlier check, the loop ends before its first frame and the test
    // would look at a popup no check has touched.
    void AwaitCheck() {
        for (int i = 0; i < 20000 && !NewUpdate::isAlreadyCheckedForUpdates; ++i) {
            world().Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(NewUpdate::isAlreadyCheckedForUpdates);
    }
    bool PopupShown() { return world().Find("Canvas/PopupUpdate")->ActiveSelf(); }
    bool UpdateButtonShown() { return world().Find("Canvas/PopupUpdate/Update")->ActiveSelf(); }
    // Presses the button through its component, not through the pointer, so even a button on a
    // closed popup can be pressed. The tests use this to show that its listener is gone.
    void Click(const char* button) {
        world().Find(std::string("Canvas/PopupUpdate/") + button)->Get<Button>()->Click();
    }
    // Counts exact matches of the whole log line, so a longer address with the same start is not
    // counted.
    int Opened(const std::string& url) {
        int n = 0;
        for (const Log::Line& l : rt_->log.Lines()) n += l.text == "Open address: " + url;
        return n;
    }

    // Held by the fixture so that it can answer while frames run. A new CheckAgainst builds the
    // next server before the old one is destroyed.
    std::unique_ptr<HttpTestServer> server_;
};

// The running version is the build's; a record naming it exactly offers nothing.
TEST_F(UpdateCheckTest, OnlyAVersionThatDiffersOffersTheUpdate) {
    const std::string own = HF_VERSION;
    struct Case {
        std::string version;
        bool shown;
    };
    // The comparison is for difference, not for order: the running version with ".0" added is
    // already another version. An empty version offers nothing.
    for (const Case& c : {Case{own, false}, Case{own + ".0", true}, Case{"0.0.1", true}, Case{"", false}}) {
        // Needed in every pass: with the flag left over from the case before, AwaitCheck would
        // return at once and no check would be seen.
        Types().ResetClassWide();
        CheckAgainst(200, R"({"Description": "Bigger bees", "Version": ")" + c.version +
                              R"(", "Url": "https://example.org/hf"})");
        EXPECT_EQ(PopupShown(), c.shown) << c.version;
        if (c.shown) {
            EXPECT_EQ(world().Find("Canvas/PopupUpdate/Description")->Get<Text>()->text, "Bigger bees");
        }
        // The record is kept even when it offers nothing, so this holds for the hidden cases too.
        EXPECT_EQ(Only<NewUpdate>().latestGameData.Version, c.version);
        rt_.reset();
    }
}

// A description of 52 KB would run over the whole menu: the popup shows its start.
TEST_F(UpdateCheckTest, ALongDescriptionIsCutToThePopup) {
    std::string longText;
    while (longText.size() < 52 * 1024) longText += "Bigger b\u00e9es. ";
    CheckAgainst(200, R"({"Description": ")" + longText + R"(", "Version": "9.9"})");
    ASSERT_TRUE(PopupShown());
    const std::string& shown = world().Find("Canvas/PopupUpdate/Description")->Get<Text>()->text;
    // At most 600 bytes of text, plus the three bytes that the closing ellipsis takes in UTF-8.
    EXPECT_LE(shown.size(), 600u + 3);
    // Ten bytes reach just past the first accented letter: eight for "Bigger b" and two for the
    // letter, which must come through unbroken.
    EXPECT_EQ(shown.substr(0, 10), longText.substr(0, 10));
    EXPECT_TRUE(shown.ends_with("\u2026"));
    EXPECT_EQ(Only<NewUpdate>().latestGameData.Description, longText);  // the record itself is whole
}

TEST_F(UpdateCheckTest, TheUpdateButtonOpensTheAddressOnceAndCloses) {
    CheckAgainst(200, R"({"Description": "d", "Version": "9.9", "Url": "https://example.org/hf"})");
    ASSERT_TRUE(PopupShown());
    EXPECT_TRUE(UpdateButtonShown());
    Click("Update");
    EXPECT_FALSE(PopupShown());
    Click("Update");  // its listener went with the popup
    EXPECT_EQ(Opened("https://example.org/hf"), 1);
}

TEST_F(UpdateCheckTest, NotNowOnlyCloses) {
    CheckAgainst(200, R"({"Description": "d", "Version": "9.9", "Url": "https://example.org/hf"})");
    Click("NotNow");
    EXPECT_FALSE(PopupShown());
    // The popup is closed but its button can still be pressed here; no opened address means that
    // NotNow dropped the Update listener as well.
    Click("Update");
    EXPECT_EQ(Opened("https://example.org/hf"), 0);
}

// An address that is not a web address is never offered: the popup comes without its button.
TEST_F(UpdateCheckTest, AnEmptyOrNonWebAddressShowsNoUpdateButton) {
    // The version differs in each case, so the popup itself must still come. The last address has
    // a leading space, which is not trimmed away to make it acceptable.
    for (const char* url :
         {"", "file:///etc/passwd", "javascript:alert(1)", "ftp://example.org/x", " https://x"}) {
        Types().ResetClassWide();
        CheckAgainst(200, std::string(R"({"Description": "d", "Version": "9.9", "Url": ")") + url + R"("})");
        EXPECT_TRUE(PopupShown()) << url;
        EXPECT_FALSE(UpdateButtonShown()) << url;
        // Hiding the button is not enough: pressed all the same, it must open nothing.
        Click("Update");
        EXPECT_EQ(Opened(url), 0) << url;
        rt_.reset();
    }
}

// Replies that are not a record are logged and show nothing.
TEST_F(UpdateCheckTest, RepliesThatAreNotARecordAreLoggedAndShowNothing) {
    struct Case {
        int status;
        std::string body;
        std::string logged;
    };
    // Twenty balanced arrays inside each other: well-formed JSON, so it is the depth that gets the
    // record refused.
    const std::string deep = std::string(20, '[') + std::string(20, ']');
    // The 404 carries a usable record, which shows that the status decides before the body. One
    // member of the wrong type refuses the whole record, even beside a good Version. Where the
    // parser's own words follow, only the start of the message is given.
    const Case cases[] = {
        {404, R"({"Version": "9.9"})", "Update check: the server replied with status 404"},
        {200, "not json", "Update check: update record"},
        {200, R"(["Version", "9.9"])", "Update check: update record is not a JSON object"},
        {200, R"({"Version": 99})", "Update check: Version is not a string"},
        {200, R"({"Version": "9.9", "Url": {"a": 1}})", "Update check: Url is not a string"},
        {200, R"({"Version": "9.9", "x": )" + deep + "}", "Update check: update record"},
    };
    for (const Case& c : cases) {
        Types().ResetClassWide();
        CheckAgainst(c.status, c.body);
        EXPECT_FALSE(PopupShown()) << c.body;
        bool found = false;
        for (const Log::Line& l : rt_->log.Lines())
            found = found || (l.error && l.text.starts_with(c.logged));
        EXPECT_TRUE(found) << c.body;
        rt_.reset();
    }
}

// A failed check is not repeated in this run; one dropped in flight is.
TEST_F(UpdateCheckTest, NoServerIsLoggedOnceAndNotCheckedAgain) {
    std::string url;
    {
        // Lives just long enough to hand out an address. Once the block ends nothing listens
        // there, and the check fails to connect.
        HttpTestServer gone([](HttpTestServer&, int, const std::string&) {});
        url = gone.Url("/version.json");
    }
    WriteScene("Menu", UpdateScene(url));
    Start("Menu");
    AwaitCheck();
    ASSERT_FALSE(rt_->log.Lines().empty());
    EXPECT_TRUE(rt_->log.Lines().back().error);  // the transport's own text, said to be the check's
    EXPECT_TRUE(rt_->log.Lines().back().text.starts_with("Update check: ")) << rt_->log.Lines().back().text;
    const size_t errors = rt_->log.Lines().size();
    // The class-wide flag is not reset here, so the component of the reloaded scene must leave the
    // check alone. A second attempt would add another error line within the 20 frames.
    world().LoadSceneNow("Menu");
    for (int i = 0; i < 20; ++i) world().Frame();
    EXPECT_EQ(rt_->log.Lines().size(), errors);
    EXPECT_FALSE(PopupShown());
}

// A reply whose header runs to a megabyte is a transport error of the check, said in words.
TEST_F(UpdateCheckTest, AHugeReplyHeaderIsLoggedAsTheChecksOwnError) {
    // Sends the raw bytes itself, since the header is what is tested: 1 << 20 is 1048576 bytes of
    // padding in one field.
    server_ = std::make_unique<HttpTestServer>([](HttpTestServer&, int client, const std::string&) {
        HttpTestServer::Send(client,
                             "HTTP/1.1 200 OK\r\nX-Padding: " + std::string(1 << 20, 'p') + "\r\n\r\n");
    });
    WriteScene("Menu", UpdateScene(server_->Url("/version.json")));
    Start("Menu");
    AwaitCheck();
    ASSERT_FALSE(rt_->log.Lines().empty());
    const Log::Line& last = rt_->log.Lines().back();
    EXPECT_TRUE(last.error);
    EXPECT_EQ(last.text, "Update check: reply headers too large");
}

TEST_F(UpdateCheckTest, ACheckDroppedByASceneChangeRunsAgainInTheNextScene) {
    // Written by the test and read by the server's handler while the test goes on, hence atomic.
    std::atomic<bool> release{false};
    server_ = std::make_unique<HttpTestServer>([&](HttpTestServer& s, int client, const std::string&) {
        // The count already includes the request being handled, so 1 is the check of the first
        // scene. Stopping() ends the wait as well, so a test that fails early can still shut the
        // server down.
        if (s.Requests() == 1) {  // the first reply never comes while its scene lives
            while (!s.Stopping() && !release) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            return;
        }
        HttpTestServer::Reply(client, 200, R"({"Version": "9.9", "Url": "https://example.org/hf"})");
    });
    WriteScene("Menu", UpdateScene(server_->Url("/version.json")));
    WriteScene("Other", "");
    Start("Menu");
    while (server_->Requests() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The request has reached the server by now, so the scene change drops a check that is truly
    // in flight.
    world().LoadSceneNow("Other");
    world().Frame();
    // Still false: a dropped check does not count as done, which is what lets the next scene start
    // its own.
    EXPECT_FALSE(NewUpdate::isAlreadyCheckedForUpdates);
    release = true;
    world().LoadSceneNow("Menu");
    AwaitCheck();
    EXPECT_TRUE(PopupShown());
    // One request dropped and one answered; the second scene asks exactly once.
    EXPECT_EQ(server_->Requests(), 2);
}

}  // namespace
}  // namespace hf::test
