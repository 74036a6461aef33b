// CBaseMeshTool: the mesh domains of a planar area, and the meshing of one domain's packet
// through the triangle and quadrilateral drivers or the in-house mesher.
#include <exception>
#include <memory>

#include "zyrbase/base/MsgDll.h"
#include "zyrbase/base/Profiler.h"
#include "zyrbase/mesh/BaseMeshTool.h"
#include "zyrbase/mesh/InHouseMesher.h"
#include "zyrbase/mesh/domain_maker.h"
#include "zyrbase/platform/MessageBox.h"

using mesh_packet_2d::Mesh_Packet_2D;

int CBaseMeshTool::Seek_UnusedIndex(Mesh_Packet_2D& packet, std::vector<int>& freeChains,
                                    std::vector<int>& outsideNodes, int keepInner, int skipAttaching,
                                    bool (*interrupt)()) {
  CProfiler profiler("BaseMeshTool_Generate.cpp", __LINE__, "'int CBaseMeshTool::Seek_UnusedIndex()'");
  auto maker = std::make_unique<domain_maker::Domain_Maker>();
  packet.scale = 1.0;
  try {
    maker->make_domains(packet, freeChains, outsideNodes, keepInner != 0, skipAttaching != 0, interrupt);
  } catch (const domain_maker::interrupt_exception&) {
    // The user asked to stop: nothing to tell them.
    return 0;
  } catch (const std::exception& e) {
    maker.reset();
    MessageBoxA(nullptr, e.what(), "Auto-Mesh Planar Area", MB_OK | MB_ICONINFORMATION);
    return 0;
  }
  return 1;
}

namespace {

bool anyTriangle(const CArray<T_MESH_ELEM_D, T_MESH_ELEM_D&>& elements) {
  for (int j = 0; j < elements.GetSize(); ++j)
    if (elements[j].nType == 5) return true;
  return false;
}

// The kit path: the packet's nodes and boundary segments as the drivers take them. Answers
// the driver's answer, or 3 when the element type is none of the three.
int meshByDrivers(Mesh_Packet_2D& packet, CArray<T_MESH_ELEM_D, T_MESH_ELEM_D&>& elements, int elementType,
                  bool (*interrupt)(), CArray<unsigned int, unsigned int>& failed) {
  if (elementType < 0 || elementType > 2) return 3;
  const unsigned nodeCount = static_cast<unsigned>(packet.nodes.size());
  unsigned segmentCount = 0;
  for (const Mesh_Packet_2D::I_Node_Chain& c : packet.chains) {
    const unsigned n = static_cast<unsigned>(c.nodes.size());
    if (n == 0) continue;
    segmentCount += c.type == 3 ? 2 * n - 2 : n - 1;
  }

  cm2::dense2D<double> coordinates(2, nodeCount);
  std::vector<int> hardNodes;
  std::vector<double> sizes;
  for (unsigned i = 0; i < nodeCount; ++i) {
    coordinates(0, i) = packet.nodes[i].xy[0];
    coordinates(1, i) = packet.nodes[i].xy[1];
    if (packet.nodes[i].free_node) {
      hardNodes.push_back(static_cast<int>(i));
      sizes.push_back(packet.nodes[i].size);
    }
  }

  // An open line is seen from both sides. Quadrilaterals only need every wire and every open
  // line of an even number of segments; one odd makes the domain quad-dominant.
  cm2::dense2D<unsigned int> connectivity(2, segmentCount);
  unsigned column = 0;
  bool needsTriangles = false;
  auto add = [&](int a, int b) {
    connectivity(0, column) = static_cast<unsigned>(a);
    connectivity(1, column) = static_cast<unsigned>(b);
    ++column;
  };
  for (const Mesh_Packet_2D::I_Node_Chain& c : packet.chains) {
    const size_t n = c.nodes.size();
    if (n == 0) continue;
    for (size_t k = 0; k + 1 < n; ++k) add(c.nodes[k], c.nodes[k + 1]);
    if (c.type == 3)
      for (size_t k = n - 1; k >= 1; --k) add(c.nodes[k], c.nodes[k - 1]);
    if (elementType == 0 && (n - 1) % 2 == 1) needsTriangles = true;
  }

  const double size = packet.mesh_size;
  if (elementType == 2)
    return CBaseMeshTool::gen_TriaMesh(packet.nodes, hardNodes, sizes, elements, coordinates, connectivity, size,
                                       interrupt, failed);
  if (elementType == 1)
    return CBaseMeshTool::gen_QuadMesh(packet.nodes, hardNodes, sizes, elements, coordinates, connectivity, size,
                                       false, interrupt);
  const int r = CBaseMeshTool::gen_QuadMesh(packet.nodes, hardNodes, sizes, elements, coordinates, connectivity,
                                            size, !needsTriangles, interrupt);
  if (r == 0) return 0;
  // The all-quadrilateral method falls back to quad-dominant where its boundary does not fit.
  return needsTriangles || anyTriangle(elements) ? 2 : 1;
}

// The in-house path: the mesher on the packet, then its elements as records.
int meshInHouse(Mesh_Packet_2D& packet, CArray<T_MESH_ELEM_D, T_MESH_ELEM_D&>& elements, int elementType,
                bool (*interrupt)()) {
  packet.scale = 1.0;
  if (elementType == 0) packet.element_type = mesher_2d::InHouseMesher::kAllQuad;
  if (elementType == 1) packet.element_type = mesher_2d::InHouseMesher::kQuadDominant;
  if (elementType == 2) packet.element_type = mesher_2d::InHouseMesher::kTriangles;
  {
    auto mesher = std::make_unique<mesher_2d::InHouseMesher>();
    try {
      mesher->generate(packet, interrupt);
    } catch (const mesher_2d::interrupt_exception&) {
      mesher.reset();
      MessageBoxA(nullptr, CMsgDll::LoadStr("IDS_MESHGEN___MSG9", 0), CMsgDll::LoadStr("IDS_MESHGEN___MSG8", 0),
                  MB_OK | MB_ICONINFORMATION);
      return 0;
    } catch (const std::exception& e) {
      mesher.reset();
      MessageBoxA(nullptr, e.what(), CMsgDll::LoadStr("IDS_MESHGEN___MSG8", 0), MB_OK | MB_ICONEXCLAMATION);
      return 0;
    }
  }

  const int count = static_cast<int>(packet.elements.size());
  elements.RemoveAll();
  elements.SetSize(count);
  for (int j = 0; j < count; ++j) {
    const std::vector<int>& v = packet.elements[static_cast<size_t>(j)].nodes;
    T_MESH_ELEM_D& e = elements[j];
    e.Initialize();
    const int n = v.size() == 3 ? 3 : 4;
    e.nType = n == 3 ? 5 : 9;
    e.aNodes.SetSize(n);
    for (int k = 0; k < n; ++k) e.aNodes[k] = k < static_cast<int>(v.size()) ? static_cast<unsigned>(v[k]) : 0u;
  }
  // Quadrilaterals only were asked: triangles in the mesh are told as by the kit path.
  return elementType == 0 && anyTriangle(elements) ? 2 : 1;
}

}  // namespace

int CBaseMeshTool::MeshGenerator2D(Mesh_Packet_2D& packet, CArray<T_MESH_ELEM_D, T_MESH_ELEM_D&>& elements,
                                   int mesherChoice, int elementType, bool (*interrupt)(),
                                   CArray<unsigned int, unsigned int>& failed) {
  CProfiler profiler("BaseMeshTool_Generate.cpp", __LINE__, "'int CBaseMeshTool::MeshGenerator2D()'");
  if (mesherChoice == 2 || (mesherChoice == 0 && elementType == 2)) {
    const int r = meshByDrivers(packet, elements, elementType, interrupt, failed);
    if (r != 3) return r;
  }
  return meshInHouse(packet, elements, elementType, interrupt);
}
