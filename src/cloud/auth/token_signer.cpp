/*
 * Issues and checks tokens of the form v1.PAYLOAD.MAC, where both later parts are unpadded
 * URL-style base64 and the payload is JSON with the user id and expiry. The MAC covers the version
 * prefix as well as the payload. Verify recomputes it before it parses the payload, so JSON that
 * was not signed with this key is never read.
 */
#include "cloud/auth/token_signer.hpp"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <nlohmann/json.hpp>

#include "core/util/base64.hpp"

namespace vexlo::cloud {

namespace {

constexpr std::string_view VERSION = "v1.";

std::string Base64Url(std::string_view bytes) {
    std::string text = Base64Encode(bytes);
    while (!text.empty() && text.back() == '=') text.pop_back();
    for (char& c : text) {
        if (c == '+')
            c = '-';
        else if (c == '/')
            c = '_';
    }
    return text;
}

// Refuses the standard characters and padding that Base64Url does not produce, then restores the
// padding: a text of 6 characters gets two equals signs before decoding.
std::optional<std::string> FromBase64Url(std::string_view text) {
    std::string standard(text);
    for (char& c : standard) {
        if (c == '-')
            c = '+';
        else if (c == '_')
            c = '/';
        else if (c == '+' || c == '/' || c == '=')
            return std::nullopt;
    }
    while (standard.size() % 4 != 0) standard += '=';
    return Base64Decode(standard);
}

}  // namespace

std::string TokenSigner::Mac(std::string_view signedPart) const {
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), key_.data(), static_cast<int>(key_.size()),
         reinterpret_cast<const unsigned char*>(signedPart.data()), signedPart.size(), mac,
         &length);
    return std::string(reinterpret_cast<const char*>(mac), length);
}

std::string TokenSigner::Sign(const TokenClaims& claims) const {
    const nlohmann::json payload = {{"u", claims.uid}, {"e", claims.expiresUnix}};
    const std::string signedPart = std::string(VERSION) + Base64Url(payload.dump());
    return signedPart + "." + Base64Url(Mac(signedPart));
}

std::optional<TokenClaims> TokenSigner::Verify(std::string_view token, std::int64_t nowUnix) const {
    if (token.size() > 512 || !token.starts_with(VERSION)) return std::nullopt;
    const std::size_t dot = token.rfind('.');
    // In v1.abc the last dot is the one at index 2, inside the prefix, so there is no MAC part and
    // the token is refused.
    if (dot < VERSION.size()) return std::nullopt;
    const std::string_view signedPart = token.substr(0, dot);
    const std::optional<std::string> mac = FromBase64Url(token.substr(dot + 1));
    const std::string expected = Mac(signedPart);
    // The sizes must agree first, because CRYPTO_memcmp reads expected.size() bytes from both.
    if (!mac || mac->size() != expected.size() ||
        CRYPTO_memcmp(mac->data(), expected.data(), expected.size()) != 0) {
        return std::nullopt;
    }
    const std::optional<std::string> payloadText = FromBase64Url(signedPart.substr(VERSION.size()));
    if (!payloadText) return std::nullopt;
    // With exceptions turned off, bad JSON gives a discarded value, which fails the is_object test
    // below.
    const nlohmann::json payload = nlohmann::json::parse(*payloadText, nullptr, false);
    if (!payload.is_object() || !payload.contains("u") || !payload["u"].is_string() ||
        !payload.contains("e") || !payload["e"].is_number_integer()) {
        return std::nullopt;
    }
    TokenClaims claims{payload["u"].get<std::string>(), payload["e"].get<std::int64_t>()};
    // A token is already expired in the second its expiry names.
    if (claims.expiresUnix <= nowUnix) return std::nullopt;
    return claims;
}

}  // namespace vexlo::cloud
