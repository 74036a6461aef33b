// CAutoMesh_PlanarArea: the exported entry of planar-area meshing. It seeds the edges of a
// planar area, builds its mesh domains, meshes each domain on its own and keeps the nodes and
// elements of all runs; AUTOMESH_ARGUMENTS is the option record the host fills.
#pragma once

#include "zyrbase/geometry/UserDefType.h"
#include "zyrbase/mesh/Mesh_GeomUtil.h"
#include "zyrbase/mesh/Mesh_Packet_2D.h"
#include "zyrbase/platform/CArray.h"
#include "zyrbase/platform/CMap.h"
#include "zyrbase/platform/Export.h"

// The options of a run, as the host fills them.
struct AUTOMESH_ARGUMENTS {
  int nQuadSwitch = 0;      // non-zero: the second mesher switch of every domain packet
  int nKeepInner = 0;       // non-zero: a domain inside another is also a domain of its own
  int nAttachOpen = 1;      // zero: leftover edges and isolated points are not attached
  int nReserve = 0;         // kept in the object for the host
  int nMesher = 2;          // 2 the kit drivers, 0 the kit for triangles only, else in-house
  int nElemType = 2;        // 0 quadrilaterals only, 1 quad-dominant, 2 triangles
  double dElemSize = 1.0;   // target element size inside the domains
  MESHSIZEINFO MeshSize;    // how each edge is divided into seed segments
};

typedef CArray<T_POINT3D, T_POINT3D&> CMeshOutline;

class ZYRBASE_API CAutoMesh_PlanarArea {
 public:
  CAutoMesh_PlanarArea();
  CAutoMesh_PlanarArea(const CAutoMesh_PlanarArea&) = delete;
  CAutoMesh_PlanarArea& operator=(const CAutoMesh_PlanarArea&) = delete;
  virtual ~CAutoMesh_PlanarArea();

  // Meshes the planar area of the lines (straight or arcs in one plane) with the points as
  // nodes. Appends the nodes and elements to AllNodes/AllElems, one element count per
  // domain, and one new outline (corner points) per closed wire of every domain; the
  // caller owns the outlines. marks: empty, or one entry per line (exactly 1.0 keeps the
  // line in one piece). Answers 0 meshed as asked; 1 quad-dominant used because a line is
  // shorter than the element size (minSize := that length); 2 a domain that was to have
  // quadrilaterals only got triangles too; -1 stopped or failed, with the arrays and counts
  // as they were before the call and no outlines.
  int AutoMesh_PlanarArea(CArray<T_LINE_G, T_LINE_G&>& lines, CArray<T_POINT3D, T_POINT3D&>& points,
                          const AUTOMESH_ARGUMENTS& args, int nArg4, int nArg5, CArray<int, int>& elemCounts,
                          double& minSize, CArray<double, double&>& marks,
                          CArray<CMeshOutline*, CMeshOutline*>& outlines);

  // The run itself: 1 done (nChangeMethod 0, 1 or 2), 0 refused, failed or stopped (the
  // arrays and counts put back as they were).
  int AutoMeshGeneration(CArray<T_LINE_G, T_LINE_G&>& lines, CArray<T_POINT3D, T_POINT3D&>& points,
                         CArray<int, int>& elemCounts, int& nChangeMethod, CArray<double, double&>& marks,
                         CArray<CMeshOutline*, CMeshOutline*>& outlines);

  virtual CArray<T_MESH_ELEM_D, T_MESH_ELEM_D&>& AllElems();
  virtual CArray<T_MESH_NODE_D, T_MESH_NODE_D&>& AllNodes();
  double GetMinMeshSize() const;

  // Renumbers the boundary node list after Merge2DMesh: merged nodes leave it, moved ones
  // take their new numbers.
  void SetBdyNode(const CMap<unsigned int, unsigned int, unsigned int, unsigned int>& merged,
                  const CMap<unsigned int, unsigned int, unsigned int, unsigned int>& moved);
  CArray<int, int>& BdyNodes() { return m_aBdyNode; }

  // The seed points of every line by its ratios, and the given points with no size.
  static void build_2DPnts(CArray<T_LINE_G, T_LINE_G&>& lines, CArray<T_POINT3D, T_POINT3D&>& points,
                           CMap<int, int, CArray<double, double>*, CArray<double, double>*>& edgeRatios,
                           CArray<T_POINT2D, T_POINT2D&>& AllPnt2d, CArray<T_POINT2D, T_POINT2D&>& VtxPnts,
                           CArray<double, double&>& seqVtxSize);

  // Appends the planar area's nodes and edge chains to the packet: the given points (fixed
  // and free, sized by seqVtxSize), then the seed points (fixed), and one chain per edge
  // that names the seed points of that edge, its type left unset.
  static void Construct_MeshPacket2D(mesh_packet_2d::Mesh_Packet_2D& packet,
                                     CMap<int, int, CArray<double, double>*, CArray<double, double>*>& edgeRatios,
                                     const CArray<T_POINT2D, T_POINT2D&>& AllPnt2d,
                                     const CArray<T_POINT2D, T_POINT2D&>& VtxPnts,
                                     const CArray<double, double&>& seqVtxSize);

 protected:
  void DeleteEdgeMap();

 private:
  // Asks the stop question when Esc is pending: true when the user answers Yes.
  static bool stopAsked();
  // Meshes domain d of the packet and appends its mesh; false on a failure or a stop.
  bool meshDomain(const mesh_packet_2d::Mesh_Packet_2D& mp, const mesh_packet_2d::Mesh_Packet_2D::I_Domain& d,
                  int workingType, double z, CArray<int, int>& elemCounts, int& nChangeMethod,
                  CArray<CMeshOutline*, CMeshOutline*>& outlines);

  T_POINT3D m_ptBase;
  CMap<int, int, CArray<double, double>*, CArray<double, double>*> m_mapEdgeRatio;
  int m_nMesher;
  int m_nElemType;
  int m_nReserve;
  int m_nFirstSwitchSource;
  int m_nQuadSwitch;
  int m_nKeepInner;
  int m_nAttachOpen;
  double m_dElemSize;
  double m_dMinSeedDist;
  double m_dMinMeshSize;
  double m_dMinSeedDist10;
  CArray<T_MESH_ELEM_D, T_MESH_ELEM_D&> m_aElems;
  CArray<T_MESH_NODE_D, T_MESH_NODE_D&> m_aNodes;
  MESHSIZEINFO m_MeshSize;
  int m_nArg4;
  int m_nArg5;
  CArray<int, int> m_aBdyNode;
};
