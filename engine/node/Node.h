#pragma once
// The node tree of the user interface.
//
// Ownership, once for the whole engine: a parent owns its children through std::unique_ptr; the
// child's parent pointer is a raw back-pointer. A node owns its components (std::unique_ptr) and
// its RectTransform (a member). A root node is owned by whoever made it (a Canvas owns its root;
// a pool or a caller may hold a detached tree). Everything that can outlive a node or component
// (tweens, routines, callbacks, pooled cells) holds a NodeHandle or ComponentHandle, which answers
// null once the target is gone.
//
// Active state: ActiveSelf is the node's own flag; ActiveInHierarchy also needs every ancestor
// active. Activation walks the subtree parent first: Awake (first time) and OnEnable on each
// enabled component; deactivation calls OnDisable the same way.
//
// Destroy() is deferred: the node is removed at the next safe point of the frame (after
// LateUpdate) or by FlushDestroyed(). Removal calls OnDisable over the whole subtree (parent
// first), then OnDestroy (children first), then frees it.
//
// Later siblings draw above earlier ones and are hit first by input.
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/node/Component.h"
#include "engine/node/RectTransform.h"

namespace engine {

class Node;
using NodeHandle = Handle<Node>;

// What a root node reports to (the canvas that shows it).
class NodeTreeHost {
 public:
  virtual ~NodeTreeHost() = default;
  // Something visible changed: draw the next frame.
  virtual void OnTreeChanged() = 0;
  // Something visible changed at node (itself, its components, its children): a host that can
  // redraw part of a frame redraws only what node may show in; by default the whole frame.
  virtual void OnNodeChanged(const Node& node) {
    (void)node;
    OnTreeChanged();
  }
  // Only the pixels inside node's rectangle changed (its colour, say): a host that can redraw
  // part of a frame redraws just that; by default the whole frame is drawn again.
  virtual void OnNodeRepainted(const Node& node) {
    (void)node;
    OnTreeChanged();
  }
};

class Node {
 public:
  explicit Node(std::string name = "Node");
  ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(const std::string& tag) const { return tag_ == tag; }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  RectTransform& Transform() { return transform_; }
  const RectTransform& Transform() const { return transform_; }
  NodeHandle GetHandle() const { return slot_.Make<Node>(); }

  // --- tree ---
  Node* Parent() const { return parent_; }
  size_t ChildCount() const { return children_.size(); }
  Node* Child(size_t index) const { return children_[index].get(); }
  // Adds a child at the end (drawn above its siblings) and returns it.
  Node& AddChild(std::unique_ptr<Node> child);
  Node& CreateChild(std::string name);
  // Moves this node under newParent (ownership moves with it), at the end of its children.
  // The node must have a parent already; a detached root is added with AddChild instead.
  void SetParent(Node& newParent);
  // Takes this node out of its parent and hands over ownership.
  std::unique_ptr<Node> Detach();
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  bool IsDescendantOf(const Node& ancestor) const;
  Node& Root();

  // --- components ---
  template <typename T, typename... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    Attach(std::move(owned));
    return ref;
  }
  template <typename T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  size_t ComponentCount() const { return components_.size(); }
  Component& ComponentAt(size_t index) const { return *components_[index]; }
  // Destroys one component now (OnDisable, OnDestroy). Not during that component's own callbacks.
  void RemoveComponent(Component& component);

  // Depth-first, this node first. Inactive nodes are included when asked.
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    T* found = nullptr;
    Visit(includeInactive, [&found](const Node& n) {
      if (!found) found = n.GetComponent<T>();
      return found == nullptr;
    });
    return found;
  }
  template <typename T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    Visit(includeInactive, [&out](const Node& n) {
      for (const auto& c : n.components_) {
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
      }
      return true;
    });
    return out;
  }
  template <typename T>
  T* GetComponentInParent() const {
    for (const Node* n = this; n; n = n->parent_) {
      if (auto* t = n->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  // The first node of the subtree (this one included) with the tag, inactive ones included.
  Node* FindWithTag(const std::string& tag);
  std::vector<Node*> FindAllWithTag(const std::string& tag);
  // A descendant by a path of names ("Content/Label").
  Node* Find(const std::string& path);

  // --- destruction ---
  // Removes this node at the next safe point. A root is destroyed by whoever owns it.
  void Destroy();
  bool DestroyPending() const { return destroyPending_; }
  // Removes every node whose Destroy() is pending (the canvas calls this after LateUpdate).
  static void FlushDestroyed();

  // --- the host (the canvas) ---
  void SetHost(NodeTreeHost* host) { host_ = host; }
  NodeTreeHost* Host() const;
  // The picture changed: the host draws the next frame.
  void MarkChanged() const;
  // Only what this node draws inside its own rectangle changed.
  void MarkRepainted() const;

  // Visits the subtree, this node first; the visitor returns false to stop early.
  template <typename Fn>
  bool Visit(bool includeInactive, Fn&& fn) const {
    if (!includeInactive && !activeInHierarchy_) return true;
    if (!fn(*this)) return false;
    for (const auto& child : children_) {
      if (!child->Visit(includeInactive, fn)) return false;
    }
    return true;
  }

 private:
  friend class Component;
  void Attach(std::unique_ptr<Component> component);
  void UpdateActiveInHierarchy();
  void Activate();
  void Deactivate();
  void EnableComponent(Component& c);
  void DisableComponent(Component& c);
  void SendDestroy();
  size_t IndexOfChild(const Node* child) const;

  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;  // a node with no parent is a root: its own flag decides
  bool destroyPending_ = false;
  bool tearingDown_ = false;
  bool destroySent_ = false;
  Node* parent_ = nullptr;
  NodeTreeHost* host_ = nullptr;  // set on roots only
  std::vector<std::unique_ptr<Node>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  RectTransform transform_{*this};
  HandleSlot slot_{this};
};

}  // namespace engine
