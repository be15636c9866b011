/*
 * Checks the pieces sign-in rests on: signed tokens with an expiry, salted hashes of secrets, and
 * random texts. Each test pairs the input that must pass with near misses that must not.
 */
#include <gtest/gtest.h>

#include "cloud/auth/random_text.hpp"
#include "cloud/auth/secret_hash.hpp"
#include "cloud/auth/token_signer.hpp"

namespace vexlo::cloud {
namespace {

TEST(TokenSignerTest, OnlyAnUnexpiredTokenOfThisKeyPasses) {
    const TokenSigner signer("key-one");
    // The second value is the expiry in Unix seconds. The token passes at 999 and fails at 1000,
    // so that second itself is already too late.
    const std::string token = signer.Sign({"uid123", 1000});
    auto claims = signer.Verify(token, 999);
    ASSERT_TRUE(claims);
    EXPECT_EQ(claims->uid, "uid123");
    EXPECT_EQ(claims->expiresUnix, 1000);

    EXPECT_FALSE(signer.Verify(token, 1000)) << "expired at its second";
    EXPECT_FALSE(TokenSigner("key-two").Verify(token, 0)) << "another server's key";
    std::string tampered = token;
    // Index 5 lies in the payload, behind the three characters of "v1.". The swap picks a letter
    // that differs from the one there, so the token really changes.
    tampered[5] = tampered[5] == 'A' ? 'B' : 'A';
    EXPECT_FALSE(signer.Verify(tampered, 0)) << "payload changed";
    // A token whose payload claims another uid, with the old signature.
    const std::string other = signer.Sign({"uid999", 1000});
    // Joins the payload of one token to the signature of another, split at the last dot. Both
    // halves are genuine, so only the check that they belong together can refuse it.
    const std::string spliced = other.substr(0, other.rfind('.')) + token.substr(token.rfind('.'));
    EXPECT_FALSE(signer.Verify(spliced, 0));
    for (const std::string& broken :
         std::vector<std::string>{"", "v1.", "v1..", "garbage", "v2.abc.def", token + "x"}) {
        EXPECT_FALSE(signer.Verify(broken, 0)) << broken;
    }
}

TEST(SecretHashTest, SaltedHashesMatchOnlyTheirSecret) {
    const std::string secret = "abcdefghijklmnopqrstuvwxyz012345";
    const std::string first = HashSecret(secret);
    const std::string second = HashSecret(secret);
    EXPECT_NE(first, second) << "each hash has its own salt";
    EXPECT_EQ(first.find(secret), std::string::npos);
    EXPECT_TRUE(SecretMatches(secret, first));
    EXPECT_TRUE(SecretMatches(secret, second));
    EXPECT_FALSE(SecretMatches(secret + "x", first));
    EXPECT_FALSE(SecretMatches(secret, ""));
    EXPECT_FALSE(SecretMatches(secret, "pbkdf2-sha256$0$00$00"));
    // A stored text equal to the secret must not match either: only a hash counts.
    EXPECT_FALSE(SecretMatches(secret, secret));
}

TEST(RandomTextTest, TextsUseTheirAlphabetOnly) {
    const std::string uid = RandomText(28, ALPHANUMERIC);
    EXPECT_EQ(uid.size(), 28u);
    EXPECT_EQ(uid.find_first_not_of(ALPHANUMERIC), std::string::npos);
    // Two texts of 28 random characters are equal only by a chance too small to matter.
    EXPECT_NE(uid, RandomText(28, ALPHANUMERIC));
}

}  // namespace
}  // namespace vexlo::cloud
