// CAutoMesh_PlanarArea: building the mesh packet of a planar area.
#include "zyrbase/mesh/AutoMesh_PlanarArea.h"

#include "zyrbase/base/Profiler.h"
#include "zyrbase/platform/ZyrAssert.h"

void CAutoMesh_PlanarArea::Construct_MeshPacket2D(
    mesh_packet_2d::Mesh_Packet_2D& packet, CMap<int, int, CArray<double, double>*, CArray<double, double>*>& edgeRatios,
    const CArray<T_POINT2D, T_POINT2D&>& AllPnt2d, const CArray<T_POINT2D, T_POINT2D&>& VtxPnts,
    const CArray<double, double&>& seqVtxSize) {
  CProfiler profiler("AutoMesh_PlanarArea.cpp", __LINE__, "'void CAutoMesh_PlanarArea::Construct_MeshPacket2D()'");
  using mesh_packet_2d::Mesh_Packet_2D;
  ZYR_ASSERT(seqVtxSize.GetSize() == VtxPnts.GetSize());

  for (int i = 0; i < VtxPnts.GetSize(); ++i) {
    Mesh_Packet_2D::I_Node node;
    node.fixed = true;
    node.free_node = true;
    node.size = i < seqVtxSize.GetSize() ? seqVtxSize[i] : 0.0;
    node.xy[0] = VtxPnts[i].x;
    node.xy[1] = VtxPnts[i].y;
    packet.nodes.push_back(node);
  }
  for (int i = 0; i < AllPnt2d.GetSize(); ++i) {
    Mesh_Packet_2D::I_Node node;
    node.fixed = true;
    node.xy[0] = AllPnt2d[i].x;
    node.xy[1] = AllPnt2d[i].y;
    packet.nodes.push_back(node);
  }

  // The seed points come line by line, one per ratio: chain i takes the next k of them.
  // Indices are counted from the given points of this call, as the seed points follow them.
  int next = static_cast<int>(packet.nodes.size()) - AllPnt2d.GetSize();
  const int edgeCount = edgeRatios.GetCount();
  for (int i = 0; i < edgeCount; ++i) {
    CArray<double, double>* ratios = nullptr;
    const BOOL found = edgeRatios.Lookup(i, ratios);
    ZYR_ASSERT(found && ratios != nullptr);
    const int k = (found && ratios) ? ratios->GetSize() : 0;
    Mesh_Packet_2D::I_Node_Chain chain;
    chain.id = i;
    for (int j = 0; j < k; ++j) chain.nodes.push_back(next + j);
    next += k;
    packet.chains.push_back(chain);
  }
  ZYR_ASSERT(next == static_cast<int>(packet.nodes.size()));
}
