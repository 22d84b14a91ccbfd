/*
 * Keeps the process-wide table behind handles. Acquire takes a freed slot before growing the
 * table, Release makes the slot's old ids stale, and Resolve compares generations to tell them
 * apart.
 */
#include "engine/core/Handle.h"

#include "engine/core/Assert.h"

namespace engine {

HandleTable& HandleTable::Instance() {
  static HandleTable table;
  return table;
}

HandleTable::Id HandleTable::Acquire(void* object) {
  VELM_ASSERT(object != nullptr, "a handle needs an object");
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.push_back({});
  }
  slots_[index].object = object;
  ++live_;
  // A slot used for the first time gives generation 1; after one release the same index is given
  // out with 2.
  return {index, slots_[index].generation};
}

void HandleTable::Release(Id id) {
  if (id.generation == 0 || id.index >= slots_.size()) return;
  Slot& slot = slots_[id.index];
  // A second release of the same id stops here, so an index enters the free list once.
  if (slot.generation != id.generation) return;
  slot.object = nullptr;
  // Generation 0 is reserved for "no object"; skip it when the counter wraps.
  if (++slot.generation == 0) slot.generation = 1;
  free_.push_back(id.index);
  --live_;
}

void* HandleTable::Resolve(Id id) const {
  if (id.generation == 0 || id.index >= slots_.size()) return nullptr;
  const Slot& slot = slots_[id.index];
  return slot.generation == id.generation ? slot.object : nullptr;
}

}  // namespace engine
