/*
 * Keeps laid-out texts under a byte key and drops the least recently used beyond capacity_.
 * entries_ holds the layouts and index_ points into that list, so both have to change together.
 */
#include "engine/text/LayoutCache.h"

#include <cstring>

namespace engine::text {

std::string LayoutCache::Key(const std::string& text, const TextStyle& style, float width) {
  std::string key;
  key.reserve(text.size() + style.fontName.size() + 32);
  auto put = [&key](const auto& value) { key.append(reinterpret_cast<const char*>(&value), sizeof value); };
  if (width <= 0) width = 0;  // every unwrapped width is the same layout
  put(width);
  put(style.fontSize);
  put(style.lineSpacing);
  put(style.color.r);
  put(style.color.g);
  put(style.color.b);
  put(style.color.a);
  put(style.richText);
  put(style.bold);
  key.append(style.fontName);
  // The zero bytes keep neighbouring texts apart: without them "ab" + "c" and "a" + "bc" would
  // give one key.
  key.push_back('\0');
  key.append(style.locale);
  key.push_back('\0');
  key.append(text);
  return key;
}

std::shared_ptr<const LaidOutText> LayoutCache::Find(const std::string& key) {
  const auto it = index_.find(key);
  if (it == index_.end()) return nullptr;
  // Splicing moves the node without copying it, so the iterators in index_ stay valid.
  entries_.splice(entries_.begin(), entries_, it->second);
  return it->second->second;
}

void LayoutCache::Store(const std::string& key, std::shared_ptr<const LaidOutText> layout) {
  if (auto it = index_.find(key); it != index_.end()) {
    it->second->second = std::move(layout);
    entries_.splice(entries_.begin(), entries_, it->second);
    return;
  }
  entries_.emplace_front(key, std::move(layout));
  index_[key] = entries_.begin();
  while (entries_.size() > capacity_) {
    // The index entry goes first, as its key is read from the node that pop_back destroys.
    index_.erase(entries_.back().first);
    entries_.pop_back();
  }
}

void LayoutCache::Clear() {
  entries_.clear();
  index_.clear();
}

}  // namespace engine::text
