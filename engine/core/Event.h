// Event<Args...>: a list of callbacks raised synchronously in subscription
// order. A callback may unsubscribe itself or others while the event runs.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

using SubscriptionId = std::uint64_t;

template <class... Args>
class Event {
 public:
  using Callback = std::function<void(Args...)>;

  SubscriptionId Subscribe(Callback callback) { return Add(std::move(callback), {}, false); }

  // Dropped by itself once `owner` (any Ref-able object) is gone, so a callback
  // never runs on a destroyed component.
  template <class Owner>
  SubscriptionId Subscribe(const Owner* owner, Callback callback) {
    return Add(std::move(callback), owner->Life(), true);
  }

  void Unsubscribe(SubscriptionId id) {
    for (auto& entry : _entries)
      if (entry->id == id) entry->removed = true;
    Compact();
  }

  void Clear() {
    for (auto& entry : _entries) entry->removed = true;
    Compact();
  }

  // Callbacks added while the event runs are first called by the next Invoke.
  void Invoke(Args... args) {
    auto snapshot = _entries;
    ++_depth;
    for (auto& entry : snapshot) {
      if (entry->removed) continue;
      if (entry->owned && entry->owner.expired()) {
        entry->removed = true;
        continue;
      }
      entry->callback(args...);
    }
    --_depth;
    Compact();
  }

  std::size_t Count() const {
    std::size_t count = 0;
    for (auto& entry : _entries)
      if (!entry->removed && !(entry->owned && entry->owner.expired())) ++count;
    return count;
  }

 private:
  struct Entry {
    SubscriptionId id;
    Callback callback;
    std::weak_ptr<const void> owner;
    bool owned;
    bool removed = false;
  };

  SubscriptionId Add(Callback callback, std::weak_ptr<const void> owner, bool owned) {
    const SubscriptionId id = ++_nextId;
    _entries.push_back(std::make_shared<Entry>(Entry{id, std::move(callback), std::move(owner), owned}));
    return id;
  }

  void Compact() {
    if (_depth > 0) return;
    std::erase_if(_entries, [](const auto& entry) { return entry->removed; });
  }

  std::vector<std::shared_ptr<Entry>> _entries;
  SubscriptionId _nextId = 0;
  int _depth = 0;
};

}  // namespace engine
