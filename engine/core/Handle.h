#pragma once
// Generation-checked handles: a way to refer to an object that may be destroyed first.
//
// An object that others may outlive holds a HandleSlot. The slot takes a place in one
// process-wide table and bumps that place's generation when the object goes away, so every
// Handle made from it then answers nullptr. Tweens, routines, callbacks and pooled cells hold
// Handles, never raw pointers, to anything they do not own.
//
// Single-threaded: handles are made, checked and released on the main thread.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

class HandleTable {
 public:
  struct Id {
    uint32_t index = 0;
    uint32_t generation = 0;  // 0 never names a live object
    bool operator==(const Id&) const = default;
  };

  static HandleTable& Instance();

  Id Acquire(void* object);
  void Release(Id id);
  void* Resolve(Id id) const;
  size_t LiveCount() const { return live_; }

 private:
  struct Slot {
    void* object = nullptr;
    uint32_t generation = 1;
  };
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
  size_t live_ = 0;
};

template <typename T>
class Handle {
 public:
  Handle() = default;
  explicit Handle(HandleTable::Id id) : id_(id) {}

  T* Get() const { return static_cast<T*>(HandleTable::Instance().Resolve(id_)); }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool IsAlive() const { return Get() != nullptr; }
  HandleTable::Id Id() const { return id_; }
  bool operator==(const Handle&) const = default;

  // A handle to a base class of the same object.
  template <typename U>
  Handle<U> As() const {
    static_assert(std::is_base_of_v<U, T> || std::is_base_of_v<T, U>);
    return Handle<U>(id_);
  }

 private:
  HandleTable::Id id_;
};

// Member of an object that hands out handles to itself. The object must have a stable address
// (it is neither moved nor copied); the slot dies with it.
class HandleSlot {
 public:
  explicit HandleSlot(void* object) : id_(HandleTable::Instance().Acquire(object)) {}
  ~HandleSlot() { HandleTable::Instance().Release(id_); }
  HandleSlot(const HandleSlot&) = delete;
  HandleSlot& operator=(const HandleSlot&) = delete;

  template <typename T>
  Handle<T> Make() const { return Handle<T>(id_); }
  HandleTable::Id Id() const { return id_; }

 private:
  HandleTable::Id id_;
};

}  // namespace engine
