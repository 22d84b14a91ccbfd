/*
 * Keeps the current host in one global, each host remembering the one that was current before it.
 */
#include "game/story/ChatHost.h"

namespace vantor::ui {

namespace {
ChatHost* g_current = nullptr;
}

ChatHost::ChatHost() : previous_(g_current) { g_current = this; }

ChatHost::~ChatHost() {
  if (g_current == this) g_current = previous_;
}

ChatHost* ChatHost::Get() { return g_current; }

}  // namespace vantor::ui
