#pragma once
// Behaviour attached to a Node. The node owns its components; a component's node pointer is a
// raw back-pointer that is valid for the component's whole life.
//
// Life cycle (each call at most as often as stated):
//   Awake      once, when the node is first active in the hierarchy (at once if it already is)
//   OnEnable   each time the component becomes enabled on a node active in the hierarchy
//   Start      once, in the canvas's update phase before the first Update
//   Update     every frame while enabled and active (the canvas's Update phase)
//   LateUpdate every frame after layout
//   OnDisable  each time it stops being enabled and active (also before it is destroyed)
//   OnDestroy  once, when its node is destroyed, if Awake ran
#include <cstdint>
#include <string>

#include "engine/core/Handle.h"

namespace engine {

class Node;
class RectTransform;

class Component {
 public:
  // What the canvas's draw walk does with a component, fixed when it is made by the kinds the
  // walk knows (engine/ui: a graphic draws, a canvas group fades its subtree, a mask clips it),
  // so the walk over thousands of nodes reads one byte instead of trying a cast per kind.
  enum class DrawRole : uint8_t { None, Graphic, CanvasGroup, RectMask };

  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  Node& GetNode() const { return *node_; }
  RectTransform& Transform() const;
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and on a node active in the hierarchy.
  bool IsActiveAndEnabled() const;
  bool Started() const { return started_; }

  HandleTable::Id HandleId() const { return slot_.Id(); }
  DrawRole GetDrawRole() const { return drawRole_; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 protected:
  explicit Component(DrawRole role) : drawRole_(role) {}
  // Tells the canvas the picture changed (draws the next frame).
  void MarkChanged() const;
  // Tells it only the pixels inside the node's rectangle changed.
  void MarkRepainted() const;

 private:
  friend class Node;
  friend class ComponentDriver;
  Node* node_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool live_ = false;  // OnEnable ran and OnDisable has not yet
  DrawRole drawRole_ = DrawRole::None;
  HandleSlot slot_{this};
};

// A generation-checked reference to a component of type T: answers null once it is destroyed.
template <typename T>
class ComponentHandle {
 public:
  ComponentHandle() = default;
  explicit ComponentHandle(const T* component)
      : id_(component ? static_cast<const Component*>(component)->HandleId() : HandleTable::Id{}) {}
  T* Get() const {
    auto* base = static_cast<Component*>(HandleTable::Instance().Resolve(id_));
    return base ? static_cast<T*>(base) : nullptr;
  }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const ComponentHandle&) const = default;

 private:
  HandleTable::Id id_;
};

// Runs Start/Update/LateUpdate of a component (the canvas's phases).
class ComponentDriver {
 public:
  static void RunStart(Component& c) {
    if (!c.started_) {
      c.started_ = true;
      c.Start();
    }
  }
};

}  // namespace engine
