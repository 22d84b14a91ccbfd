#pragma once
// What the server keeps of a slot's account: never the password, a key derived from it
// (PBKDF2-HMAC-SHA256, salted with the game and the address), so that the same account always
// gives the same key and the database can compare keys in the statement that writes.
#include <string>

namespace saveserver {

inline constexpr int kAccountKeyIterations = 20'000;

// "" when there is no account (both fields empty); otherwise 64 hexadecimal digits.
std::string AccountKey(const std::string& gameServiceId, const std::string& email, const std::string& password);

}  // namespace saveserver
