// The triangle finite-element section model: mesh nodes and elements in tables keyed by id,
// the section's loops, edges and vertices, tolerance-based node lookup, the point-in-material
// test and the per-node shear factors from cut widths and first moments of area.
//
// Assembly and solution of the torsion problem are the caller's; the element matrices and the
// element shares of the torsion constant are in B_TorsionElement.h.
#pragma once

#include <list>
#include <map>
#include <memory>
#include <vector>

#include "zyrbase/platform/Export.h"

// One mesh node. value1..value3, value6 and value7 are the caller's; the shear-factor pass
// writes shear_factor_y and shear_factor_z.
struct B_Node {
  int id = 0;
  int flag = -1;
  double x = 0.0;
  double y = 0.0;
  std::list<int> items;
  double value1 = 0.0;
  double value2 = 0.0;
  double value3 = 0.0;
  double shear_factor_y = 0.0;  // first moment about the vertical axis over the vertical cut
  double shear_factor_z = 0.0;  // first moment about the horizontal axis over the horizontal cut
  double value6 = 0.0;
  double value7 = 0.0;
};

// One mesh element: the first three node ids are the triangle's corners.
struct B_Element {
  std::vector<int> node_ids;
  double area = 0.0;
};

// The section geometry: loops of edges, edges of vertices (consecutive vertices form straight
// pieces), all owned by their tables.
struct B_Section {
  struct Vertex {
    double x = 0.0;
    double y = 0.0;
  };
  struct Edge {
    std::vector<int> vertex_ids;
  };
  struct Loop {
    int kind = 1;  // 2 bounds a hole
    std::vector<int> edge_ids;
  };

  std::map<int, std::unique_ptr<Loop>> loops;
  std::map<int, std::unique_ptr<Edge>> edges;
  std::map<int, std::unique_ptr<Vertex>> vertices;
};

// The node and element tables own their objects.
using B_NodeTable = std::map<int, std::unique_ptr<B_Node>>;
using B_ElementTable = std::map<int, std::unique_ptr<B_Element>>;

// The first node in id order closer than tol to the point; else a new node numbered by the
// counter, first raised by 1 and then past every id the table already holds.
ZYRBASE_API int FindOrAddNode(B_NodeTable& nodes, const double* point, int& counter, double& tol);
// The first node in id order within tol in x and in y and closer than tol; 0 when none.
ZYRBASE_API int FindNode(const double* point, const B_NodeTable& nodes, double tol);
// Null for an id that is not in the table.
ZYRBASE_API B_Node* GetNode(const B_NodeTable& nodes, int id);
ZYRBASE_API B_Element* GetElement(const B_ElementTable& elements, int id);
// Deletes every node and every element.
ZYRBASE_API void ClearMesh(B_NodeTable& nodes, B_ElementTable& elements);

// 1 when the point lies in material: within more outer loops than hole loops (kind 2), or,
// when the section has no outer loop, in no hole; 0 otherwise, or when a loop names a missing
// edge or an edge a missing vertex.
ZYRBASE_API int IsInMaterial(const B_Section& section, const double* point);
// Writes shear_factor_y and shear_factor_z of every node. props: [0], [1] centroid x, y;
// [3] moment of inertia about the horizontal centroidal axis, [4] about the vertical one.
ZYRBASE_API void CalcShearFactors(const B_Section& section, B_NodeTable& nodes, const B_ElementTable& elements,
                                  const double* props);
