// CBaseMeshTool: the static mesh tool that carries a mesh packet's nodes and boundary
// segments through the library's triangle engine (the meshing kit's triangle mesher of the
// original interface) and hands the mesh back as node records and T_MESH_ELEM_D elements.
#pragma once

#include <vector>

#include "zyrbase/mesh/MeshKitTypes.h"
#include "zyrbase/mesh/Mesh_GeomUtil.h"
#include "zyrbase/mesh/Mesh_Packet_2D.h"
#include "zyrbase/platform/CArray.h"
#include "zyrbase/platform/Export.h"

class ZYRBASE_API CBaseMeshTool {
 public:
  CBaseMeshTool();
  CBaseMeshTool(const CBaseMeshTool& other);
  CBaseMeshTool& operator=(const CBaseMeshTool& other);
  virtual ~CBaseMeshTool();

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
};
