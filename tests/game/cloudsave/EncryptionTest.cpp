// The cloud save cipher: sizes of the Base64 text, the round trip, a known value, the errors.
#include <gtest/gtest.h>

#include "game/cloudsave/Encryption.h"

namespace {

using Harnwick::Library::Encryption;
using Harnwick::Library::EncryptionError;

TEST(EncryptionTest, CipherTextGrowsByWholeBlocksAndDecryptsBack) {
  struct Case {
    std::string text;
    size_t base64Length;
  };
  const std::vector<Case> cases = {
      {"", 24},                    // padding alone fills one block
      {std::string(15, 'a'), 24},  // 15 bytes -> one block of 16
      {std::string(16, 'b'), 44},  // 16 bytes -> two blocks of 32
      {"3c3cce2f-140d-418f-ad39-8f945c3a684e", 64},
      {"데이터 ภาษาไทย", 44},       // UTF-8 bytes, not characters, are encrypted (31 bytes)
  };
  Encryption encryption;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string cipher = encryption.Encrypt(c.text, "123456");
    EXPECT_EQ(cipher.size(), c.base64Length);
    EXPECT_EQ(encryption.Decrypt(cipher, "123456"), c.text);
  }
}

TEST(EncryptionTest, MatchesOpenSslCommandLine) {
  // Made-up key material (the shipped one stays out of the tests):
  // printf %s made-up-key | openssl enc -aes-256-cbc -K $(printf %s 123456 | sha256sum) -iv 0 | base64
  Encryption encryption;
  EXPECT_EQ(encryption.Encrypt("made-up-key", "123456"), "BqmnNY52gSXD9cgOnwmyJA==");
  EXPECT_EQ(encryption.Decrypt("BqmnNY52gSXD9cgOnwmyJA==", "123456"), "made-up-key");
}

TEST(EncryptionTest, BadInputRaises) {
  Encryption encryption;
  const std::string good = encryption.Encrypt("some text", "123456");
  for (const std::string& bad : {std::string(""), std::string("abc"), std::string("ab=c"), std::string("****"),
                                 std::string("AAAA"), good.substr(0, 20) + "====", good + "AAAA"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW((void)encryption.Decrypt(bad, "123456"), EncryptionError);
  }
  // A wrong password is caught by the padding check in this case (most, not all, wrong keys are).
  EXPECT_THROW((void)encryption.Decrypt(good, "654321"), EncryptionError);
}

}  // namespace
