// The meshing kit's dense matrix and vector types as the mesh tool's signatures use them: a
// column-major matrix of rows × columns and a growable vector. Reads and writes outside the
// bounds are reported by ZYR_ASSERT and touch a spare element instead.
#pragma once

#include <cstddef>
#include <vector>

#include "zyrbase/platform/ZyrAssert.h"

namespace cm2 {

template <class T>
class dense1D {
 public:
  dense1D() = default;
  explicit dense1D(unsigned n, const T& value = T()) : m_data(n, value) {}

  unsigned size() const { return static_cast<unsigned>(m_data.size()); }
  bool empty() const { return m_data.empty(); }
  void push_back(const T& value) { m_data.push_back(value); }
  // New entries take the value; existing entries keep theirs.
  void resize(unsigned n, const T& value = T()) { m_data.resize(n, value); }
  void clear() { m_data.clear(); }
  T& operator[](unsigned i) { return at(i); }
  const T& operator[](unsigned i) const { return const_cast<dense1D*>(this)->at(i); }
  const T* data() const { return m_data.data(); }

 private:
  T& at(unsigned i) {
    ZYR_ASSERT(i < m_data.size());
    if (i < m_data.size()) return m_data[i];
    m_spare = T();
    return m_spare;
  }
  std::vector<T> m_data;
  T m_spare{};
};

template <class T>
class dense2D {
 public:
  dense2D() = default;
  dense2D(unsigned rows, unsigned cols) : m_rows(rows), m_cols(cols), m_data(static_cast<std::size_t>(rows) * cols) {}

  unsigned rows() const { return m_rows; }
  unsigned cols() const { return m_cols; }
  bool empty() const { return m_data.empty(); }
  // Existing entries keep their row and column where both still exist; new ones are T().
  void resize(unsigned rows, unsigned cols) {
    std::vector<T> data(static_cast<std::size_t>(rows) * cols);
    for (unsigned c = 0; c < cols && c < m_cols; ++c)
      for (unsigned r = 0; r < rows && r < m_rows; ++r) data[static_cast<std::size_t>(c) * rows + r] = (*this)(r, c);
    m_rows = rows;
    m_cols = cols;
    m_data.swap(data);
  }
  void clear() {
    m_rows = m_cols = 0;
    m_data.clear();
  }
  T& operator()(unsigned r, unsigned c) { return at(r, c); }
  const T& operator()(unsigned r, unsigned c) const { return const_cast<dense2D*>(this)->at(r, c); }
  // Column-major entries: column c starts at c × rows().
  const T* data() const { return m_data.data(); }
  T* data() { return m_data.data(); }

 private:
  T& at(unsigned r, unsigned c) {
    ZYR_ASSERT(r < m_rows && c < m_cols);
    if (r < m_rows && c < m_cols) return m_data[static_cast<std::size_t>(c) * m_rows + r];
    m_spare = T();
    return m_spare;
  }
  unsigned m_rows = 0, m_cols = 0;
  std::vector<T> m_data;
  T m_spare{};
};

}  // namespace cm2

namespace cm2::meshtools {

// Merges the nodes of coordinates (2 or more rows × N) that lie within tolerance of a kept
// node into the lowest-numbered such node, found through a grid of cells; mergedIndices[i]
// := the node i joined, or i, and every connectivity entry naming a merged node names its
// target. Answers the number of merged nodes (0: none), or -1 for a negative or non-finite
// tolerance (nothing changed). Nodes of a non-finite position are never merged. The last
// argument is not read.
int merge(const dense2D<double>& coordinates, dense2D<unsigned int>& connectivity,
          dense1D<unsigned int>& mergedIndices, double tolerance, unsigned int flags);

}  // namespace cm2::meshtools
