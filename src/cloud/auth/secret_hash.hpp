// Device secrets are kept only as salted PBKDF2-HMAC-SHA256 hashes.
#pragma once

#include <string>
#include <string_view>

namespace vexlo::cloud {

// "pbkdf2-sha256$ITERATIONS$SALT_HEX$HASH_HEX" with a fresh random salt.
std::string HashSecret(std::string_view secret);
// Compares in constant time; false for a hash of any other form.
bool SecretMatches(std::string_view secret, std::string_view stored);

}  // namespace vexlo::cloud
