// A community server whose answers the test gives: every call waits in `calls` until answered.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/community/cloud_init.hpp"
#include "core/community/game_services_account.hpp"
#include "core/platform/cloud_database.hpp"

namespace vexlo {

class FakeCloudDatabase final : public CloudDatabase {
  public:
    // One record serves every kind of request, and the fields a kind does not use stay empty.
    // Sign-ins fill `onSession` and the other kinds `onAnswer`, so each must be answered through
    // the matching helper.
    struct Call {
        std::string kind;  // health, signin, read, ordered, set, push
        std::string path;
        nlohmann::json value;  // the body of set and push
        CloudOrderedQuery query;
        std::string device, secret, name;
        OnAnswer onAnswer;
        OnSession onSession;
    };

    void Health(OnAnswer onAnswer) override { calls.push_back({"health", "", {}, {}, "", "", "", onAnswer, {}}); }
    void SignIn(const std::string& device, const std::string& secret, const std::string& name,
                OnSession onSession) override {
        calls.push_back({"signin", "", {}, {}, device, secret, name, {}, onSession});
    }
    void SetToken(const std::string& value) override { token = value; }
    void ReadOnce(const std::string& path, OnAnswer onAnswer) override {
        calls.push_back({"read", path, {}, {}, "", "", "", onAnswer, {}});
    }
    void ReadOrdered(const std::string& path, const CloudOrderedQuery& query,
                     OnAnswer onAnswer) override {
        calls.push_back({"ordered", path, {}, query, "", "", "", onAnswer, {}});
    }
    void Set(const std::string& path, const nlohmann::json& value, OnAnswer onAnswer) override {
        calls.push_back({"set", path, value, {}, "", "", "", onAnswer, {}});
    }
    void Push(const std::string& path, const nlohmann::json& value, OnAnswer onAnswer) override {
        calls.push_back({"push", path, value, {}, "", "", "", onAnswer, {}});
    }
    WatchId Watch(const std::string& path, OnWatchEvent onEvent) override {
        // Ids start at 1 and are not used twice, so a late StopWatch with an old id cannot end a
        // newer watch.
        watches[++lastWatch] = {path, onEvent};
        return lastWatch;
    }
    void StopWatch(WatchId id) override { watches.erase(id); }
    void WatchMessages(OnMessage onMessage) override { messages = onMessage; }
    bool Connected() const override { return connected; }
    // Nothing to do, because answers and events are delivered directly by the test's own calls.
    void Poll() override {}

    // The calls of one kind, oldest first.
    std::vector<Call*> Of(const std::string& kind) {
        std::vector<Call*> found;
        for (Call& call : calls) {
            if (call.kind == kind) found.push_back(&call);
        }
        return found;
    }
    // Answers and forgets the oldest call of `kind`.
    void Answer(const std::string& kind, CloudAnswer answer) {
        for (auto it = calls.begin(); it != calls.end(); ++it) {
            if (it->kind != kind) continue;
            // The call is copied and removed before its callback runs, because the callback may
            // send new requests. Those would grow `calls` and invalidate the iterator, and the
            // answered call must not be found again.
            const Call call = *it;
            calls.erase(it);
            call.onAnswer(answer);
            return;
        }
        // Reports the missing request without stopping the test, so a helper call also checks that
        // something was really sent.
        ADD_FAILURE() << "no " << kind << " call to answer";
    }
    // Sign-ins need their own helper because their callback takes a session and an error text. An
    // empty session stands for a refusal.
    void AnswerSignIn(const std::optional<CloudSession>& session, const std::string& error = "") {
        for (auto it = calls.begin(); it != calls.end(); ++it) {
            if (it->kind != "signin") continue;
            const Call call = *it;
            calls.erase(it);
            call.onSession(session, error);
            return;
        }
        ADD_FAILURE() << "no sign-in to answer";
    }
    static CloudAnswer Ok(nlohmann::json value = nullptr) { return {true, 200, std::move(value), ""}; }
    // A status of 0 is used by tests for a server that could not be reached, and other numbers for
    // its HTTP refusals.
    static CloudAnswer Failed(int status, std::string error = "refused") {
        return {false, status, nullptr, std::move(error)};
    }
    // Sends an event to the watch of `path`.
    void Event(const std::string& path, const CloudWatchEvent& event) {
        for (auto& [id, watch] : watches) {
            if (watch.first == path) {
                // The callback may stop its own watch, which erases this map entry. Running a copy
                // keeps the function alive, and returning right after it avoids stepping on from
                // an erased entry.
                const auto onEvent = watch.second;
                onEvent(event);
                return;
            }
        }
        ADD_FAILURE() << "no watch on " << path;
    }
    bool Watching(const std::string& path) const {
        for (const auto& [id, watch] : watches) {
            if (watch.first == path) return true;
        }
        return false;
    }

    std::vector<Call> calls;
    std::map<WatchId, std::pair<std::string, OnWatchEvent>> watches;
    WatchId lastWatch = 0;
    OnMessage messages;
    std::string token;
    bool connected = true;
};

// The game-services account: each request waits until the test answers it.
class FakeAccount final : public GameServicesAccount {
  public:
    bool AuthenticateLocalUser(std::function<void(const GameServicesAnswer&)> onAnswer) override {
        // Counted before the check below, so a request that cannot start is still seen as made. In
        // that case the callback is dropped without being called.
        ++requests;
        if (!canStart) return false;
        pending = std::move(onAnswer);
        return true;
    }
    void Answer(const GameServicesAnswer& answer) {
        // The callback is taken out and `pending` cleared before it runs, so a new request made
        // inside it is kept. Answering when nothing is pending calls an empty std::function, which
        // throws.
        auto onAnswer = std::move(pending);
        pending = nullptr;
        onAnswer(answer);
    }
    bool canStart = true;
    int requests = 0;
    std::function<void(const GameServicesAnswer&)> pending;
};

class RecordingMessages final : public PushMessageSink {
  public:
    void ShowMessage(const std::string& title, const std::string& body) override {
        shown.emplace_back(title, body);
    }
    std::vector<std::pair<std::string, std::string>> shown;
};

}  // namespace vexlo
