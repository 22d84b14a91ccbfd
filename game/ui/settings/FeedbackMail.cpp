/*
 * Puts the feedback mail's subject and body together as plain text and then percent-encodes them
 * byte by byte, so the "?", "&" and "=" that divide the link are added unescaped around them.
 */
#include "game/ui/settings/FeedbackMail.h"

namespace vantor::ui::settings {

namespace {

bool Unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

std::string Escape(std::string_view text, bool keepAt) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // Each byte becomes at most three characters, so the string never has to grow in the loop.
  out.reserve(text.size() * 3);
  for (const char ch : text) {
    // As an unsigned byte, c >> 4 stays within 0 to 15; a negative char would index outside kHex.
    // A space, 0x20, gives "%20".
    const auto c = static_cast<unsigned char>(ch);
    if (Unreserved(c) || (keepAt && c == '@')) {
      out.push_back(ch);
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 0x0F]);
    }
  }
  return out;
}

}  // namespace

std::string EscapeURL(std::string_view text) { return Escape(text, false); }

std::string BuildFeedbackMailto(const std::string& address, const std::string& productName, const std::string& version,
                                const engine::DeviceFacts& device) {
  if (address.empty()) return {};
  const std::string subject = "Requirements for improvement (" + productName + ") ";
  std::string os = device.osName;
  // With an empty version, no space trails the system's name.
  if (!device.osVersion.empty()) os += " " + device.osVersion;
  const std::string body = "Please write here \n\n\n\n________\nApp : " + productName + "(" + version +
                           ")\n\nDevice Model : " + device.model + "\n\nDevice OS : " + os + "\n\n________";
  // The address keeps its "@"; anything else that could end it ("?", "&", "#") is escaped.
  return "mailto:" + Escape(address, true) + "?subject=" + EscapeURL(subject) + "&body=" + EscapeURL(body);
}

}  // namespace vantor::ui::settings
