#pragma once
// An object pool keyed by template. Instances wait, inactive, as children of the pool's node;
// Spawn moves one under a parent and activates it (building a new one when none waits);
// Recycle deactivates it and moves it back. Instances are owned by whatever node they are under
// (the pool's node while they wait); the pool keeps only handles, so an instance destroyed
// elsewhere simply drops out.
//
// A template's tree wakes (Awake) when it is built; waiting instances are inactive, and each
// spawn and recycle runs OnEnable and OnDisable. A spawned instance keeps the rectangle it had;
// callers place it.
#include <unordered_map>
#include <vector>

#include "engine/node/Component.h"
#include "engine/node/NodeTemplate.h"

namespace engine::pool {

class ObjectPool : public Component {
 public:
  // Builds instances until count wait for this template.
  void CreatePool(const NodeTemplate& nodeTemplate, int count);
  Node* Spawn(const NodeTemplate& nodeTemplate, Node& parent);
  // Returns an instance to its pool; false (with an error logged) for a node the pool did not make.
  bool Recycle(Node& instance);
  void RecycleAll(const NodeTemplate& nodeTemplate);

  size_t WaitingCount(const NodeTemplate& nodeTemplate) const;
  size_t SpawnedCount(const NodeTemplate& nodeTemplate) const;
  // The template an instance was made from, or null.
  const NodeTemplate* TemplateOf(const Node& instance) const;

 private:
  struct Lists {
    std::vector<NodeHandle> waiting;
    std::vector<NodeHandle> spawned;
    size_t spawnedAfterPrune = 0;  // the spawned list's size after its last prune
  };
  static uint64_t Key(const Node& n) {
    const HandleTable::Id id = n.GetHandle().Id();
    return (static_cast<uint64_t>(id.index) << 32) | id.generation;
  }
  Node* Build(const NodeTemplate& nodeTemplate);
  // Drops handles of instances destroyed elsewhere (and their origin entries).
  void Prune(std::vector<NodeHandle>& list);

  std::unordered_map<const NodeTemplate*, Lists> pools_;
  std::unordered_map<uint64_t, const NodeTemplate*> origin_;
};

}  // namespace engine::pool
