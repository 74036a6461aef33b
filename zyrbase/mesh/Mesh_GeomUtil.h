// The records in which the planar-area meshing hands its mesh to the host (T_MESH_NODE_D,
// T_MESH_ELEM_D), the edge-division record MESHSIZEINFO, and the utilities CMeshUtil (mid
// node, Esc-key poll) and CMeshGeomUtil (edge end points, seed ratios, appending a node).
#pragma once

#include "zyrbase/geometry/UserDefType.h"
#include "zyrbase/platform/CArray.h"
#include "zyrbase/platform/Export.h"

// One mesh node. The ints travel with the node and are not interpreted by the library.
struct ZYRBASE_API T_MESH_NODE_D {
  double x;
  double y;
  double z;
  int nAttr;        // 1 after Initialize
  int nReserve[3];  // 0 after Initialize

  T_MESH_NODE_D();
  T_MESH_NODE_D(const T_MESH_NODE_D& other);
  T_MESH_NODE_D& operator=(const T_MESH_NODE_D& other);
  void Initialize();
};

// One mesh element: type 5 three-node triangle, 9 four-node quadrilateral, 22 six-node and
// 23 eight-node element. Node numbers are 0-based positions in the node array.
struct ZYRBASE_API T_MESH_ELEM_D {
  int nType;
  int nReserve[5];  // 0 after Initialize
  CArray<unsigned int, unsigned int> aNodes;
  CArray<unsigned int, unsigned int> aSubNodes;  // never filled by the library
  int nAttr[2];     // 1 and 0 after Initialize

  T_MESH_ELEM_D();
  explicit T_MESH_ELEM_D(int type);
  T_MESH_ELEM_D(const T_MESH_ELEM_D& other);
  ~T_MESH_ELEM_D();
  T_MESH_ELEM_D& operator=(const T_MESH_ELEM_D& other);
  void Initialize();
  // 1 when every int and both lists (sizes and entries in order) are equal, else 0.
  int IsEqualElem(const T_MESH_ELEM_D& other) const;
};

// How an edge is divided into seed segments. Method 0 by element size, 1 into a number of
// segments; any other method leaves the edge without seed points. The members after the
// element size are carried for the host and not read by the library.
struct ZYRBASE_API MESHSIZEINFO {
  int nUse;            // 1 at construction
  int nMethod;         // 0 at construction
  int nDivision;       // segment count of method 1
  double dElemSize;    // segment length aimed at by method 0
  int nReserve[3];
  double dReserve[2];
  int nReserve2;
  double dReserve2[2];
  CArray<double, double> aRatio;

  MESHSIZEINFO();
  MESHSIZEINFO(const MESHSIZEINFO& other);
  ~MESHSIZEINFO();
  MESHSIZEINFO& operator=(const MESHSIZEINFO& other);
};

class ZYRBASE_API CMeshUtil {
 public:
  CMeshUtil();
  CMeshUtil(const CMeshUtil& other);
  CMeshUtil& operator=(const CMeshUtil& other);
  virtual ~CMeshUtil();

  // mid's x, y and z := the averages of a's and b's; answers 1.
  static int GetMidNode(const T_MESH_NODE_D& a, const T_MESH_NODE_D& b, T_MESH_NODE_D& mid);
  // Takes the next pending key-down from the host's queue and answers whether it is Esc; a
  // key press of any other key is consumed and answers false. The interrupt callback of the
  // meshing stages.
  static bool checkESC_interruption();
};

class ZYRBASE_API CMeshGeomUtil {
 public:
  CMeshGeomUtil();
  ~CMeshGeomUtil();
  CMeshGeomUtil& operator=(const CMeshGeomUtil& other);

  static T_POINT3D FirstVertexPnt(const T_LINE_G& line);
  static T_POINT3D LastVertexPnt(const T_LINE_G& line);
  // The seed ratios of the line, ascending from 0 to 1, by the record's division rule; true
  // with an empty list for a method other than 0 and 1.
  static bool make_RatioArray(CArray<double, double>& ratios, const T_LINE_G& line, MESHSIZEINFO info);
  // An even division by the record's method 0 or 1 (the int is not read). False, with the
  // list empty, for another method, an element size that is not above 0 (method 0), a
  // negative count (method 1) or a count that does not fit an int.
  static bool make_RatioArray_Linear(CArray<double, double>& ratios, const T_LINE_G& line, MESHSIZEINFO info,
                                     int nUnused);
  // Appends a node at the point.
  static void putNode(CArray<T_MESH_NODE_D, T_MESH_NODE_D&>& nodes, const T_POINT3D& point);
};
