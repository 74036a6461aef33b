// A growable array with the members of the Windows class library's array that the library
// uses, on std::vector. Unlike the original it is copyable (the copy is deep, so arrays of
// arrays copy whole) and movable.
//
// Bad indices and counts are reported with ZYR_ASSERT and never read or write outside the
// array. The fallbacks:
// - GetAt, ElementAt and operator[] outside the array answer a per-thread spare element, reset
//   to a value-initialised TYPE on each such access (writes to it are lost);
// - SetAt outside the array does nothing; a negative index to SetAtGrow or InsertAt does nothing;
// - RemoveAt removes only the part of the range that lies inside the array;
// - SetSize with a negative size does nothing.
//
// Elements that are shifted (RemoveAt, InsertAt) are relocated by move construction, as the
// original moves an element's memory, not assigned: an element whose assignment deliberately
// leaves a member alone (the section record's stiffener data) still arrives whole.
#pragma once

#include <algorithm>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "zyrbase/platform/WinTypes.h"
#include "zyrbase/platform/ZyrAssert.h"

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray {
 public:
  CArray() = default;
  CArray(const CArray&) = default;
  CArray(CArray&&) noexcept = default;
  CArray& operator=(const CArray&) = default;
  CArray& operator=(CArray&&) noexcept = default;
  ~CArray() = default;

  int GetSize() const { return static_cast<int>(m_data.size()); }
  int GetCount() const { return GetSize(); }
  int GetUpperBound() const { return GetSize() - 1; }
  BOOL IsEmpty() const { return m_data.empty() ? TRUE : FALSE; }

  // New elements are value-initialised; the growth step is only a hint and is ignored.
  void SetSize(int newSize, int growBy = -1) {
    (void)growBy;
    ZYR_ASSERT(newSize >= 0);
    if (newSize < 0) return;
    m_data.resize(static_cast<size_t>(newSize));
  }
  void FreeExtra() { m_data.shrink_to_fit(); }
  void RemoveAll() { m_data.clear(); }

  const TYPE& GetAt(int index) const {
    if (!checkIndex(index)) return spare();
    return m_data[static_cast<size_t>(index)];
  }
  TYPE& GetAt(int index) {
    if (!checkIndex(index)) return spare();
    return m_data[static_cast<size_t>(index)];
  }
  TYPE& ElementAt(int index) { return GetAt(index); }
  const TYPE& ElementAt(int index) const { return GetAt(index); }
  TYPE& operator[](int index) { return GetAt(index); }
  const TYPE& operator[](int index) const { return GetAt(index); }

  void SetAt(int index, ARG_TYPE newElement) {
    if (!checkIndex(index)) return;
    m_data[static_cast<size_t>(index)] = newElement;
  }

  // Null when the array is empty.
  const TYPE* GetData() const { return m_data.empty() ? nullptr : m_data.data(); }
  TYPE* GetData() { return m_data.empty() ? nullptr : m_data.data(); }

  // Answers the index of the new element.
  int Add(ARG_TYPE newElement) {
    m_data.push_back(TYPE(newElement));  // a copy first: the argument may be an element of this array
    return GetUpperBound();
  }

  // Grows the array when index lies past its end (the elements between value-initialised).
  void SetAtGrow(int index, ARG_TYPE newElement) {
    ZYR_ASSERT(index >= 0);
    if (index < 0) return;
    TYPE value(newElement);
    if (index >= GetSize()) m_data.resize(static_cast<size_t>(index) + 1);
    m_data[static_cast<size_t>(index)] = std::move(value);
  }

  // Inserts count copies of the element before index; an index at or past the end grows the
  // array so that the copies start at index (the elements between value-initialised).
  void InsertAt(int index, ARG_TYPE newElement, int count = 1) {
    ZYR_ASSERT(index >= 0 && count > 0);
    if (index < 0 || count <= 0) return;
    const TYPE value(newElement);
    if (index >= GetSize()) {
      m_data.resize(static_cast<size_t>(index));
      m_data.insert(m_data.end(), static_cast<size_t>(count), value);
    } else if constexpr (kRelocates) {
      std::vector<TYPE> add(static_cast<size_t>(count), value);
      insertRelocating(static_cast<size_t>(index), add);
    } else {
      m_data.insert(m_data.begin() + index, static_cast<size_t>(count), value);
    }
  }

  // Inserts all elements of another array (which may be this one) before startIndex, growing
  // the array as the single-element form does.
  void InsertAt(int startIndex, const CArray* newArray) {
    ZYR_ASSERT(startIndex >= 0 && newArray != nullptr);
    if (startIndex < 0 || newArray == nullptr || newArray->IsEmpty()) return;
    std::vector<TYPE> add(newArray->m_data);
    if constexpr (kRelocates) {
      if (startIndex < GetSize()) {
        insertRelocating(static_cast<size_t>(startIndex), add);
        return;
      }
    }
    if (startIndex >= GetSize()) m_data.resize(static_cast<size_t>(startIndex));
    m_data.insert(m_data.begin() + startIndex, add.begin(), add.end());
  }

  void RemoveAt(int index, int count = 1) {
    ZYR_ASSERT(index >= 0 && count >= 0 && index <= GetSize() - count);
    const long long size = GetSize();
    const long long first = std::clamp<long long>(index, 0, size);
    const long long last = std::clamp<long long>(count > 0 ? 0LL + index + count : index, first, size);
    if constexpr (kRelocates) {
      const size_t gap = static_cast<size_t>(last - first);
      if (gap == 0) return;
      for (size_t i = static_cast<size_t>(first); i + gap < static_cast<size_t>(size); ++i) relocate(i, i + gap);
      m_data.erase(m_data.end() - static_cast<std::ptrdiff_t>(gap), m_data.end());
    } else {
      m_data.erase(m_data.begin() + first, m_data.begin() + last);
    }
  }

  // Makes this array a copy of src (which may be this one).
  void Copy(const CArray& src) {
    if (&src != this) m_data = src.m_data;
  }

  // Appends all elements of src (which may be this one); answers the former size.
  int Append(const CArray& src) {
    const int oldSize = GetSize();
    if (&src == this) {
      m_data.reserve(m_data.size() * 2);
      for (int i = 0; i < oldSize; ++i) m_data.push_back(m_data[static_cast<size_t>(i)]);
    } else {
      m_data.insert(m_data.end(), src.m_data.begin(), src.m_data.end());
    }
    return oldSize;
  }

 private:
  // Plain values are shifted as they are; others are relocated when that cannot throw.
  static constexpr bool kRelocates = !std::is_trivially_copyable_v<TYPE> && std::is_nothrow_move_constructible_v<TYPE>;

  // Ends element dst and moves element src into its place.
  void relocate(size_t dst, size_t src) noexcept {
    std::destroy_at(&m_data[dst]);
    std::construct_at(&m_data[dst], std::move(m_data[src]));
  }

  // Puts the elements of add before element at (< size), moving the later ones up. The copies
  // are made before anything moves, so nothing that can throw runs while elements move.
  void insertRelocating(size_t at, std::vector<TYPE>& add) {
    const size_t old = m_data.size(), n = add.size();
    m_data.resize(old + n);
    for (size_t i = old + n; i-- > at + n;) relocate(i, i - n);
    for (size_t k = 0; k < n; ++k) {
      std::destroy_at(&m_data[at + k]);
      std::construct_at(&m_data[at + k], std::move(add[k]));
    }
  }

  bool checkIndex(int index) const {
    const bool ok = index >= 0 && index < GetSize();
    ZYR_ASSERT(ok && "array index in range");
    return ok;
  }
  static TYPE& spare() {
    thread_local TYPE element{};
    element = TYPE();
    return element;
  }

  std::vector<TYPE> m_data;
};
