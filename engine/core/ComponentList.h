// ComponentList: components in creation order, as the world keeps them for its
// per-frame steps and its per-type lists. Safe to change while it is walked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

// Removal marks a hole that the next walk closes; an addition waits for the next walk.
class ComponentList {
 public:
  void Add(Component* component);
  void Remove(Component* component);
  template <class F>
  void ForEach(F&& step);
  std::size_t Size() const { return _count; }

 private:
  struct Entry {
    std::uint64_t sequence;
    Component* component;  // nullptr marks a removal
  };
  void MergePending();
  void Compact();
  std::vector<Entry> _items;         // sorted by creation sequence
  std::vector<Component*> _pending;  // added since the last walk
  std::size_t _count = 0;
  std::size_t _holes = 0;
  int _walking = 0;
};

template <class F>
void ComponentList::ForEach(F&& step) {
  if (_walking == 0) MergePending();
  ++_walking;
  for (std::size_t i = 0; i < _items.size(); ++i)
    if (Component* component = _items[i].component) step(*component);
  --_walking;
}

}  // namespace engine
