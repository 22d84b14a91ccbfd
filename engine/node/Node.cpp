/*
 * Keeps the node tree consistent while nodes are moved, switched on and off, and destroyed, and
 * turns those changes into component callbacks. Tree edits change the links first, then let
 * UpdateActiveInHierarchy compare the cached active state with what it should be and run Activate
 * or Deactivate on a difference. Callbacks may re-enter the tree, so flags are set before calls
 * and checked again after them. Destroy only queues a handle in a list shared by all trees;
 * FlushDestroyed later detaches and frees the nodes. Visible changes climb to the root, whose host
 * is told which node changed.
 */
#include "engine/node/Node.h"

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
// Nodes waiting for the next safe point of the frame (single-threaded, like the whole tree).
std::vector<NodeHandle>& PendingDestroys() {
  static std::vector<NodeHandle> pending;
  return pending;
}
}  // namespace

// ---- Component ----

RectTransform& Component::Transform() const { return node_->Transform(); }

// The node pointer is null until Attach sets it, so a component's constructor gets false here.
bool Component::IsActiveAndEnabled() const { return enabled_ && node_ && node_->ActiveInHierarchy(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // On an inactive node only the flag is stored; Activate reads it later.
  if (!node_ || !node_->ActiveInHierarchy()) return;
  if (enabled) {
    node_->EnableComponent(*this);
  } else {
    node_->DisableComponent(*this);
  }
  node_->MarkChanged();
}

void Component::MarkChanged() const {
  if (node_) node_->MarkChanged();
}

void Component::MarkRepainted() const {
  if (node_) node_->MarkRepainted();
}

// ---- Node ----

Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() {
  // OnDisable over the whole subtree first, then OnDestroy children first.
  tearingDown_ = true;
  // A node freed by FlushDestroyed was already deactivated by Detach, so this acts only when an
  // owner drops a tree that is still active.
  if (activeInHierarchy_) Deactivate();
  // SendDestroy marks the whole subtree, so the destructors of the children cleared below do not
  // send OnDestroy again.
  if (!destroySent_) SendDestroy();
  children_.clear();
  components_.clear();
}

// For a root A with child B and grandchild C the order is C, B, A. Setting tearingDown_ on each
// node keeps a SetActive(true) from a callback from waking it again.
void Node::SendDestroy() {
  tearingDown_ = true;
  destroySent_ = true;
  for (auto& child : children_) child->SendDestroy();
  for (size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (c.awoken_) c.OnDestroy();
  }
}

void Node::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  UpdateActiveInHierarchy();
  MarkChanged();
}

// A root depends on its own flag alone. Returning when nothing differs keeps moves between two
// active parents free of callbacks.
void Node::UpdateActiveInHierarchy() {
  const bool should = activeSelf_ && !tearingDown_ && (parent_ == nullptr || parent_->activeInHierarchy_);
  if (should == activeInHierarchy_) return;
  if (should) {
    Activate();
  } else {
    Deactivate();
  }
}

// The flag is set first, so components see themselves as active in Awake and OnEnable. The loops
// use indices because a callback may add components or children and so reallocate the vectors.
void Node::Activate() {
  activeInHierarchy_ = true;
  for (size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (!c.awoken_) {
      c.awoken_ = true;
      c.Awake();
    }
    // Awake may have disabled the component or deactivated the node, so both are read again.
    if (c.enabled_ && activeInHierarchy_) EnableComponent(c);
  }
  for (size_t i = 0; i < children_.size(); ++i) {
    Node& child = *children_[i];
    // A child added by a callback may be active already, and a callback may have switched this
    // node off; both cases are skipped.
    if (child.activeSelf_ && !child.activeInHierarchy_ && activeInHierarchy_) child.Activate();
  }
}

// Children keep their own activeSelf_, so a later Activate brings back just those that were on.
void Node::Deactivate() {
  activeInHierarchy_ = false;
  for (size_t i = 0; i < components_.size(); ++i) {
    Component& c = *components_[i];
    if (c.live_) DisableComponent(c);
  }
  for (size_t i = 0; i < children_.size(); ++i) {
    Node& child = *children_[i];
    if (child.activeInHierarchy_) child.Deactivate();
  }
}

// live_ pairs each OnEnable with one OnDisable. It is set before the call, so a component that
// disables itself inside OnEnable still gets its OnDisable.
void Node::EnableComponent(Component& c) {
  if (c.live_) return;
  c.live_ = true;
  c.OnEnable();
}

void Node::DisableComponent(Component& c) {
  if (!c.live_) return;
  c.live_ = false;
  c.OnDisable();
}

// On an active node Awake and OnEnable run before AddComponent returns; on an inactive one they
// wait for Activate.
void Node::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c.node_ = this;
  components_.push_back(std::move(component));
  if (activeInHierarchy_) {
    c.awoken_ = true;
    c.Awake();
    if (c.enabled_ && activeInHierarchy_ && c.node_ == this) EnableComponent(c);
  }
  MarkChanged();
}

void Node::RemoveComponent(Component& component) {
  auto it = std::find_if(components_.begin(), components_.end(),
                         [&](const auto& c) { return c.get() == &component; });
  VELM_ASSERT(it != components_.end(), "RemoveComponent: the component is not on this node");
  // Out of the list before its last callbacks, so GetComponent no longer finds it, while this
  // pointer keeps it alive until the function ends.
  std::unique_ptr<Component> owned = std::move(*it);
  components_.erase(it);
  DisableComponent(*owned);
  if (owned->awoken_) owned->OnDestroy();
  MarkChanged();
}

Node& Node::AddChild(std::unique_ptr<Node> child) {
  VELM_ASSERT(child && child->parent_ == nullptr, "AddChild needs a detached node");
  VELM_ASSERT(!IsDescendantOf(*child) && child.get() != this, "AddChild would make a cycle");
  Node& ref = *child;
  ref.parent_ = this;
  // Host() reads the root's pointer only; a former root must not keep its old host for when it is
  // detached again.
  ref.host_ = nullptr;
  children_.push_back(std::move(child));
  ref.transform_.MarkDirty();
  // A detached node counts as an active root, so its components may have woken already. Under an
  // active parent nothing runs here; under an inactive one they get OnDisable.
  ref.UpdateActiveInHierarchy();
  MarkChanged();
  return ref;
}

Node& Node::CreateChild(std::string name) { return AddChild(std::make_unique<Node>(std::move(name))); }

size_t Node::IndexOfChild(const Node* child) const {
  // From the back: the children moved most (pooled instances, the last one added) are the
  // newest, so taking them out again is O(1) rather than a walk over a long list.
  for (size_t i = children_.size(); i-- > 0;) {
    if (children_[i].get() == child) return i;
  }
  VELM_ASSERT(false, "a node is missing from its parent's children");
  return 0;
}

std::unique_ptr<Node> Node::Detach() {
  VELM_ASSERT(parent_ != nullptr, "Detach on a root node");
  Node* parent = parent_;
  parent->MarkChanged();
  const size_t index = parent->IndexOfChild(this);
  std::unique_ptr<Node> owned = std::move(parent->children_[index]);
  parent->children_.erase(parent->children_.begin() + static_cast<std::ptrdiff_t>(index));
  parent_ = nullptr;
  transform_.MarkDirty();
  // Now a root, the node follows its own flag: one that was off only because of an ancestor
  // becomes active here, unless it is being torn down.
  UpdateActiveInHierarchy();
  return owned;
}

void Node::SetParent(Node& newParent) {
  if (parent_ == &newParent) {
    SetAsLastSibling();
    return;
  }
  VELM_ASSERT(&newParent != this && !newParent.IsDescendantOf(*this), "SetParent would make a cycle");
  VELM_ASSERT(parent_ != nullptr, "SetParent on a root node: use AddChild");
  // Move without passing through a detached state, so an active subtree that stays active is
  // not disabled and enabled again.
  Node* old = parent_;
  // The old parent is reported here and the node in its new place at the end, so the host hears of
  // both spots.
  old->MarkChanged();
  const size_t index = old->IndexOfChild(this);
  std::unique_ptr<Node> owned = std::move(old->children_[index]);
  old->children_.erase(old->children_.begin() + static_cast<std::ptrdiff_t>(index));
  parent_ = &newParent;
  newParent.children_.push_back(std::move(owned));
  transform_.MarkDirty();
  UpdateActiveInHierarchy();
  MarkChanged();
}

int Node::SiblingIndex() const { return parent_ ? static_cast<int>(parent_->IndexOfChild(this)) : 0; }

void Node::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  const size_t from = parent_->IndexOfChild(this);
  // The index is the final position, clamped to the list. Moving A to 2 in A B C D leaves B C D
  // after the erase and gives B C A D; -1 means 0 and 99 means 3.
  const size_t to = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(siblings.size()) - 1));
  if (from == to) return;
  std::unique_ptr<Node> owned = std::move(siblings[from]);
  siblings.erase(siblings.begin() + static_cast<std::ptrdiff_t>(from));
  siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(to), std::move(owned));
  MarkChanged();
}

void Node::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()) - 1);
}

// A node is not its own descendant, so the cycle checks above test for the node itself separately.
bool Node::IsDescendantOf(const Node& ancestor) const {
  for (const Node* n = parent_; n; n = n->parent_) {
    if (n == &ancestor) return true;
  }
  return false;
}

Node& Node::Root() {
  Node* n = this;
  while (n->parent_) n = n->parent_;
  return *n;
}

Node* Node::FindWithTag(const std::string& tag) {
  Node* found = nullptr;
  Visit(true, [&](const Node& n) {
    if (n.tag_ == tag) found = const_cast<Node*>(&n);
    return found == nullptr;
  });
  return found;
}

std::vector<Node*> Node::FindAllWithTag(const std::string& tag) {
  std::vector<Node*> out;
  Visit(true, [&](const Node& n) {
    if (n.tag_ == tag) out.push_back(const_cast<Node*>(&n));
    return true;
  });
  return out;
}

// Each part picks the first child of that name, without going back to try a later namesake. For
// "Content/Label" the slash is at 7, so the second part starts at 8 and ends the loop. A missing
// part gives null.
Node* Node::Find(const std::string& path) {
  Node* current = this;
  size_t start = 0;
  while (current && start <= path.size()) {
    const size_t slash = path.find('/', start);
    const std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    Node* next = nullptr;
    for (auto& child : current->children_) {
      if (child->name_ == part) {
        next = child.get();
        break;
      }
    }
    current = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return current;
}

void Node::Destroy() {
  if (destroyPending_) return;
  if (!parent_) {
    Log::Error("Node::Destroy on root node '", name_, "': a root is destroyed by its owner");
    return;
  }
  destroyPending_ = true;
  // A handle, not a pointer, because the node may be freed with an ancestor before the flush.
  PendingDestroys().push_back(GetHandle());
}

void Node::FlushDestroyed() {
  auto& pending = PendingDestroys();
  // OnDestroy may destroy more nodes: keep going until the list stays empty.
  while (!pending.empty()) {
    std::vector<NodeHandle> batch;
    // Callbacks below may queue more nodes; swapping keeps them from growing the list being
    // walked.
    batch.swap(pending);
    for (const NodeHandle& h : batch) {
      Node* n = h.Get();
      if (!n || !n->parent_) continue;  // already gone with an ancestor
      n->tearingDown_ = true;            // detaching must not make it an active root
      // Detaching runs OnDisable over the subtree if it was active; the reset then runs OnDestroy
      // and frees it.
      std::unique_ptr<Node> owned = n->Detach();
      owned.reset();
    }
  }
}

// Walks to the root on each call; a tree without a host gives null, and its change reports are
// dropped.
NodeTreeHost* Node::Host() const {
  const Node* n = this;
  while (n->parent_) n = n->parent_;
  return n->host_;
}

void Node::MarkRepainted() const {
  if (NodeTreeHost* host = Host()) host->OnNodeRepainted(*this);
}

void Node::MarkChanged() const {
  if (NodeTreeHost* host = Host()) host->OnNodeChanged(*this);
}

}  // namespace engine
