// CAutoMesh_PlanarArea: the exported entry of planar-area meshing.
#pragma once

#include "zyrbase/geometry/UserDefType.h"
#include "zyrbase/mesh/Mesh_Packet_2D.h"
#include "zyrbase/platform/CArray.h"
#include "zyrbase/platform/CMap.h"
#include "zyrbase/platform/Export.h"

class ZYRBASE_API CAutoMesh_PlanarArea {
 public:
  // Appends the planar area's nodes and edge chains to the packet: the given points (fixed
  // and free, sized by seqVtxSize), then the seed points (fixed), and one chain per edge
  // that names the seed points of that edge, its type left unset.
  static void Construct_MeshPacket2D(mesh_packet_2d::Mesh_Packet_2D& packet,
                                     CMap<int, int, CArray<double, double>*, CArray<double, double>*>& edgeRatios,
                                     const CArray<T_POINT2D, T_POINT2D&>& AllPnt2d,
                                     const CArray<T_POINT2D, T_POINT2D&>& VtxPnts,
                                     const CArray<double, double&>& seqVtxSize);
};
