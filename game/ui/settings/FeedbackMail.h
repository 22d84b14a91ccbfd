#pragma once
// The feedback mail the support button opens: a mailto link to the support address with a
// prepared subject and a body naming the app, its version and the device, every part escaped so
// that no text can add or change a field of the link.
#include <string>
#include <string_view>

#include "engine/platform/DeviceFacts.h"

namespace vantor::ui::settings {

// Percent-encodes every byte but the unreserved characters (letters, digits, "-._~").
std::string EscapeURL(std::string_view text);

// "mailto:ADDRESS?subject=…&body=…"; empty when the address is empty (no support address is set
// for this deployment).
std::string BuildFeedbackMailto(const std::string& address, const std::string& productName, const std::string& version,
                                const engine::DeviceFacts& device);

}  // namespace vantor::ui::settings
