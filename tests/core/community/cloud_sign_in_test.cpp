/*
 * Plays both the game-services account and the community server, and steps a sign-in through its
 * stages to see what the player, the log and the stored keys show after each one. The order is
 * fixed: a good health answer, then Authenticate, then the account's answer, and after a good one
 * a "signin" call that ends with the server's session. Nothing moves on by itself, since answers
 * wait for the test and time moves only through `clock`. The preference store carries the device's
 * credentials and the player's wish not to be asked, so it links one sign-in to the next.
 */
#include "core/community/cloud_sign_in.hpp"

#include <gtest/gtest.h>

#include "core/platform/logs.hpp"
#include "tests/core/community/community_cloud_fixture.hpp"

namespace vexlo {
namespace {

class CloudSignInTest : public CommunityCloudFixture {
  protected:
    // Starts a sign-in and gives the account's answer; returns which callback ran so far (the
    // server's answer may still be to come and lands in `signInResult`).
    std::string SignInWith(const GameServicesAnswer& answer) {
        // Tests call this in loops, so a result left by an earlier round must not pass for the
        // answer of this one.
        signInResult.clear();
        EXPECT_TRUE(cloud.Authenticate([this] { signInResult = "authenticated"; },
                                       [this] { signInResult = "not authenticated"; }));
        // A refusal by the account runs the failure callback inside this call, so the text is
        // already set on return. After a good answer the server still has to reply, and the
        // returned text is empty.
        account.Answer(answer);
        return signInResult;
    }

    std::string signInResult;
};

TEST_F(CloudSignInTest, StartCountsOnlyAfterAGoodHealthAnswerAndTheServerBeingReachable) {
    EXPECT_FALSE(init.CloudReady());
    init.Start();
    // The first check is still unanswered, so the second Start adds no call.
    init.Start();
    EXPECT_EQ(db.Of("health").size(), 1u) << "one check at a time";
    {
        ScopedLogCapture logs;
        // Answer removes the waiting call as well as failing it, so the Start further down can
        // send a fresh check. A failed check is therefore not final.
        db.Answer("health", FakeCloudDatabase::Failed(0, "connection refused"));
        EXPECT_FALSE(init.CloudReady());
        ASSERT_EQ(logs.developer.lines.size(), 1u);
        EXPECT_NE(logs.developer.lines[0].find("connection refused"), std::string::npos);
    }
    // `messages` is a std::function that stays empty until WatchMessages is called, so testing it
    // as a bool shows whether the subscription was made.
    EXPECT_FALSE(db.messages) << "no push messages without the services";
    init.Start();
    db.Answer("health", FakeCloudDatabase::Ok("ok"));
    EXPECT_TRUE(init.CloudReady());
    // CloudReady() falls with the connection, while cloudReady() keeps the result of the health
    // check. A lost network thus needs no new Start once it returns.
    db.connected = false;
    EXPECT_FALSE(init.CloudReady());
    EXPECT_TRUE(init.cloudReady());
}

TEST_F(CloudSignInTest, PushMessagesWithoutTitleAndBodyShowNothing) {
    StartServices();
    // Calling an empty std::function throws, so the test stops here if nobody subscribed.
    ASSERT_TRUE(db.messages);
    // Only the message with both texts empty is dropped. The one with just a body still gets
    // through, which leaves two of the three.
    db.messages("", "");
    db.messages("New puzzles", "Six community puzzles arrived");
    db.messages("", "Body only");
    EXPECT_EQ(messages.shown, (std::vector<std::pair<std::string, std::string>>{
                                  {"New puzzles", "Six community puzzles arrived"},
                                  {"", "Body only"}}));
}

TEST_F(CloudSignInTest, TheAccountsAnswerDecidesWhetherThePlayerIsAskedAgain) {
    StartServices();
    struct Case {
        const char* name;
        std::string error;
        bool declined;
    };
    // The account gives no code for a cancel, so the error text decides. Both "cancelled" inside a
    // sentence and a bare "Cancel" count as the player's own choice and store the key; a missing
    // account does not, so the player may be asked again.
    for (const Case& c : {Case{"cancelled", "The player cancelled the sign-in", true},
                          Case{"Cancel button", "Cancel", true},
                          Case{"other failure", "no account on this device", false}}) {
        // The key stored by a cancelled round would otherwise still be there in the third round,
        // which expects none.
        store.DeleteKey(DONT_LOGIN_KEY);
        ScopedLogCapture logs;
        EXPECT_EQ(SignInWith({false, "", c.error}), "not authenticated") << c.name;
        EXPECT_EQ(store.HasKey(DONT_LOGIN_KEY), c.declined) << c.name;
        EXPECT_EQ(logs.developer.lines,
                  std::vector<std::string>{"error: Social local user authentication failed: " + c.error})
            << c.name;
        EXPECT_FALSE(cloud.signIn().isAuthenticating()) << c.name;
        EXPECT_TRUE(db.Of("signin").empty()) << c.name;
    }
}

TEST_F(CloudSignInTest, ASignInSendsTheDevicesLastingCredentialsAndTheName) {
    StartServices();
    // Set beforehand so that the check below shows a good account answer removing an earlier
    // refusal, even before the server has replied.
    store.SetInt(DONT_LOGIN_KEY, 1);
    ASSERT_EQ(SignInWith({true, "Ann", ""}), "");
    EXPECT_FALSE(store.HasKey(DONT_LOGIN_KEY));
    ASSERT_EQ(db.Of("signin").size(), 1u);
    // A copy, because answering the sign-in erases the call from the fake's list and a pointer
    // into it would no longer be valid when the later sign-in is compared.
    const FakeCloudDatabase::Call first = *db.Of("signin")[0];
    EXPECT_EQ(first.name, "Ann");
    EXPECT_GE(first.device.size(), 16u);
    EXPECT_GE(first.secret.size(), 32u);
    EXPECT_NE(first.device, first.secret);
    // Finding no other character means the device id is made of letters, digits, "-" and "_"
    // alone.
    EXPECT_EQ(first.device.find_first_not_of(
                  "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
              std::string::npos);

    ScopedLogCapture logs;
    db.AnswerSignIn(Session());
    ASSERT_TRUE(cloud.CurrentUser());
    EXPECT_EQ(cloud.CurrentUser()->userId, UID);
    EXPECT_EQ(db.token, TOKEN);
    // The whole line is compared, so anything extra in the log, such as the token, would fail
    // here.
    EXPECT_EQ(logs.developer.lines,
              std::vector<std::string>{std::string("User signed in successfully: Ann (") + UID + ")"});

    // A later sign-in of the same device brings the same credentials.
    cloud.Logout();
    EXPECT_FALSE(cloud.CurrentUser());
    EXPECT_EQ(db.token, "");
    // The name may change between sign-ins, but device and secret must not, since they are what
    // ties the device to its user on the server. The first call was erased when answered, so index
    // 0 is the new one.
    SignInWith({true, "Ann B", ""});
    EXPECT_EQ(db.Of("signin")[0]->device, first.device);
    EXPECT_EQ(db.Of("signin")[0]->secret, first.secret);
}

TEST_F(CloudSignInTest, ServerRefusalsAndOddUserIdsLeaveThePlayerSignedOut) {
    StartServices();
    struct Case {
        const char* name;
        std::optional<CloudSession> session;
        std::string error;
    };
    // The user id becomes one segment of database paths such as U/<id>/CP/-5/P. An id with slashes
    // and dots would point at another branch, so the session is turned down although the server
    // accepted the sign-in.
    const Case cases[] = {
        {"refused", std::nullopt, "401 wrong secret"},
        {"user id that would leave its path", CloudSession{"../U/Someone0000000000", TOKEN, "Ann", clock.now + 3600}, ""},
        {"user id too short", CloudSession{"abc", TOKEN, "Ann", clock.now + 3600}, ""},
    };
    for (const Case& c : cases) {
        ScopedLogCapture logs;
        // This also shows that the failed round before left no sign-in running, because SignInWith
        // expects Authenticate to accept the new one.
        SignInWith({true, "Ann", ""});
        db.AnswerSignIn(c.session, c.error);
        EXPECT_FALSE(cloud.CurrentUser()) << c.name;
        EXPECT_FALSE(cloud.signIn().isAuthenticating()) << c.name;
        ASSERT_EQ(logs.developer.lines.size(), 1u) << c.name;
        // Searching backwards from position 0 can match only at the start, so this is a test for
        // the prefix.
        EXPECT_EQ(logs.developer.lines[0].rfind("error: SignIn encountered an error: ", 0), 0u) << c.name;
        // The two sessions with odd ids do carry the token, so the error must describe them
        // without quoting it.
        EXPECT_EQ(logs.developer.lines[0].find(TOKEN), std::string::npos) << c.name;
    }
}

TEST_F(CloudSignInTest, SignInRequestsAreIgnoredWhileOneRunsOrTheServicesAreDown) {
    int calls = 0;
    const auto count = [&] { ++calls; };
    // A false return means that neither callback will run. The count of 1 further down proves it:
    // three requests were made up to there, and only the accepted one reported back.
    EXPECT_FALSE(cloud.Authenticate(count, count)) << "services not started";
    StartServices();
    EXPECT_TRUE(cloud.Authenticate(count, count));
    EXPECT_FALSE(cloud.Authenticate(count, count)) << "one already runs";
    EXPECT_EQ(account.requests, 1);
    account.Answer({true, "Ann", ""});
    db.AnswerSignIn(Session());
    EXPECT_EQ(calls, 1);

    // The session is hidden rather than dropped: the user disappears with the connection and comes
    // back without another sign-in.
    db.connected = false;
    EXPECT_FALSE(cloud.CurrentUser()) << "no network, no user";
    EXPECT_FALSE(cloud.Authenticate(count, count));
    db.connected = true;
    EXPECT_TRUE(cloud.CurrentUser()) << "the user is back with the network";

    // An account that cannot even ask ends the sign-in at once.
    cloud.Logout();
    account.canStart = false;
    // Authenticate still returns true here, because the failure was already reported through the
    // callback. The count goes from 1 to 1 + 10 = 11, so the failure callback ran once and the
    // success callback did not.
    EXPECT_TRUE(cloud.Authenticate(count, [&] { calls += 10; }));
    EXPECT_EQ(calls, 11);
    EXPECT_FALSE(cloud.signIn().isAuthenticating());
}

TEST_F(CloudSignInTest, TheTokenIsRenewedBeforeItExpiresAndAFailedRenewalIsRetried) {
    StartServices();
    SignIn();
    // The session lasts 3600 seconds, so this leaves the margin plus one second. The next step of
    // one second leaves exactly the margin, and that is when the renewal becomes due.
    clock.now += 3600 - CloudSignIn::RENEW_MARGIN_SECONDS - 1;
    cloud.Update();
    EXPECT_TRUE(db.Of("signin").empty());
    clock.now += 1;
    cloud.Update();
    cloud.Update();
    ASSERT_EQ(db.Of("signin").size(), 1u) << "one renewal at a time";
    {
        ScopedLogCapture logs;
        db.AnswerSignIn(std::nullopt, "server busy");
        EXPECT_EQ(logs.developer.lines.size(), 1u);
    }
    EXPECT_TRUE(cloud.CurrentUser()) << "the old token still holds";
    // No time has passed since the failure, so nothing may be sent yet. Without this wait each
    // Update would ask a busy server again.
    cloud.Update();
    EXPECT_TRUE(db.Of("signin").empty());
    clock.now += CloudSignIn::RENEW_RETRY_SECONDS;
    cloud.Update();
    // Session() counts its lifetime from the moved clock, so the renewed token is far from its
    // margin and the last Update sends nothing.
    CloudSession renewed = Session();
    renewed.token = "second-token";
    db.AnswerSignIn(renewed);
    EXPECT_EQ(db.token, "second-token");
    cloud.Update();
    EXPECT_TRUE(db.Of("signin").empty());
}

TEST_F(CloudSignInTest, ADeviceThatSignedInBeforeSignsInWithoutAskingUnlessThePlayerDeclined) {
    StartServices();
    cloud.Update();
    EXPECT_TRUE(db.Of("signin").empty()) << "never signed in on this device";
    SignIn();
    cloud.Logout();
    // The next run: the server is reached and the device signs in by itself.
    for (const bool declined : {true, false}) {
        // A second object over the same store and server stands for the next start of the game. It
        // has no session of its own and can know the earlier sign-in only from the store.
        CommunityCloudData nextRun{{db, init, store, account, clock, gameManager, featured}};
        if (declined) store.SetInt(DONT_LOGIN_KEY, 1); else store.DeleteKey(DONT_LOGIN_KEY);
        nextRun.Update();
        EXPECT_EQ(db.Of("signin").size(), declined ? 0u : 1u);
        // The single request is the one made by SignIn() above. The automatic sign-in goes
        // straight to the server with the stored credentials and leaves the account out.
        EXPECT_EQ(account.requests, 1) << "the player is not asked";
        if (!declined) {
            db.AnswerSignIn(Session());
            EXPECT_TRUE(nextRun.CurrentUser());
        }
    }
}

}  // namespace
}  // namespace vexlo
