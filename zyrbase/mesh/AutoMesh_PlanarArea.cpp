// CAutoMesh_PlanarArea: seeding the edges of a planar area, building its mesh packet and
// domains, and meshing and collecting every domain.
#include "zyrbase/mesh/AutoMesh_PlanarArea.h"

#include <algorithm>
#include <cfloat>
#include <unordered_map>
#include <vector>

#include "zyrbase/base/MsgDll.h"
#include "zyrbase/base/Profiler.h"
#include "zyrbase/math/CompFunc.h"
#include "zyrbase/math/MathFunc.h"
#include "zyrbase/math/math_lib.h"
#include "zyrbase/mesh/BaseMeshTool.h"
#include "zyrbase/mesh/TriEngine.h"
#include "zyrbase/platform/MessageBox.h"
#include "zyrbase/platform/ZyrAssert.h"

using mesh_packet_2d::Mesh_Packet_2D;

// The DBL_MAX starting values mean "nothing measured yet": the first real length handed to
// std::min is smaller and replaces them. A caller that reads the minimum before any run therefore
// gets DBL_MAX, not zero.
CAutoMesh_PlanarArea::CAutoMesh_PlanarArea()
    : m_mapEdgeRatio(10),
      m_nMesher(2),
      m_nElemType(2),
      m_nReserve(0),
      m_nFirstSwitchSource(0),
      m_nQuadSwitch(0),
      m_nKeepInner(0),
      m_nAttachOpen(1),
      m_dElemSize(1.0),
      m_dMinSeedDist(DBL_MAX),
      m_dMinMeshSize(DBL_MAX),
      m_dMinSeedDist10(DBL_MAX / 10.0),
      m_nArg4(0),
      m_nArg5(0) {
  CProfiler profiler("AutoMesh_PlanarArea.cpp", __LINE__, "'CAutoMesh_PlanarArea::CAutoMesh_PlanarArea()'");
  m_ptBase.x = m_ptBase.y = m_ptBase.z = 0.0;
}

// The edge map holds raw pointers to heap lists, so emptying the map alone would leak them;
// DeleteEdgeMap deletes each list first.
CAutoMesh_PlanarArea::~CAutoMesh_PlanarArea() {
  CProfiler profiler("AutoMesh_PlanarArea.cpp", __LINE__, "'CAutoMesh_PlanarArea::~CAutoMesh_PlanarArea()'");
  m_aElems.RemoveAll();
  m_aNodes.RemoveAll();
  DeleteEdgeMap();
}

// Hands out the member array itself, so changes by the caller change this object. Node numbers
// stored in these elements are positions in AllNodes(), and the two arrays must be kept in step. A
// new run appends to both without clearing earlier results.
CArray<T_MESH_ELEM_D, T_MESH_ELEM_D&>& CAutoMesh_PlanarArea::AllElems() {
  CProfiler profiler("AutoMesh_PlanarArea.cpp", __LINE__, "'CAutoMesh_PlanarArea::AllElems()'");
  return m_aElems;
}

CArray<T_MESH_NODE_D, T_MESH_NODE_D&>& CAutoMesh_PlanarArea::AllNodes() {
  CProfiler profiler("AutoMesh_PlanarArea.cpp", __LINE__, "'CAutoMesh_PlanarArea::AllNodes()'");
  return m_aNodes;
}

// Stays at DBL_MAX unless the last run changed its working type because of a line length;
// AutoMesh_PlanarArea therefore reads it only when the run reports 1.
double CAutoMesh_PlanarArea::GetMinMeshSize() const {
  CProfiler profiler("AutoMesh_PlanarArea.cpp", __LINE__, "'double CAutoMesh_PlanarArea::GetMinMeshSize()'");
  return m_dMinMeshSize;
}

// Frees every ratio list, then empties the map, which leaves no dangling pointers and makes a
// second call harmless. Each run starts with it, because the lists of a finished run stay in the
// map until then.
void CAutoMesh_PlanarArea::DeleteEdgeMap() {
  CProfiler profiler("AutoMesh_PlanarArea.cpp", __LINE__, "'void CAutoMesh_PlanarArea::DeleteEdgeMap()'");
  POSITION pos = m_mapEdgeRatio.GetStartPosition();
  int key = 0;
  CArray<double, double>* list = nullptr;
  while (pos) {
    m_mapEdgeRatio.GetNextAssoc(pos, key, list);
    if (list) list->RemoveAll();
    delete list;
  }
  m_mapEdgeRatio.RemoveAll();
}

// Brings the stored boundary node numbers up to date after a renumbering. A number found in merged
// is dropped, whatever value it maps to; one found only in moved is replaced; others stay. With
// nodes 4, 7, 9, merged holding 7 and moved mapping 9 to 8, the result is 4, 8.
void CAutoMesh_PlanarArea::SetBdyNode(const CMap<unsigned int, unsigned int, unsigned int, unsigned int>& merged,
                                      const CMap<unsigned int, unsigned int, unsigned int, unsigned int>& moved) {
  CProfiler profiler("AutoMesh_PlanarArea.cpp", __LINE__, "'void CAutoMesh_PlanarArea::SetBdyNode()'");
  // Runs from the end because RemoveAt shifts later entries down; a forward loop would skip the
  // entry after each removal.
  for (int i = m_aBdyNode.GetSize() - 1; i >= 0; --i) {
    const unsigned int old = static_cast<unsigned int>(m_aBdyNode[i]);
    unsigned int now = 0;
    if (merged.Lookup(old, now))
      m_aBdyNode.RemoveAt(i);
    else if (moved.Lookup(old, now))
      m_aBdyNode[i] = static_cast<int>(now);
  }
}

// The question appears only after an interruption has been detected, so polling this between steps
// costs the user nothing. Any answer but Yes lets the run go on.
bool CAutoMesh_PlanarArea::stopAsked() {
  if (!CMeshUtil::checkESC_interruption()) return false;
  return AfxMessageBox(CMsgDll::LoadStr("IDS_TM_MESH_QST_STOP_MESH", 0), MB_YESNO | MB_ICONQUESTION, 0) == IDYES;
}

// Copies the arguments into members, runs the generation and turns its outcome into one code: -1
// for a stop or a failure, 0 for a plain run, 1 when a line length changed the working type, 2
// when the mesher returned 2 for some domain. minSize is written only for code 1.
int CAutoMesh_PlanarArea::AutoMesh_PlanarArea(CArray<T_LINE_G, T_LINE_G&>& lines,
                                              CArray<T_POINT3D, T_POINT3D&>& points, const AUTOMESH_ARGUMENTS& args,
                                              int nArg4, int nArg5, CArray<int, int>& elemCounts, double& minSize,
                                              CArray<double, double&>& marks,
                                              CArray<CMeshOutline*, CMeshOutline*>& outlines) {
  CProfiler profiler("AutoMesh_PlanarArea.cpp", __LINE__, "'BOOL CAutoMesh_PlanarArea::AutoMesh_PlanarArea()'");
  m_nQuadSwitch = args.nQuadSwitch;
  m_nKeepInner = args.nKeepInner;
  m_nAttachOpen = args.nAttachOpen;
  m_nReserve = args.nReserve;
  m_nMesher = args.nMesher;
  m_nElemType = args.nElemType;
  m_dElemSize = args.dElemSize;
  m_MeshSize = args.MeshSize;
  m_nArg4 = nArg4;
  m_nArg5 = nArg5 + 1;

  int nChangeMethod = -1;
  if (stopAsked()) return -1;
  outlines.RemoveAll();
  // Domains meshed before the failing one have already added their outlines, and the generation's
  // own rollback does not cover that array. The outlines are deleted here so that the caller gets
  // an empty list with -1.
  if (AutoMeshGeneration(lines, points, elemCounts, nChangeMethod, marks, outlines) == 0) {
    for (int i = outlines.GetSize() - 1; i >= 0; --i) {
      delete outlines[i];
      outlines[i] = nullptr;
    }
    outlines.RemoveAll();
    return -1;
  }
  if (nChangeMethod == 1) minSize = GetMinMeshSize();
  return nChangeMethod;
}

namespace {

// Corner points of a closed chain of local nodes: its first node, then every node where the
// boundary turns. Null for a chain that is not closed or has fewer than 3 corners.
CMeshOutline* outlineOf(const Mesh_Packet_2D::I_Node_Chain& chain, const std::vector<Mesh_Packet_2D::I_Node>& nodes,
                        double z) {
  const size_t n = chain.nodes.size();
  // A closed chain repeats its first point at the end, so the smallest one, a triangle, has four
  // entries.
  if (n < 4) return nullptr;
  const double* first = nodes[static_cast<size_t>(chain.nodes.front())].xy;
  const double* last = nodes[static_cast<size_t>(chain.nodes.back())].xy;
  // Closure is judged by exactly equal coordinates, not by node index, so two separate nodes at
  // one place also close the chain. There is no tolerance.
  if (first[0] != last[0] || first[1] != last[1]) return nullptr;
  auto p = [&](size_t k) { return nodes[static_cast<size_t>(chain.nodes[k])].xy; };
  // Tests the two consecutive pieces a-b and b-c; a nonzero result marks b as a corner. The
  // computed crossing point is not used.
  auto turns = [](const double* a, const double* b, const double* c) {
    const double l1[2][2] = {{a[0], a[1]}, {b[0], b[1]}};
    const double l2[2][2] = {{b[0], b[1]}, {c[0], c[1]}};
    double cross[2];
    return CMathFunc::mathLineLineCross2D(l1, l2, cross) != 0;
  };
  auto* outline = new CMeshOutline;
  auto add = [&](const double* q) {
    T_POINT3D point;
    point.x = q[0];
    point.y = q[1];
    point.z = z;
    outline->Add(point);
  };
  add(first);
  for (size_t j = 0; j + 1 < n; ++j) {
    if (j + 2 == n) {
      if (turns(p(j), p(j + 1), p(0))) add(p(j + 1));
      break;
    }
    if (turns(p(j), p(j + 1), p(j + 2))) add(p(j + 1));
  }
  // The outline is still owned here, so it must be deleted before returning null; otherwise
  // ownership passes to the caller.
  if (outline->GetSize() < 3) {
    delete outline;
    return nullptr;
  }
  return outline;
}

}  // namespace

// Meshes one domain as a small packet of its own, then appends its nodes and elements to the
// members. On false, outlines already added remain, and the caller has to discard them.
bool CAutoMesh_PlanarArea::meshDomain(const Mesh_Packet_2D& mp, const Mesh_Packet_2D::I_Domain& d, int workingType,
                                      double z, CArray<int, int>& elemCounts, int& nChangeMethod,
                                      CArray<CMeshOutline*, CMeshOutline*>& outlines) {
  // The domain's chains and nodes, renumbered to local positions in ascending packet order.
  std::vector<Mesh_Packet_2D::I_Node_Chain> chains;
  // Starts from the domain's own nodes and adds those of its chains, so both kinds share one
  // numbering.
  std::vector<int> indices(d.nodes);
  for (int w : d.wires) {
    if (w < 0 || w >= static_cast<int>(mp.chains.size())) return false;
    chains.push_back(mp.chains[static_cast<size_t>(w)]);
    indices.insert(indices.end(), chains.back().nodes.begin(), chains.back().nodes.end());
  }
  std::sort(indices.begin(), indices.end());
  // Leaves each packet index once, and its position becomes the local number. Domain nodes 9, 2
  // with chain 5, 7, 5 give 2, 5, 7, 9; the chain is then rewritten as 1, 2, 1.
  indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
  // The list is sorted, so checking its two ends proves that every index is within the packet.
  if (!indices.empty() && (indices.front() < 0 || indices.back() >= static_cast<int>(mp.nodes.size()))) return false;
  std::unordered_map<int, int> local;
  local.reserve(indices.size());
  Mesh_Packet_2D domain;
  domain.nodes.reserve(indices.size());
  for (int i : indices) {
    local.emplace(i, static_cast<int>(domain.nodes.size()));
    domain.nodes.push_back(mp.nodes[static_cast<size_t>(i)]);
  }
  // Every chain node went into the index list above, so the lookup finds an entry for each; a
  // missing one would silently become local node 0.
  for (Mesh_Packet_2D::I_Node_Chain& c : chains)
    for (int& v : c.nodes) v = local[v];

  // Must come before the chains are moved into the domain and before meshing, while they still
  // describe the bare boundary.
  for (const Mesh_Packet_2D::I_Node_Chain& c : chains)
    if (CMeshOutline* outline = outlineOf(c, domain.nodes, z)) outlines.Add(outline);

  // Taken before any node of this domain is appended, so it is the position its local node 0 will
  // get.
  const int offset = m_aNodes.GetSize();
  // Working type 2 turns both switches off, whatever the members say.
  domain.mesher_switch_1 = workingType != 2 && m_nFirstSwitchSource != 0;
  domain.mesher_switch_2 = workingType != 2 && m_nQuadSwitch != 0;
  domain.mesh_size = m_dElemSize;
  domain.chains = std::move(chains);

  CArray<T_MESH_ELEM_D, T_MESH_ELEM_D&> elems;
  CArray<unsigned int, unsigned int> failed;
  const int r =
      CBaseMeshTool::MeshGenerator2D(domain, elems, m_nMesher, workingType, &CMeshUtil::checkESC_interruption, failed);
  // A triangle-kit error (-1) has been shown already; it fails the run as any other.
  if (r == 0 || r == -1) return false;
  // Overwrites a 1 set earlier by the line lengths, so the run then reports 2 and minSize is left
  // unwritten.
  if (r == 2) nChangeMethod = 2;

  // Reads the list after meshing, so nodes the mesher added to it are stored too. The order must
  // not change, because elements refer to nodes by position.
  for (const Mesh_Packet_2D::I_Node& node : domain.nodes) {
    T_POINT3D point;
    point.x = node.xy[0];
    point.y = node.xy[1];
    point.z = z;
    CMeshGeomUtil::putNode(m_aNodes, point);
  }
  const int first = m_aElems.GetSize();
  m_aElems.SetSize(first + elems.GetSize());
  for (int j = 0; j < elems.GetSize(); ++j) {
    T_MESH_ELEM_D& e = m_aElems[first + j];
    e = elems[j];
    // Turns local node numbers into positions in m_aNodes: with 120 nodes stored before this
    // domain, local node 5 becomes 125.
    for (int k = 0; k < e.aNodes.GetSize(); ++k) e.aNodes[k] += static_cast<unsigned int>(offset);
  }
  elemCounts.Add(elems.GetSize());
  return true;
}

// Seeds every line, gathers the points into one packet, lets Seek_UnusedIndex work on it, then
// meshes domain by domain. Returns 1 on success and 0 on failure or stop.
int CAutoMesh_PlanarArea::AutoMeshGeneration(CArray<T_LINE_G, T_LINE_G&>& lines,
                                             CArray<T_POINT3D, T_POINT3D&>& points, CArray<int, int>& elemCounts,
                                             int& nChangeMethod, CArray<double, double&>& marks,
                                             CArray<CMeshOutline*, CMeshOutline*>& outlines) {
  CProfiler profiler("AutoMesh_PlanarArea.cpp", __LINE__, "'BOOL CAutoMesh_PlanarArea::AutoMeshGeneration()'");
  DeleteEdgeMap();
  m_dMinMeshSize = DBL_MAX;
  // A local copy, since a line length may change the type for this run while m_nElemType keeps the
  // requested one.
  int workingType = m_nElemType;
  // Marks, when given, name every line; a run without lines has nothing to mesh.
  if (lines.GetSize() == 0 || (marks.GetSize() != 0 && marks.GetSize() < lines.GetSize())) return 0;

  // A domain with n boundary seeds has at least n - 2 triangles: a line with more seeds than
  // the engine's element limit can never be meshed and is refused before its seeds are made.
  for (int i = 0; i < lines.GetSize(); ++i) {
    // A line marked 1.0 is not divided: it gets only its two ends, so the limit cannot concern it.
    if (marks.GetSize() != 0 && marks[i] == 1.0) continue;
    double seeds = 2.0;
    if (m_MeshSize.nMethod == 0 && m_MeshSize.dElemSize > 0.0)
      seeds = lines[i].GetLineLength() / m_MeshSize.dElemSize + 1.0;
    else if (m_MeshSize.nMethod == 1)
      seeds = static_cast<double>(m_MeshSize.nDivision) + 1.0;
    // A line of length 10 with element size 0.5 counts as 21 seeds. The count stays a double, so a
    // huge quotient cannot overflow an int before the comparison.
    if (seeds > tri_engine::kMaxElements + 2.0) {
      MessageBoxA(nullptr, CMsgDll::LoadStr("IDS_MESHGEN___MSG6", 0), CMsgDll::LoadStr("IDS_MESHGEN___MSG11", 0),
                  MB_OK | MB_ICONEXCLAMATION);
      return 0;
    }
  }

  for (int i = 0; i < lines.GetSize(); ++i) {
    auto* ratios = new CArray<double, double>;
    if (marks.GetSize() != 0 && marks[i] == 1.0) {
      ratios->Add(0.0);
      ratios->Add(1.0);
    } else if (!CMeshGeomUtil::make_RatioArray(*ratios, lines[i], m_MeshSize) || ratios->GetSize() < 2) {
      // A line without two seed points has no chain the domains can use.
      delete ratios;
      // The list of the current line was not yet in the map and is deleted separately; this call
      // frees those of the lines before it.
      DeleteEdgeMap();
      return 0;
    }
    // The map owns the list from here on. Keys are the line indices 0, 1, 2 and so on without
    // gaps, which Construct_MeshPacket2D relies on.
    m_mapEdgeRatio[i] = ratios;
    if (workingType == 0 && m_MeshSize.nMethod == 0) {
      const double length = lines[i].GetLineLength();
      if (CCompFunc::CompRealTol(m_MeshSize.dElemSize, length, 1e-5) == 1) {
        m_dMinMeshSize = std::min(m_dMinMeshSize, length);
        workingType = 1;
        nChangeMethod = 1;
      }
    }
  }

  CArray<T_POINT2D, T_POINT2D&> AllPnt2d, VtxPnts;
  CArray<double, double&> seqVtxSize;
  build_2DPnts(lines, points, m_mapEdgeRatio, AllPnt2d, VtxPnts, seqVtxSize);

  // From here on a stop or a failure puts the arrays back as they were.
  const int nodeCount = m_aNodes.GetSize(), elemCount = m_aElems.GetSize(), countCount = elemCounts.GetSize();
  // Shrinking to the recorded sizes removes only what this run appended; results of earlier runs
  // survive. It returns 0 so that callers can write return fail().
  auto fail = [&] {
    m_aNodes.SetSize(nodeCount);
    m_aElems.SetSize(elemCount);
    elemCounts.SetSize(countCount);
    return 0;
  };
  if (stopAsked()) return fail();

  Mesh_Packet_2D mp;
  Construct_MeshPacket2D(mp, m_mapEdgeRatio, AllPnt2d, VtxPnts, seqVtxSize);
  m_dMinSeedDist = DBL_MAX;
  for (int i = 0; i + 1 < AllPnt2d.GetSize(); ++i) {
    const double d = math_lib::distance_2d(AllPnt2d[i].x, AllPnt2d[i].y, AllPnt2d[i + 1].x, AllPnt2d[i + 1].y);
    // Neighbouring lines each contribute their shared end, giving consecutive points at distance
    // 0. Skipping distances under 1e-5 keeps such pairs from becoming the minimum.
    if (d >= 1e-5) m_dMinSeedDist = std::min(m_dMinSeedDist, d);
  }
  m_dMinSeedDist10 = m_dMinSeedDist / 10.0;

  std::vector<int> freeChains, outsideNodes;
  // Construct_MeshPacket2D fills only nodes and chains, so the domains looped over below come from
  // this call.
  if (!CBaseMeshTool::Seek_UnusedIndex(mp, freeChains, outsideNodes, m_nKeepInner, m_nAttachOpen == 0 ? 1 : 0,
                                       &CMeshUtil::checkESC_interruption)) {
    DeleteEdgeMap();
    return fail();
  }

  // The mesh is computed in x and y only; all resulting nodes and outlines get the height of the
  // first line's start, so the area is taken to lie at constant z.
  const double z = lines[0].p1.z;
  for (const Mesh_Packet_2D::I_Domain& d : mp.domains) {
    if (stopAsked()) return fail();
    if (!meshDomain(mp, d, workingType, z, elemCounts, nChangeMethod, outlines)) return fail();
  }
  // Still -1 means that neither a line length nor the mesher changed the method; 0 keeps that
  // apart from the -1 that reports failure.
  if (nChangeMethod == -1) nChangeMethod = 0;
  return 1;
}

// Appends the seeds line by line in index order, and within a line in ratio order, without merging
// equal points. Construct_MeshPacket2D cuts this flat list back into lines by counting, so the
// order must stay.
void CAutoMesh_PlanarArea::build_2DPnts(CArray<T_LINE_G, T_LINE_G&>& lines, CArray<T_POINT3D, T_POINT3D&>& points,
                                        CMap<int, int, CArray<double, double>*, CArray<double, double>*>& edgeRatios,
                                        CArray<T_POINT2D, T_POINT2D&>& AllPnt2d,
                                        CArray<T_POINT2D, T_POINT2D&>& VtxPnts, CArray<double, double&>& seqVtxSize) {
  CProfiler profiler("AutoMesh_PlanarArea.cpp", __LINE__, "'void CAutoMesh_PlanarArea::build_2DPnts()'");
  for (int i = 0; i < lines.GetSize(); ++i) {
    CArray<double, double>* ratios = nullptr;
    if (!edgeRatios.Lookup(i, ratios) || !ratios) continue;
    for (int k = 0; k < ratios->GetSize(); ++k) {
      T_POINT3D p;
      lines[i].GetPosByRatio(p, (*ratios)[k]);
      T_POINT2D q;
      q.x = p.x;
      q.y = p.y;
      AllPnt2d.Add(q);
    }
  }
  for (int i = 0; i < points.GetSize(); ++i) {
    T_POINT2D q;
    q.x = points[i].x;
    q.y = points[i].y;
    VtxPnts.Add(q);
    double zero = 0.0;
    seqVtxSize.Add(zero);
  }
}

// Puts the given points first and the seeds after them, then makes one chain per line. With 3
// given points and lines of 4 and 2 seeds, chain 0 is 3, 4, 5, 6 and chain 1 is 7, 8.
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
    // Set only for the given points; the seeds below belong to chains and keep the default.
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
    // A missing list counts as zero seeds, and its empty chain is still added, so chain i always
    // stands for line i.
    const int k = (found && ratios) ? ratios->GetSize() : 0;
    Mesh_Packet_2D::I_Node_Chain chain;
    chain.id = i;
    for (int j = 0; j < k; ++j) chain.nodes.push_back(next + j);
    next += k;
    packet.chains.push_back(chain);
  }
  // Holds only when the lists together have exactly as many ratios as there are seed points;
  // otherwise chains would refer to wrong nodes.
  ZYR_ASSERT(next == static_cast<int>(packet.nodes.size()));
}
