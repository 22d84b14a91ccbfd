/*
 * Derives the key from the password with a salt made of the game and the address, then spells its
 * 32 bytes as 64 digits.
 */
#include "AccountKey.h"

#include <openssl/evp.h>

#include <array>

namespace saveserver {

std::string AccountKey(const std::string& gameServiceId, const std::string& email, const std::string& password) {
  if (email.empty() && password.empty()) return {};
  // The newline between the parts keeps game "ab" with address "c" apart from "a" with "bc".
  const std::string salt = "velm account\n" + gameServiceId + "\n" + email;
  std::array<unsigned char, 32> key{};
  PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()),
                    reinterpret_cast<const unsigned char*>(salt.data()), static_cast<int>(salt.size()),
                    kAccountKeyIterations, EVP_sha256(), static_cast<int>(key.size()), key.data());
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(key.size() * 2);
  for (unsigned char byte : key) {
    // High half first: byte 0xA7 becomes "a7".
    hex += kDigits[byte >> 4];
    hex += kDigits[byte & 15];
  }
  return hex;
}

}  // namespace saveserver
