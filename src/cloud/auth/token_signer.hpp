// Bearer tokens: the user id and an expiry, signed with HMAC-SHA256 under the server's key.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vexlo::cloud {

struct TokenClaims {
    std::string uid;
    std::int64_t expiresUnix = 0;
};

class TokenSigner final {
  public:
    explicit TokenSigner(std::string key) : key_(std::move(key)) {}

    std::string Sign(const TokenClaims& claims) const;
    // The claims of a well-signed token that has not expired at `nowUnix`.
    std::optional<TokenClaims> Verify(std::string_view token, std::int64_t nowUnix) const;

  private:
    std::string Mac(std::string_view signedPart) const;
    std::string key_;
};

}  // namespace vexlo::cloud
