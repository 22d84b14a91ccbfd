#pragma once
// The small symmetric cipher of the cloud save: AES-256-CBC with PKCS#7 padding and an
// all-zero IV, keyed by the SHA-256 of a password, with the cipher bytes in standard Base64.
// It builds the request key the save server checks; it is not meant to keep data secret.
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Harnwick::Library {

// Raised by Decrypt for bad Base64, a wrong key or bad padding.
class EncryptionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Encryption {
 public:
  using Key = std::array<uint8_t, 32>;

  // Base64 of the cipher bytes of the text's UTF-8 bytes, under the password's key.
  std::string Encrypt(std::string_view plainText, std::string_view password) const;
  // The inverse of Encrypt; raises EncryptionError. A wrong key is caught most of the time
  // (by the padding), not always: a clean decrypt does not prove the key.
  std::string Decrypt(std::string_view base64Text, std::string_view password) const;

  // SHA-256 of the password's UTF-8 bytes.
  static Key DoConvertPasswordToKey(std::string_view password);
  static std::string DoEncryptString(std::string_view text, const Key& key);
  static std::string DoDecryptString(std::string_view base64Text, const Key& key);
};

}  // namespace Harnwick::Library
