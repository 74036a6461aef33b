// A hashed map with the members of the Windows class library's map that the library uses.
// Entries live in a list in the order their keys were first inserted, indexed by a hash table;
// GetStartPosition/GetNextAssoc visit every entry exactly once in that order. A POSITION is the
// address of an entry and stays valid until that entry is removed, so the entry just visited
// may be removed while iterating. Copying copies the entries.
//
// Keys are hashed with std::hash (CString hashes its bytes) and compared with operator==.
#pragma once

#include <functional>
#include <list>
#include <unordered_map>
#include <utility>

#include "zyrbase/platform/WinTypes.h"
#include "zyrbase/platform/ZyrAssert.h"

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap {
 public:
  // The block size of the original's allocator is only a hint and is ignored.
  explicit CMap(int blockSize = 10) { (void)blockSize; }
  CMap(const CMap& other) { copyFrom(other); }
  CMap(CMap&& other) noexcept = default;
  CMap& operator=(const CMap& other) {
    if (this != &other) {
      RemoveAll();
      copyFrom(other);
    }
    return *this;
  }
  // A map moved onto itself keeps its entries: the list and its index must never part.
  CMap& operator=(CMap&& other) noexcept {
    if (this != &other) {
      m_entries = std::move(other.m_entries);
      m_index = std::move(other.m_index);
    }
    return *this;
  }
  ~CMap() = default;

  int GetCount() const { return static_cast<int>(m_entries.size()); }
  int GetSize() const { return GetCount(); }
  BOOL IsEmpty() const { return m_entries.empty() ? TRUE : FALSE; }

  // Prepares the table for about hashSize entries; the entries already held are kept.
  void InitHashTable(UINT hashSize, BOOL allocNow = TRUE) {
    (void)allocNow;
    ZYR_ASSERT(hashSize > 0);
    m_index.reserve(hashSize);
  }

  // 1 and value set when the key is present; 0 and value untouched otherwise.
  BOOL Lookup(ARG_KEY key, VALUE& value) const {
    auto it = m_index.find(KEY(key));
    if (it == m_index.end()) return FALSE;
    value = it->second->value;
    return TRUE;
  }

  // The value under key, inserted value-initialised when the key is new.
  VALUE& operator[](ARG_KEY key) { return valueFor(KEY(key)); }
  void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }

  // 1 when the key was present and is now removed, else 0.
  BOOL RemoveKey(ARG_KEY key) {
    auto it = m_index.find(KEY(key));
    if (it == m_index.end()) return FALSE;
    m_entries.erase(it->second);
    m_index.erase(it);
    return TRUE;
  }
  void RemoveAll() {
    m_index.clear();
    m_entries.clear();
  }

  // Null when the map is empty.
  POSITION GetStartPosition() const { return m_entries.empty() ? nullptr : toPos(m_entries.front()); }
  // Sets key and value from the entry at pos and moves pos to the next entry (null after the
  // last). A null pos is reported and leaves key and value untouched.
  void GetNextAssoc(POSITION& pos, KEY& key, VALUE& value) const {
    ZYR_ASSERT(pos != nullptr);
    if (!pos) return;
    const Entry* entry = reinterpret_cast<const Entry*>(pos);
    key = entry->key;
    value = entry->value;
    auto next = std::next(entry->self);
    pos = next == m_entries.end() ? nullptr : toPos(*next);
  }

 private:
  struct Entry {
    explicit Entry(const KEY& k) : key(k), value() {}
    KEY key;
    VALUE value;
    typename std::list<Entry>::const_iterator self;
  };
  using EntryIter = typename std::list<Entry>::iterator;

  static POSITION toPos(const Entry& entry) {
    return reinterpret_cast<POSITION>(const_cast<Entry*>(&entry));
  }
  VALUE& valueFor(KEY key) {
    auto it = m_index.find(key);
    if (it != m_index.end()) return it->second->value;
    m_entries.emplace_back(key);
    EntryIter entry = std::prev(m_entries.end());
    entry->self = entry;
    m_index.emplace(std::move(key), entry);
    return entry->value;
  }
  void copyFrom(const CMap& other) {
    m_index.reserve(other.m_index.size());
    for (const Entry& e : other.m_entries) valueFor(e.key) = e.value;
  }

  std::list<Entry> m_entries;
  std::unordered_map<KEY, EntryIter> m_index;
};
