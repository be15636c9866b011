// The identity and lifetime of whatever a tween animates or a delayed call belongs to. An object
// that animates something holds one per animated part; when it is destroyed, every tween and
// delayed call made for it is dropped unrun, so a callback never reaches a dead object.
#pragma once

#include <memory>

namespace vexlo {

class TweenTarget final {
  public:
    TweenTarget() : token_(std::make_shared<char>()) {}
    TweenTarget(const TweenTarget&) = delete;
    TweenTarget& operator=(const TweenTarget&) = delete;
    // The identity moves with the object; a moved-from target counts as dead.
    TweenTarget(TweenTarget&&) noexcept = default;
    TweenTarget& operator=(TweenTarget&&) noexcept = default;
    ~TweenTarget() = default;

    const void* id() const { return token_.get(); }
    std::weak_ptr<const void> life() const { return token_; }

  private:
    std::shared_ptr<char> token_;
};

}  // namespace vexlo
