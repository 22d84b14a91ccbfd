/*
 * Keeps node trees for reuse through two handle lists per template, waiting and spawned, and a map
 * from each built instance back to its template. Build fills that map and Recycle reads it to find
 * the right lists, so only the root of a tree built here can be returned. Nodes may die outside
 * the pool, so a listed handle can be dead and is checked before use. Templates are keyed by
 * address: each must stay alive and in place while the pool knows it.
 */
#include "engine/pool/ObjectPool.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine::pool {
void ObjectPool::Prune(std::vector<NodeHandle>& list) {
  std::erase_if(list, [this](const NodeHandle& h) {
    if (h && !h->DestroyPending()) return false;
    if (!h) {
      // The node is gone, so its key is rebuilt from the handle's id, packed as in Key: index 3,
      // generation 2 gives 3 * 2^32 + 2.
      const HandleTable::Id id = h.Id();
      origin_.erase((static_cast<uint64_t>(id.index) << 32) | id.generation);
    }
    return true;
  });
}

Node* ObjectPool::Build(const NodeTemplate& nodeTemplate) {
  std::unique_ptr<Node> root = nodeTemplate.Instantiate();
  if (!root) {
    Log::Error("ObjectPool: template '", nodeTemplate.name, "' built nothing");
    return nullptr;
  }
  root->SetActive(false);
  Node& added = GetNode().AddChild(std::move(root));
  origin_[Key(added)] = &nodeTemplate;
  return &added;
}

void ObjectPool::CreatePool(const NodeTemplate& nodeTemplate, int count) {
  Lists& lists = pools_[&nodeTemplate];
  Prune(lists.waiting);
  // The count is a target, not an increment: with 3 waiting and a count of 5, two are built. A
  // failed build ends the loop, which could otherwise never finish.
  while (static_cast<int>(lists.waiting.size()) < count) {
    Node* n = Build(nodeTemplate);
    if (!n) return;
    lists.waiting.push_back(n->GetHandle());
  }
}

Node* ObjectPool::Spawn(const NodeTemplate& nodeTemplate, Node& parent) {
  Lists& lists = pools_[&nodeTemplate];
  // Only the newest waiting instance is taken, so only dead ones at the back need dropping; the
  // spawned list is pruned when it has doubled. Either way a spawn costs O(1) amortised, which a
  // pool of thousands of pieces redrawn every frame needs.
  while (!lists.waiting.empty() && (!lists.waiting.back() || lists.waiting.back()->DestroyPending())) {
    std::vector<NodeHandle> back{lists.waiting.back()};
    lists.waiting.pop_back();
    Prune(back);
  }
  // If a prune leaves 10 handles, the next comes at 36. The 16 spares short lists a prune on
  // almost every spawn.
  if (lists.spawned.size() >= 2 * lists.spawnedAfterPrune + 16) {
    Prune(lists.spawned);
    lists.spawnedAfterPrune = lists.spawned.size();
  }
  Node* instance = nullptr;
  if (!lists.waiting.empty()) {
    instance = lists.waiting.back().Get();
    lists.waiting.pop_back();
  } else {
    instance = Build(nodeTemplate);
    if (!instance) return nullptr;
  }
  // Reparented before activation, so whatever activation runs already finds the new parent.
  instance->SetParent(parent);
  instance->SetActive(true);
  lists.spawned.push_back(instance->GetHandle());
  return instance;
}

bool ObjectPool::Recycle(Node& instance) {
  auto it = origin_.find(Key(instance));
  if (it == origin_.end()) {
    Log::Error("ObjectPool::Recycle: node '", instance.Name(), "' was not made by this pool");
    return false;
  }
  Lists& lists = pools_[it->second];
  const NodeHandle h = instance.GetHandle();
  // From the back: instances are mostly returned newest first.
  auto spawned = std::find(lists.spawned.rbegin(), lists.spawned.rend(), h);
  if (spawned == lists.spawned.rend()) return true;  // waiting already
  // A reverse iterator's base is one element further on, hence the step: for b in [a, b, c],
  // base() points at c and next().base() at b.
  lists.spawned.erase(std::next(spawned).base());
  instance.SetActive(false);
  if (instance.Parent() != &GetNode()) instance.SetParent(GetNode());
  lists.waiting.push_back(h);
  return true;
}

void ObjectPool::RecycleAll(const NodeTemplate& nodeTemplate) {
  auto it = pools_.find(&nodeTemplate);
  if (it == pools_.end()) return;
  Prune(it->second.spawned);
  // Copied because Recycle erases from the live list while this loop runs.
  const std::vector<NodeHandle> spawned = it->second.spawned;
  // Newest first: each one is then the last of the spawned list and, usually, of its parent.
  for (auto h = spawned.rbegin(); h != spawned.rend(); ++h) {
    if (Node* n = h->Get()) Recycle(*n);
  }
}

size_t ObjectPool::WaitingCount(const NodeTemplate& nodeTemplate) const {
  auto it = pools_.find(&nodeTemplate);
  if (it == pools_.end()) return 0;
  return static_cast<size_t>(std::count_if(it->second.waiting.begin(), it->second.waiting.end(),
                                           [](const NodeHandle& h) { return h && !h->DestroyPending(); }));
}

size_t ObjectPool::SpawnedCount(const NodeTemplate& nodeTemplate) const {
  auto it = pools_.find(&nodeTemplate);
  if (it == pools_.end()) return 0;
  return static_cast<size_t>(std::count_if(it->second.spawned.begin(), it->second.spawned.end(),
                                           [](const NodeHandle& h) { return h && !h->DestroyPending(); }));
}

const NodeTemplate* ObjectPool::TemplateOf(const Node& instance) const {
  auto it = origin_.find(Key(instance));
  return it == origin_.end() ? nullptr : it->second;
}

}  // namespace engine::pool
