#pragma once
// One table of the registry: records by number, in insertion order (file order).
//
// Records live in a deque, so a pointer handed out by Find stays valid while records are added;
// Clear() ends every pointer into the table.
#include <cstddef>
#include <deque>
#include <unordered_map>
#include <utility>

template <class T>
class RecordDictionary {
 public:
  bool Contains(int num) const { return index_.contains(num); }

  const T* Find(int num) const {
    auto it = index_.find(num);
    return it == index_.end() ? nullptr : &records_[it->second];
  }

  // Adds the record unless its number is present; true when it was added.
  bool Add(T record) {
    const int num = record.NUM();
    if (index_.contains(num)) return false;
    index_.emplace(num, records_.size());
    records_.push_back(std::move(record));
    return true;
  }

  void Clear() {
    records_.clear();
    index_.clear();
  }

  size_t Size() const { return records_.size(); }
  bool Empty() const { return records_.empty(); }
  auto begin() const { return records_.begin(); }
  auto end() const { return records_.end(); }

 private:
  std::deque<T> records_;
  std::unordered_map<int, size_t> index_;
};
