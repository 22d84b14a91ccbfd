/*
 * Turns text into Base64 cipher text under a password, and back again. Both directions hash the
 * password into a 32-byte key first and hand it to the keyed form of the operation. Encrypting
 * pads, ciphers and then encodes; decrypting checks the Base64 shape, decodes, checks the block
 * count, deciphers and strips the padding. A step that fails raises EncryptionError, so a caller
 * gets either a whole result or an exception. No state outlives a call: each one makes its own
 * cipher context.
 */
#include "game/cloudsave/Encryption.h"

#include <openssl/evp.h>

#include <memory>
#include <vector>

namespace Harnwick::Library {
namespace {

// AES works on 16-byte blocks whatever the key length. The same number sizes the IV and the spare
// room in the output buffers.
constexpr int kBlockSize = 16;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

// The returned owner frees the context on every way out, including the throws that follow in the
// callers.
CipherContext NewContext() {
  CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  if (!context) throw EncryptionError("cannot create a cipher context");
  return context;
}

std::string EncodeBase64(const std::vector<uint8_t>& bytes) {
  // Four characters for each started group of 3 bytes, plus one for the zero that EVP_EncodeBlock
  // writes after the text: 16 bytes need 4 * 6 + 1 = 25, and the resize below keeps 24.
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  const int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(),
                                      static_cast<int>(bytes.size()));
  out.resize(static_cast<size_t>(written));
  return out;
}

bool IsBase64Character(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

std::vector<uint8_t> DecodeBase64(std::string_view text) {
  // EVP_DecodeBlock skips white space at the ends and ignores nothing else, but it neither
  // insists on whole quads nor reports the padding: check the shape here.
  if (text.empty() || text.size() % 4 != 0) throw EncryptionError("the text is not Base64: its length is not a multiple of 4");
  size_t padding = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '=') {
      // Only the last two positions may hold '='. In 8 characters, index 5 fails (5 + 2 < 8) and
      // index 6 passes.
      if (i + 2 < text.size()) throw EncryptionError("the text is not Base64: '=' before the end");
      ++padding;
    } else if (!IsBase64Character(c) || padding > 0) {
      // Also reached by an ordinary character after a '=', as in "AA=A".
      throw EncryptionError("the text is not Base64: unexpected character");
    }
  }
  // Every quad decodes to 3 bytes at first: "QQ==" gives 3, and taking off its 2 padding
  // characters leaves 1.
  std::vector<uint8_t> out(text.size() / 4 * 3);
  const int written = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                      static_cast<int>(text.size()));
  if (written < 0) throw EncryptionError("the text is not Base64");
  // EVP_DecodeBlock counts the '=' padding as zero bytes.
  out.resize(static_cast<size_t>(written) - padding);
  return out;
}

}  // namespace

Encryption::Key Encryption::DoConvertPasswordToKey(std::string_view password) {
  Key key{};
  unsigned int length = 0;
  if (EVP_Digest(password.data(), password.size(), key.data(), &length, EVP_sha256(), nullptr) != 1 ||
      length != key.size()) {
    throw EncryptionError("SHA-256 of the password failed");
  }
  return key;
}

std::string Encryption::DoEncryptString(std::string_view text, const Key& key) {
  const unsigned char iv[kBlockSize] = {};
  CipherContext context = NewContext();
  if (EVP_EncryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv) != 1) {
    throw EncryptionError("cannot start AES-256-CBC");
  }
  // PKCS#7 adds 1 to 16 bytes, a full block when the text already fits: 36 bytes become 48, and so
  // do 32.
  std::vector<uint8_t> out(text.size() + kBlockSize);
  int written = 0;
  int tail = 0;
  if (EVP_EncryptUpdate(context.get(), out.data(), &written, reinterpret_cast<const unsigned char*>(text.data()),
                        static_cast<int>(text.size())) != 1 ||
      EVP_EncryptFinal_ex(context.get(), out.data() + written, &tail) != 1) {
    throw EncryptionError("AES-256-CBC encryption failed");
  }
  out.resize(static_cast<size_t>(written + tail));
  return EncodeBase64(out);
}

std::string Encryption::DoDecryptString(std::string_view base64Text, const Key& key) {
  const std::vector<uint8_t> cipher = DecodeBase64(base64Text);
  // Encrypt never produces an empty cipher, since even an empty text is padded to one block.
  if (cipher.empty() || cipher.size() % kBlockSize != 0) {
    throw EncryptionError("the cipher text is not a whole number of AES blocks");
  }
  const unsigned char iv[kBlockSize] = {};
  CipherContext context = NewContext();
  if (EVP_DecryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv) != 1) {
    throw EncryptionError("cannot start AES-256-CBC");
  }
  std::string out(cipher.size() + kBlockSize, '\0');
  int written = 0;
  int tail = 0;
  if (EVP_DecryptUpdate(context.get(), reinterpret_cast<unsigned char*>(out.data()), &written, cipher.data(),
                        static_cast<int>(cipher.size())) != 1) {
    throw EncryptionError("AES-256-CBC decryption failed");
  }
  // The final call checks and removes the padding, so the true length is known only after it
  // succeeds.
  if (EVP_DecryptFinal_ex(context.get(), reinterpret_cast<unsigned char*>(out.data()) + written, &tail) != 1) {
    throw EncryptionError("AES-256-CBC decryption failed: wrong key or bad padding");
  }
  out.resize(static_cast<size_t>(written + tail));
  return out;
}

std::string Encryption::Encrypt(std::string_view plainText, std::string_view password) const {
  return DoEncryptString(plainText, DoConvertPasswordToKey(password));
}

std::string Encryption::Decrypt(std::string_view base64Text, std::string_view password) const {
  return DoDecryptString(base64Text, DoConvertPasswordToKey(password));
}

}  // namespace Harnwick::Library
