// A table keyed by path text, made for look-ups that come long after the
// last one: a path is found in one open-addressed array whose slot, one
// cache line, holds the path's hash and its first bytes (all of a path of
// up to kHead bytes), and then at the entry itself.  A node-based map would
// first go through its bucket array, a node before the one it wants, that
// node, and the key's own memory, each far from the others by the time a
// stock's work is done.  Entries keep their place until the table is
// cleared.  Where asserts are on, every look-up is checked against a plain
// map of the same entries.
#pragma once

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#ifndef NDEBUG
#include <unordered_map>
#endif

template <class T>
class PathTable {
public:
    // The entry of a path, made (value-initialised) when there is none.
    T& operator[](std::string_view path) {
        if ((entries_.size() + 1) * 2 > slots_.size()) grow();
        const size_t hash = std::hash<std::string_view>{}(path);
        size_t i = hash & (slots_.size() - 1);
        for (; slots_[i].entry; i = (i + 1) & (slots_.size() - 1))
            if (holds(slots_[i], hash, path)) return found(path, slots_[i].entry->value);
        Entry& e = entries_.emplace_back(std::string(path));
        place(slots_[i], hash, e);
#ifndef NDEBUG
        const bool added = plain_.emplace(e.path, &e.value).second;
        assert(added);
#endif
        return e.value;
    }

    size_t size() const { return entries_.size(); }

    void clear() {
        slots_.clear();
        entries_.clear();
#ifndef NDEBUG
        plain_.clear();
#endif
    }

private:
    static constexpr size_t kHead = 44;  // so that a slot is 64 bytes

    struct Entry {
        explicit Entry(std::string p) : path(std::move(p)) {}
        std::string path;
        T value{};
    };

    struct alignas(64) Slot {
        size_t hash = 0;
        Entry* entry = nullptr;  // none: the slot is free
        uint32_t length = 0;
        char head[kHead] = {};  // the path's first bytes
    };

    static bool holds(const Slot& s, size_t hash, std::string_view path) {
        return s.hash == hash && s.length == path.size() &&
               std::memcmp(s.head, path.data(), std::min(path.size(), kHead)) == 0 &&
               (path.size() <= kHead || s.entry->path == path);
    }

    static void place(Slot& s, size_t hash, Entry& e) {
        s.hash = hash;
        s.entry = &e;
        s.length = static_cast<uint32_t>(e.path.size());
        std::memcpy(s.head, e.path.data(), std::min(e.path.size(), kHead));
    }

    T& found(std::string_view path, T& value) {
#ifndef NDEBUG
        auto it = plain_.find(std::string(path));
        assert(it != plain_.end() && it->second == &value);
#endif
        (void)path;
        return value;
    }

    // Doubles the slots (at least 64), placing every entry again.
    void grow() {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(std::max<size_t>(64, old.size() * 2), Slot{});
        for (const Slot& s : old) {
            if (!s.entry) continue;
            size_t i = s.hash & (slots_.size() - 1);
            while (slots_[i].entry) i = (i + 1) & (slots_.size() - 1);
            slots_[i] = s;
        }
    }

    std::vector<Slot> slots_;  // a power of two of them, at most half taken
    std::deque<Entry> entries_;
#ifndef NDEBUG
    std::unordered_map<std::string, T*> plain_;
#endif
};
