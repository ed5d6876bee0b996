/*
 * Keeps a sorted array that a walk can read by index while components come and go. Additions wait
 * in _pending and removals only null their entry, so nothing shifts during a walk; the next
 * outermost ForEach calls MergePending to apply both.
 */
#include "engine/core/ComponentList.h"

#include <algorithm>

#include "engine/core/Component.h"

namespace engine {

void ComponentList::Add(Component* component) {
  _pending.push_back(component);
  ++_count;
}

void ComponentList::Remove(Component* component) {
  if (auto it = std::find(_pending.begin(), _pending.end(), component); it != _pending.end()) {
    _pending.erase(it);
    --_count;
    return;
  }
  // Sorted by sequence, holes included: a removal costs a search, not a walk.
  auto it = std::lower_bound(_items.begin(), _items.end(), component->_sequence,
                             [](const Entry& entry, std::uint64_t sequence) { return entry.sequence < sequence; });
  // A component that was never added, or whose entry is already a hole, stops here, so the counts
  // stay right.
  if (it == _items.end() || it->component != component) return;
  it->component = nullptr;
  ++_holes;
  --_count;
  // Many removals at once (a scene unloading) close their holes in one pass.
  if (_walking == 0 && _holes * 2 > _items.size()) Compact();
}

void ComponentList::Compact() {
  std::erase_if(_items, [](const Entry& entry) { return entry.component == nullptr; });
  _holes = 0;
}

void ComponentList::MergePending() {
  if (_holes > 0) Compact();
  if (_pending.empty()) return;
  auto bySequence = [](Component* a, Component* b) { return a->_sequence < b->_sequence; };
  std::sort(_pending.begin(), _pending.end(), bySequence);
  // An index, since the push_backs below may reallocate. Entries 1, 4, 7 with pending 5, 2 become
  // 1, 4, 7, 2, 5, then merge from index 3.
  const auto middle = static_cast<std::ptrdiff_t>(_items.size());
  for (Component* component : _pending) _items.push_back({component->_sequence, component});
  std::inplace_merge(_items.begin(), _items.begin() + middle, _items.end(),
                     [](const Entry& a, const Entry& b) { return a.sequence < b.sequence; });
  _pending.clear();
}

}  // namespace engine
