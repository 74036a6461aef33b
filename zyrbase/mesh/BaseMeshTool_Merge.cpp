// CBaseMeshTool: merging the coincident nodes of separately meshed domains, then dropping the
// nodes no element uses and renumbering the rest.
#include <utility>
#include <vector>

#include "zyrbase/base/Profiler.h"
#include "zyrbase/mesh/BaseMeshTool.h"

namespace {

// The node numbers an element of the type carries: 0 for a type the merge does not know
// (it then carries what it has, up to the rows of the connectivity).
int nodeCountOfType(int type) {
  switch (type) {
    case 5:
      return 3;
    case 9:
      return 4;
    case 22:
      return 6;
    case 23:
      return 8;
    default:
      return 0;
  }
}

int carriedCount(const T_MESH_ELEM_D& e, unsigned rows) {
  const int byType = nodeCountOfType(e.nType);
  const int n = byType > 0 ? byType : e.aNodes.GetSize();
  return n < static_cast<int>(rows) ? n : static_cast<int>(rows);
}

}  // namespace

int CBaseMeshTool::Merge2DMesh(CArray<T_MESH_NODE_D, T_MESH_NODE_D&>& nodes,
                               CArray<T_MESH_ELEM_D, T_MESH_ELEM_D&>& elements, CMeshIndexMap& merged,
                               CMeshIndexMap& moved, double tolerance, int higherOrder) {
  CProfiler profiler("BaseMeshTool_Merge.cpp", __LINE__, "'int CBaseMeshTool::Merge2DMesh()'");
  const unsigned nodeCount = static_cast<unsigned>(nodes.GetSize());
  const unsigned elementCount = static_cast<unsigned>(elements.GetSize());

  // Six- and eight-node elements need the wide connectivity whatever the flag says.
  bool wide = higherOrder != 0;
  for (unsigned j = 0; j < elementCount && !wide; ++j)
    wide = elements[static_cast<int>(j)].nType == 22 || elements[static_cast<int>(j)].nType == 23;
  const unsigned rows = wide ? 8 : 4;

  cm2::dense2D<double> coordinates(3, nodeCount);
  double* xyz = coordinates.data();
  const T_MESH_NODE_D* node = nodes.GetData();
  for (unsigned i = 0; i < nodeCount; ++i, xyz += 3) {
    xyz[0] = node[i].x;
    xyz[1] = node[i].y;
    xyz[2] = node[i].z;
  }
  // The rows an element does not use repeat its first node. An element that names no node,
  // or has fewer nodes than its type, is refused before anything changes.
  cm2::dense2D<unsigned int> connectivity(rows, elementCount);
  unsigned* column = connectivity.data();
  const T_MESH_ELEM_D* element = elements.GetData();
  for (unsigned j = 0; j < elementCount; ++j, column += rows) {
    const T_MESH_ELEM_D& e = element[j];
    const int n = carriedCount(e, rows);
    if (n < 1 || e.aNodes.GetSize() < n) return 0;
    const unsigned* v = e.aNodes.GetData();
    for (unsigned r = 0; r < rows; ++r) {
      column[r] = v[static_cast<int>(r) < n ? r : 0];
      if (column[r] >= nodeCount) return 0;
    }
  }

  cm2::dense1D<unsigned int> mergedIndices;
  const int r = cm2::meshtools::merge(coordinates, connectivity, mergedIndices, tolerance, 0);
  if (r < 0) return 0;
  if (r == 0) return 1;

  // The kept nodes in their new order: those the merged connectivity uses, ascending.
  std::vector<char> used(nodeCount, 0);
  const unsigned* entry = connectivity.data();
  for (size_t k = 0; k < static_cast<size_t>(rows) * elementCount; ++k) used[entry[k]] = 1;
  std::vector<unsigned> keptOld;
  for (unsigned i = 0; i < nodeCount; ++i)
    if (used[i]) keptOld.push_back(i);

  cm2::dense2D<unsigned int> connectivity2;
  moved.InitHashTable(static_cast<UINT>(nodeCount > 0 ? nodeCount : 1), TRUE);
  Simplify(coordinates, mergedIndices, connectivity, connectivity2, merged, moved, nullptr);

  // Each kept node keeps its record, the host's ints included. Kept nodes only move down,
  // so the array is compacted in place.
  for (unsigned k = 0; k < coordinates.cols(); ++k) {
    T_MESH_NODE_D& node = nodes[static_cast<int>(k)];
    if (keptOld[k] != k) node = nodes[static_cast<int>(keptOld[k])];
    node.x = coordinates(0, k);
    node.y = coordinates(1, k);
    node.z = coordinates(2, k);
  }
  nodes.SetSize(static_cast<int>(coordinates.cols()));

  column = connectivity.data();
  T_MESH_ELEM_D* out = elements.GetData();
  for (unsigned j = 0; j < elementCount; ++j, column += rows) {
    const int n = carriedCount(out[j], rows);
    unsigned* v = out[j].aNodes.GetData();
    for (int k = 0; k < n; ++k) v[k] = column[k];
  }
  return 1;
}

void CBaseMeshTool::Simplify(cm2::dense2D<double>& coordinates, cm2::dense1D<unsigned int>& mergedIndices,
                             cm2::dense2D<unsigned int>& connectivity, cm2::dense2D<unsigned int>& connectivity2,
                             CMeshIndexMap& merged, CMeshIndexMap& moved, CMeshIndexMap* keep) {
  CProfiler profiler("BaseMeshTool_Merge.cpp", __LINE__, "'void CBaseMeshTool::Simplify()'");
  const unsigned n = coordinates.cols();

  // The used set as flags over the node numbers; numbers beyond the coordinates name no node.
  std::vector<char> used(n, 0);
  unsigned usedCount = 0;
  auto use = [&](unsigned v) {
    if (v < n && !used[v]) {
      used[v] = 1;
      ++usedCount;
    }
  };
  if (keep) {
    POSITION pos = keep->GetStartPosition();
    unsigned key = 0, value = 0;
    while (pos) {
      keep->GetNextAssoc(pos, key, value);
      use(key);
    }
  }
  for (const cm2::dense2D<unsigned int>* c : {&connectivity, &connectivity2}) {
    const unsigned* entry = c->data();
    for (size_t k = 0; k < static_cast<size_t>(c->rows()) * c->cols(); ++k) use(entry[k]);
  }

  const unsigned mergedEntries = mergedIndices.size() < n ? mergedIndices.size() : n;
  for (unsigned i = 0; i < mergedEntries; ++i)
    if (mergedIndices[i] != i) merged[i] = mergedIndices[i];
  if (merged.IsEmpty() && usedCount == n) return;

  cm2::dense2D<double> copy;
  std::swap(copy, coordinates);
  const unsigned rows = copy.rows();
  coordinates.resize(rows, usedCount);
  const double* from = copy.data();
  double* to = coordinates.data();

  // New numbers by node: the moved map's values, kept in a flat list for the rewrite.
  std::vector<unsigned> renumber(n, 0);
  unsigned position = 0;
  for (unsigned i = 0; i < n; ++i) {
    if (used[i]) {
      for (unsigned r = 0; r < rows; ++r) to[static_cast<size_t>(position) * rows + r] = from[static_cast<size_t>(i) * rows + r];
      renumber[i] = position;
      if (i != position) moved[i] = position;
      ++position;
    } else if (i >= mergedEntries || mergedIndices[i] == i) {
      merged[i] = position;
    }
  }

  // A node that went with a merge names the new number of the kept node its merge ends at,
  // whether that node comes before or after it, directly or through nodes that went as well;
  // a merge that ends at an unused node names what that node names. Resolved once per node.
  std::vector<char> state(n, 0);  // 0 open, 1 on the current path, 2 resolved
  std::vector<unsigned> path;
  for (unsigned i = 0; i < mergedEntries; ++i) {
    if (used[i] || mergedIndices[i] == i || state[i] == 2) continue;
    path.clear();
    unsigned t = i;
    while (t < mergedEntries && !used[t] && mergedIndices[t] != t && state[t] == 0) {
      state[t] = 1;
      path.push_back(t);
      t = mergedIndices[t];
    }
    // A merge that names no node, or goes round in a circle, keeps the number it was given.
    unsigned value = 0;
    bool found = true;
    if (t < n && used[t])
      value = renumber[t];
    else if (t < n && state[t] != 1)
      found = merged.Lookup(t, value) != FALSE;
    else
      found = false;
    for (unsigned v : path) {
      if (found) merged[v] = value;
      state[v] = 2;
    }
  }

  for (cm2::dense2D<unsigned int>* c : {&connectivity, &connectivity2}) {
    unsigned* entry = c->data();
    for (size_t k = 0; k < static_cast<size_t>(c->rows()) * c->cols(); ++k)
      if (entry[k] < n && used[entry[k]]) entry[k] = renumber[entry[k]];
  }
}
