#pragma once
#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core/Event.h"

namespace Tools {

// An ordered, duplicate-free list of references that tells its listeners about changes.
// It owns nothing: destroyed items stay in it until someone removes them.
template <class T>
class CustomList {
public:
    using Item = T*;

    virtual ~CustomList() = default;

    const std::vector<Item>& Items() const { return _items; }
    int Count() const { return static_cast<int>(_items.size()); }

    void Add(Item item) {
        if (Contains(item)) return;
        _items.push_back(item);
        OnAddItem.Invoke(item);
        OnCountChange.Invoke(Count());
    }

    void Remove(Item item) {
        auto it = std::find(_items.begin(), _items.end(), item);
        if (it == _items.end()) return;
        _items.erase(it);
        OnRemoveItem.Invoke(item);
        OnCountChange.Invoke(Count());
    }

    Item Get(const std::function<bool(Item)>& match) const {
        for (Item item : _items)
            if (match(item)) return item;
        return nullptr;
    }

    std::vector<Item> GetAll(const std::function<bool(Item)>& match) const {
        std::vector<Item> found;
        for (Item item : _items)
            if (match(item)) found.push_back(item);
        return found;
    }

    bool Contains(Item item) const { return std::find(_items.begin(), _items.end(), item) != _items.end(); }

    // The item after this one, wrapping from the last to the first; null when absent.
    Item GetNext(Item item) const {
        const int index = IndexOf(item);
        if (index < 0) return nullptr;
        return _items[(index + 1) % _items.size()];
    }

    // The item before this one, wrapping from the first to the last; null when absent.
    Item GetPrevious(Item item) const {
        const int index = IndexOf(item);
        if (index < 0) return nullptr;
        return _items[(index + _items.size() - 1) % _items.size()];
    }

    engine::Event<engine::OwnedBy<CustomList>, Item> OnAddItem;
    engine::Event<engine::OwnedBy<CustomList>, Item> OnRemoveItem;
    engine::Event<engine::OwnedBy<CustomList>, int> OnCountChange;

private:
    int IndexOf(Item item) const {
        auto it = std::find(_items.begin(), _items.end(), item);
        return it == _items.end() ? -1 : static_cast<int>(it - _items.begin());
    }

    std::vector<Item> _items;
};

}  // namespace Tools
