// A doubly linked list with POSITION iteration, with the members of the Windows class library's
// list that the library uses, on std::list. A POSITION is the address of an element's node: it
// stays valid while other elements are inserted or removed, and only removing its own element
// ends it. Copying copies the elements (the copy has positions of its own).
//
// A null POSITION where an element is needed, or an empty list for GetHead/GetTail/RemoveHead/
// RemoveTail, is reported with ZYR_ASSERT: reads then answer a per-thread spare element reset to
// a value-initialised TYPE, and changes do nothing (insertions add at the head or tail instead).
#pragma once

#include <list>

#include "zyrbase/platform/WinTypes.h"
#include "zyrbase/platform/ZyrAssert.h"

template <class TYPE, class ARG_TYPE = const TYPE&>
class CList {
 public:
  explicit CList(int blockSize = 10) { (void)blockSize; }
  CList(const CList& other) { appendAll(other); }
  CList(CList&& other) noexcept = default;  // std::list moves its nodes, so positions survive
  CList& operator=(const CList& other) {
    if (this != &other) {
      RemoveAll();
      appendAll(other);
    }
    return *this;
  }
  CList& operator=(CList&& other) noexcept = default;
  ~CList() = default;

  int GetCount() const { return static_cast<int>(m_nodes.size()); }
  int GetSize() const { return GetCount(); }
  BOOL IsEmpty() const { return m_nodes.empty() ? TRUE : FALSE; }

  POSITION GetHeadPosition() const { return m_nodes.empty() ? nullptr : toPos(m_nodes.front()); }
  POSITION GetTailPosition() const { return m_nodes.empty() ? nullptr : toPos(m_nodes.back()); }

  // Answer the element at pos and move pos to the next (previous) one, null past the end.
  TYPE& GetNext(POSITION& pos) {
    Node* node = checked(pos);
    if (!node) return spare();
    pos = after(node);
    return node->value;
  }
  const TYPE& GetNext(POSITION& pos) const { return const_cast<CList*>(this)->GetNext(pos); }
  TYPE& GetPrev(POSITION& pos) {
    Node* node = checked(pos);
    if (!node) return spare();
    pos = before(node);
    return node->value;
  }
  const TYPE& GetPrev(POSITION& pos) const { return const_cast<CList*>(this)->GetPrev(pos); }

  TYPE& GetAt(POSITION pos) {
    Node* node = checked(pos);
    return node ? node->value : spare();
  }
  const TYPE& GetAt(POSITION pos) const { return const_cast<CList*>(this)->GetAt(pos); }
  void SetAt(POSITION pos, ARG_TYPE newElement) {
    Node* node = checked(pos);
    if (node) node->value = newElement;
  }

  TYPE& GetHead() { return GetAt(GetHeadPosition()); }
  const TYPE& GetHead() const { return GetAt(GetHeadPosition()); }
  TYPE& GetTail() { return GetAt(GetTailPosition()); }
  const TYPE& GetTail() const { return GetAt(GetTailPosition()); }

  POSITION AddHead(ARG_TYPE newElement) { return insert(m_nodes.begin(), newElement); }
  POSITION AddTail(ARG_TYPE newElement) { return insert(m_nodes.end(), newElement); }
  void AddHead(const CList* newList) {
    ZYR_ASSERT(newList != nullptr);
    if (!newList) return;
    const CList copy(*newList);  // newList may be this list
    for (auto it = copy.m_nodes.rbegin(); it != copy.m_nodes.rend(); ++it) AddHead(it->value);
  }
  void AddTail(const CList* newList) {
    ZYR_ASSERT(newList != nullptr);
    if (!newList) return;
    const CList copy(*newList);
    appendAll(copy);
  }

  // A null position inserts at the head (InsertBefore) or the tail (InsertAfter).
  POSITION InsertBefore(POSITION pos, ARG_TYPE newElement) {
    ZYR_ASSERT(pos != nullptr);
    if (!pos) return AddHead(newElement);
    return insert(fromPos(pos)->self, newElement);
  }
  POSITION InsertAfter(POSITION pos, ARG_TYPE newElement) {
    ZYR_ASSERT(pos != nullptr);
    if (!pos) return AddTail(newElement);
    return insert(std::next(fromPos(pos)->self), newElement);
  }

  void RemoveAt(POSITION pos) {
    Node* node = checked(pos);
    if (node) m_nodes.erase(node->self);
  }
  // Remove the first (last) element and answer it.
  TYPE RemoveHead() {
    ZYR_ASSERT(!m_nodes.empty());
    if (m_nodes.empty()) return TYPE();
    TYPE value(std::move(m_nodes.front().value));
    m_nodes.pop_front();
    return value;
  }
  TYPE RemoveTail() {
    ZYR_ASSERT(!m_nodes.empty());
    if (m_nodes.empty()) return TYPE();
    TYPE value(std::move(m_nodes.back().value));
    m_nodes.pop_back();
    return value;
  }
  void RemoveAll() { m_nodes.clear(); }

  // The position of the first element equal to value after startAfter (from the head when
  // null); null when none.
  POSITION Find(ARG_TYPE value, POSITION startAfter = nullptr) const {
    auto it = startAfter ? std::next(fromPos(startAfter)->self) : m_nodes.begin();
    for (; it != m_nodes.end(); ++it)
      if (it->value == value) return toPos(*it);
    return nullptr;
  }
  // The position of the element with that zero-based index; null outside the list.
  POSITION FindIndex(int index) const {
    if (index < 0 || index >= GetCount()) return nullptr;
    auto it = m_nodes.begin();
    std::advance(it, index);
    return toPos(*it);
  }

 private:
  struct Node {
    template <class V>
    explicit Node(V&& v) : value(std::forward<V>(v)) {}
    TYPE value;
    typename std::list<Node>::iterator self;
  };
  using Iter = typename std::list<Node>::iterator;

  static POSITION toPos(const Node& node) {
    return reinterpret_cast<POSITION>(const_cast<Node*>(&node));
  }
  static Node* fromPos(POSITION pos) { return reinterpret_cast<Node*>(pos); }
  static Node* checked(POSITION pos) {
    ZYR_ASSERT(pos != nullptr);
    return pos ? fromPos(pos) : nullptr;
  }
  POSITION after(Node* node) const {
    auto next = std::next(node->self);
    return next == m_nodes.end() ? nullptr : toPos(*next);
  }
  POSITION before(Node* node) const {
    return node->self == m_nodes.begin() ? nullptr : toPos(*std::prev(node->self));
  }
  POSITION insert(typename std::list<Node>::const_iterator where, ARG_TYPE newElement) {
    Iter it = m_nodes.emplace(where, newElement);
    it->self = it;
    return toPos(*it);
  }
  void appendAll(const CList& other) {
    for (const Node& node : other.m_nodes) insert(m_nodes.end(), node.value);
  }
  static TYPE& spare() {
    thread_local TYPE element{};
    element = TYPE();
    return element;
  }

  std::list<Node> m_nodes;
};
