// CBaseMeshTool: the static mesh tool. It builds the mesh domains of a planar area
// (Seek_UnusedIndex), meshes one domain's packet through the library's triangle engine and
// quadrilateral stages (MeshGenerator2D, gen_TriaMesh, gen_QuadMesh: the meshing kit's
// drivers of the original interface) or the in-house mesher, and merges the coincident nodes
// of the domains' meshes (Merge2DMesh, Simplify). CMapEx is the map of its merge.
#pragma once

#include <vector>

#include "zyrbase/mesh/MeshKitTypes.h"
#include "zyrbase/mesh/Mesh_GeomUtil.h"
#include "zyrbase/mesh/Mesh_Packet_2D.h"
#include "zyrbase/platform/CArray.h"
#include "zyrbase/platform/CMap.h"
#include "zyrbase/platform/Export.h"

// The map of the mesh tool's merge: the class library's map under a name of its own.
template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMapEx : public CMap<KEY, ARG_KEY, VALUE, ARG_VALUE> {
 public:
  explicit CMapEx(int blockSize = 10) : CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>(blockSize) {}
  ~CMapEx() = default;
};

typedef CMap<unsigned int, unsigned int, unsigned int, unsigned int> CMeshIndexMap;

class ZYRBASE_API CBaseMeshTool {
 public:
  CBaseMeshTool();
  CBaseMeshTool(const CBaseMeshTool& other);
  CBaseMeshTool& operator=(const CBaseMeshTool& other);
  virtual ~CBaseMeshTool();

  // Builds the mesh domains of the packet (its chains: one per seeded edge) with the domain
  // maker, the packet's scale set to 1 first. Answers 1 built; 0 refused or failed, the
  // maker's text shown under "Auto-Mesh Planar Area" (a stop through the callback shows
  // nothing), the packet's chains and domains unchanged.
  static int Seek_UnusedIndex(mesh_packet_2d::Mesh_Packet_2D& packet, std::vector<int>& freeChains,
                              std::vector<int>& outsideNodes, int keepInner, int skipAttaching,
                              bool (*interrupt)());

  // Meshes the packet of one domain: mesher choice 2, or 0 with triangles (element type 2),
  // through gen_TriaMesh/gen_QuadMesh (the packet's nodes become the mesh nodes); otherwise
  // through the in-house mesher (its new nodes appended to the packet's). Element type 0
  // quadrilaterals only, 1 quad-dominant, 2 triangles. Answers 1 meshed; 2 meshed, but
  // quadrilaterals only were asked and triangles were made; 0 failed (shown) or stopped;
  // -1 the triangle meshing reported an error (shown, nothing meshed).
  static int MeshGenerator2D(mesh_packet_2d::Mesh_Packet_2D& packet, CArray<T_MESH_ELEM_D, T_MESH_ELEM_D&>& elements,
                             int mesherChoice, int elementType, bool (*interrupt)(),
                             CArray<unsigned int, unsigned int>& failed);

  // Merges the nodes within the tolerance of each other into the lowest-numbered one in
  // reach, drops the nodes no element uses and renumbers the rest without gaps. Every node
  // that went is added to merged (old number -> the new number of the node it joined, or of
  // the next kept node for an unused one); every kept node whose number changed to moved.
  // Kept nodes carry their records; elements of types 22 and 23 carry all their nodes. The
  // higher-order flag is kept for callers. Answers 1 done (also when nothing was merged),
  // 0 refused (a negative or non-finite tolerance, an element naming no node) with the
  // arrays unchanged.
  static int Merge2DMesh(CArray<T_MESH_NODE_D, T_MESH_NODE_D&>& nodes, CArray<T_MESH_ELEM_D, T_MESH_ELEM_D&>& elements,
                         CMeshIndexMap& merged, CMeshIndexMap& moved, double tolerance, int higherOrder);

  // Compacts the 3 × N coordinates to the nodes used by either connectivity (or named by the
  // keep map's keys) and renumbers both connectivities, filling merged and moved as above
  // from the merged indices (entry i: the node that node i joined, or i).
  static void Simplify(cm2::dense2D<double>& coordinates, cm2::dense1D<unsigned int>& mergedIndices,
                       cm2::dense2D<unsigned int>& connectivity, cm2::dense2D<unsigned int>& connectivity2,
                       CMeshIndexMap& merged, CMeshIndexMap& moved, CMeshIndexMap* keep);

  // Triangulates the nodes of coordinates (2 × N) inside the boundary segments of
  // connectivity (2 × S: a closed wire once, an open line both ways) at the target size,
  // with the listed hard nodes as vertices, each sized by its own entry of sizes (0: by its
  // neighbourhood). Answers 1 meshed (nodes := every mesh node, the input nodes first and
  // unchanged; elements := type-5 triangles, counter-clockwise); 0 stopped through the
  // callback (nothing changed); -1 an error, shown in a message box, with the failed
  // segments' columns in failed (nodes and elements unchanged). No file is touched.
  static int gen_TriaMesh(std::vector<mesh_packet_2d::Mesh_Packet_2D::I_Node>& nodes, std::vector<int>& hardNodes,
                          std::vector<double>& sizes, CArray<T_MESH_ELEM_D, T_MESH_ELEM_D&>& elements,
                          cm2::dense2D<double>& coordinates, cm2::dense2D<unsigned int>& connectivity,
                          double meshSize, bool (*interrupt)(), CArray<unsigned int, unsigned int>& failed);

  // Quadrilateral meshing of the same input: quad-dominant, or with allQuadrilaterals only
  // quadrilaterals where every wire and open line can be coarsened (otherwise quad-dominant).
  // Answers 1 meshed (nodes := every mesh node, the input nodes first and unchanged;
  // elements := type-9 quadrilaterals and type-5 triangles, counter-clockwise); 0 stopped
  // (nothing changed) or an error, shown in a message box (nothing changed).
  static int gen_QuadMesh(std::vector<mesh_packet_2d::Mesh_Packet_2D::I_Node>& nodes, std::vector<int>& hardNodes,
                          std::vector<double>& sizes, CArray<T_MESH_ELEM_D, T_MESH_ELEM_D&>& elements,
                          cm2::dense2D<double>& coordinates, cm2::dense2D<unsigned int>& connectivity,
                          double meshSize, bool allQuadrilaterals, bool (*interrupt)());
};
