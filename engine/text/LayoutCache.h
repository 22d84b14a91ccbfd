#pragma once
// A small least-recently-used cache of layouts by (text, style, width): a Text element measures
// its text again at every layout pass, and chat cells measure and then draw the same text.
#include <list>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/text/TextLayout.h"

namespace engine::text {

struct LaidOutText;

class LayoutCache {
 public:
  explicit LayoutCache(size_t capacity = 256) : capacity_(capacity < 1 ? 1 : capacity) {}

  static std::string Key(const std::string& text, const TextStyle& style, float width);

  std::shared_ptr<const LaidOutText> Find(const std::string& key);
  void Store(const std::string& key, std::shared_ptr<const LaidOutText> layout);
  void Clear();
  size_t Size() const { return entries_.size(); }

 private:
  using Entry = std::pair<std::string, std::shared_ptr<const LaidOutText>>;
  size_t capacity_;
  std::list<Entry> entries_;  // most recently used first
  std::unordered_map<std::string, std::list<Entry>::iterator> index_;
};

}  // namespace engine::text
