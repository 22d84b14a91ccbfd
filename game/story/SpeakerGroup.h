#pragma once
// Whether the item at dataIndex of a saved chat list begins a run of one speaker's messages (its
// bubble gets the tail; a name cell before it carries the name and the avatar). The live chat and
// the play history draw their lists by the same rule.
#include <vector>

#include "game/progress/SavedChatData.h"

namespace vantor::ui {

bool StartsSpeakerGroup(const std::vector<vantor::data::SavedChatData>& list, int dataIndex);

}  // namespace vantor::ui
