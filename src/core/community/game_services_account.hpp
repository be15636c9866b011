// The device's account with the game services: asks the player to sign in and answers with the
// name to sign in as, or a failure whose text says whether the player cancelled.
#pragma once

#include <functional>
#include <string>

namespace vexlo {

struct GameServicesAnswer {
    bool success = false;
    std::string name;   // success: the player's display name
    std::string error;  // failure: mentions "cancel" when the player declined
};

class GameServicesAccount {
  public:
    virtual ~GameServicesAccount() = default;
    // Starts the request; false when it cannot start. `onAnswer` runs once on the main thread.
    virtual bool AuthenticateLocalUser(std::function<void(const GameServicesAnswer&)> onAnswer) = 0;
};

}  // namespace vexlo
