// Section records exchanged with the host: outline vertices and polygons, thick line segments,
// the 39 computed section properties, composite-section parts, the section definition and the
// stiffener data of stiffened steel girders.
//
// Records of plain values where a double may follow an int use 4-byte packing (no gap), so
// their layout is the one hosts and files rely on; the vertex is packed too, since it lies
// inside packed records. Records of doubles only (the property record and the parts) have that
// layout without packing and keep their natural alignment. Records that hold strings or arrays
// keep the natural alignment as well: their layout is the compiler's anyway, and packing
// would misalign the string and array members.
//
// Every record: public fields; the default constructor calls Initialize, which puts the default
// into every field; copies go field by field. Outline records call the section plane's axes x
// (across) and y (up); the property record calls the same axes y and z.
#pragma once

#include <type_traits>

#include "zyrbase/platform/CArray.h"
#include "zyrbase/platform/CString.h"
#include "zyrbase/platform/Export.h"

#pragma pack(push, 4)

struct ZYRBASE_API ZYR_GSEC_VERTEX {
  double dX;
  double dY;

  ZYR_GSEC_VERTEX() { Initialize(); }
  ZYR_GSEC_VERTEX(double x, double y) : dX(x), dY(y) {}
  void Initialize() { dX = dY = 0.0; }
  ZYR_GSEC_VERTEX& Set(double x, double y) {
    dX = x;
    dY = y;
    return *this;
  }
  // Exact comparison, no tolerance.
  bool IsSame(const ZYR_GSEC_VERTEX& other) const { return dX == other.dX && dY == other.dY; }
};

// A vertex with the bulge of the arc to the next vertex (0 for a straight edge).
struct ZYRBASE_API ZYR_GSEC_VERTEX_EX {
  double dX;
  double dY;
  double dBulge;

  ZYR_GSEC_VERTEX_EX() { Initialize(); }
  void Initialize() { dX = dY = dBulge = 0.0; }
  ZYR_GSEC_VERTEX_EX& Set(double x, double y) {
    dX = x;
    dY = y;
    dBulge = 0.0;
    return *this;
  }
};

#pragma pack(pop)

// A closed polygon: the closing edge from the last vertex to the first is implied.
struct ZYRBASE_API ZYR_GSEC_POLYGON {
  CArray<ZYR_GSEC_VERTEX, ZYR_GSEC_VERTEX&> arVertex;

  ZYR_GSEC_POLYGON() { Initialize(); }
  void Initialize() { arVertex.RemoveAll(); }

  // Bounding box; four zeros for an empty polygon.
  void GetMaxMin(double& dXMax, double& dXMin, double& dYMax, double& dYMin) const;
  // Axis code 0 negates every y, 1 every x; any other code changes nothing.
  void Mirror(int nAxis);
  // About the origin, counter-clockwise for a positive angle in degrees.
  void Rotate(double dAngleDeg);
  void Translate(const ZYR_GSEC_VERTEX& offset);
};

struct ZYRBASE_API ZYR_GSEC_POLYGON_EX {
  CArray<ZYR_GSEC_VERTEX_EX, ZYR_GSEC_VERTEX_EX&> arVertex;

  ZYR_GSEC_POLYGON_EX() { Initialize(); }
  void Initialize() { arVertex.RemoveAll(); }
};

#pragma pack(push, 4)

// A plate along a segment. nPlateSide: 2 the plate lies left of Start->End, 3 right, any other
// value centred on the line.
struct ZYRBASE_API ZYR_GSEC_VERTEXLINE {
  ZYR_GSEC_VERTEX Start;
  ZYR_GSEC_VERTEX End;
  double dThick;
  int nPlateSide;

  ZYR_GSEC_VERTEXLINE() { Initialize(); }
  void Initialize() {
    Start.Initialize();
    End.Initialize();
    dThick = 0.0;
    nPlateSide = 0;
  }
  void GetMaxMin(double& dXMax, double& dXMin, double& dYMax, double& dYMin) const;
};

// A thick segment between two vertices (by index) of an outer polygon of the section record.
// Filled by the host: no constructor.
struct ZYR_GSEC_LINE {
  int nStart;
  int nEnd;
  double dThick;
  int nPlateSide;
  double dReserved[2];
};

#pragma pack(pop)

// A point of a girder outline list (default alignment).
struct ZYRBASE_API T_ZYR_SECT_POLYGON {
  double dX;
  double dY;
  double dZ;
  int nFlag;

  T_ZYR_SECT_POLYGON() { Initialize(); }
  void Initialize() {
    dX = dY = dZ = 0.0;
    nFlag = 0;
  }
};

// The 39 section properties, in the length unit L of the dimensions they came from.
struct ZYRBASE_API ZYR_SECT_STIFFNESS {
  double dArea;        // L^2  area
  double dCy;          // L    centroid, horizontal coordinate in the calculator's frame
  double dCz;          // L    centroid, vertical coordinate
  double dIyy;         // L^4  second moment about the horizontal centroidal axis
  double dIzz;         // L^4  second moment about the vertical centroidal axis
  double dRy;          // L    radius of gyration sqrt(Iyy/A)
  double dRz;          // L    radius of gyration sqrt(Izz/A)
  double dAsy;         // L^2  shear area, shear along the horizontal axis
  double dAsz;         // L^2  shear area, shear along the vertical axis
  double dJ;           // L^4  torsion constant
  double dCyp;         // L    centroid to the extreme fibre, +y side
  double dCym;         // L    centroid to the extreme fibre, -y side
  double dCzp;         // L    centroid to the extreme fibre, +z side
  double dCzm;         // L    centroid to the extreme fibre, -z side
  double dQyb;         // L^2  first moment about the horizontal axis over the cut width
  double dQzb;         // L^2  first moment about the vertical axis over the cut width
  double dExtra;       // -    always 0 after a calculation
  double dStressY[4];  // L    horizontal offsets of the four stress-check points
  double dStressZ[4];  // L    vertical offsets of the same points
  double dRmin;        // L    minimum (principal) radius of gyration
  double dZy;          // L^3  elastic modulus about the horizontal axis
  double dZz;          // L^3  elastic modulus about the vertical axis
  double dZpy;         // L^3  plastic modulus about the horizontal axis
  double dZpz;         // L^3  plastic modulus about the vertical axis
  double dPeriOut;     // L    outer perimeter
  double dPeriIn;      // L    inner perimeter (of the holes)
  double dTanTheta;    // -    tangent of the principal-axis angle
  double dCw;          // L^6  warping constant
  double dPnaYp;       // L    vertical plastic axis to the +y extreme fibre
  double dPnaYm;       // L    the same to the -y side
  double dPnaZp;       // L    horizontal plastic axis to the +z extreme fibre
  double dPnaZm;       // L    the same to the -z side
  double dIyz;         // L^4  product of inertia

  ZYR_SECT_STIFFNESS() { Initialize(); }
  void Initialize();
};

// One part of a general composite section: ranges [nFirst[k], nLast[k]) of the section
// record's arrays (k = 0 arOutPoly, 1 arInPoly, 2 arLine). The rest is carried for the host.
struct ZYRBASE_API ZYR_GSEC_PART {
  ZYR_SECT_STIFFNESS SectProp[2];
  double dValue[4];
  int nFirst[5];
  int nLast[5];

  ZYR_GSEC_PART() { Initialize(); }
  void Initialize();
};

// A stiffener shape of a stiffened steel girder.
struct ZYRBASE_API ST_STIFF_SHAPE_D {
  CString strName;
  int nKind;
  double dSize[10];
  ZYR_SECT_STIFFNESS Prop;

  ST_STIFF_SHAPE_D() { Initialize(); }
  void Initialize();
};

// One stiffener of a group. nSide 2: drawn as two polygons, any other value as one.
struct ZYRBASE_API ST_SECT_SOD_STIFF_DATA_D {
  int nKind;
  double dValue;
  CString strShape;  // name of the ST_STIFF_SHAPE_D it uses
  int nSide;
  CString strName2;

  ST_SECT_SOD_STIFF_DATA_D() { Initialize(); }
  void Initialize();
};

// A group of stiffeners; nNum entries of arData are in use.
struct ZYRBASE_API ST_SECT_SOD_STIFF_SUB_D {
  int nKind;
  int nPos;
  CString strName;
  int nFlag;
  int nNum;
  CArray<ST_SECT_SOD_STIFF_DATA_D, ST_SECT_SOD_STIFF_DATA_D&> arData;

  ST_SECT_SOD_STIFF_SUB_D() { Initialize(); }
  void Initialize();
};

// Stiffener data of the stiffened steel girders.
struct ZYRBASE_API ST_SECT_SECTBASE_D {
  double dValue[4];
  CArray<ST_STIFF_SHAPE_D, ST_STIFF_SHAPE_D&> arStiffShape;
  CArray<ST_SECT_SOD_STIFF_SUB_D, ST_SECT_SOD_STIFF_SUB_D&> arStiffSub;
  // Calculation flag of each outline polygon of the girder (plates, then stiffeners), written
  // by CZyrBase_SectTool::Get_SectionPolygonDataIsCalcStiffSOD.
  CArray<int, int> arCalcFlag;

  ST_SECT_SECTBASE_D() { Initialize(); }
  void Initialize();
};

// The definition of one section: its type, shape code, dimension blocks, polygons, lines,
// girder options, material values and composite parts.
struct ZYRBASE_API ZYR_GSEC_SHAPE_D {
  int nType;      // 1 regular, 2 SRC, 3 general, 4 combined, 9-16 composite, 11 girder, 17/18 stiffened
  int nReserved;  // carried for the host
  CString strShape;
  double dSize[60];
  double dSize2[16];
  double dRefPos[2];
  int nStiffNum[4];
  int nMirror;
  CArray<ZYR_GSEC_VERTEX, ZYR_GSEC_VERTEX&> arVertex;  // carried for the host
  CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&> arOutPoly;
  CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&> arInPoly;
  CArray<ZYR_GSEC_LINE, ZYR_GSEC_LINE&> arLine;
  CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&> arOutPoly2;  // carried for the host
  CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&> arInPoly2;   // carried for the host
  CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&> arSteelOutPoly;
  CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&> arSteelInPoly;
  int nPscOption[6];
  double dMatl[3];  // ratios, without a unit (the transformed webs of "CMPW")
  int nReserved2;   // carried for the host
  int nSlabFlag;
  int nGirderPartNum;
  CArray<ZYR_GSEC_PART, ZYR_GSEC_PART&> arPart;
  ST_SECT_SECTBASE_D SectBase;

  ZYR_GSEC_SHAPE_D() { Initialize(); }
  // SectBase starts at its own default; the rest is copied.
  ZYR_GSEC_SHAPE_D(const ZYR_GSEC_SHAPE_D& other) : ZYR_GSEC_SHAPE_D() { *this = other; }
  // A move takes every member, SectBase included: arrays of records relocate their records
  // this way, so each keeps its own stiffener data when the array grows or shifts. There is no
  // move assignment: assigning from a temporary keeps the target's SectBase, as operator= does.
  ZYR_GSEC_SHAPE_D(ZYR_GSEC_SHAPE_D&& other) noexcept = default;
  // Copies every field from nType through arPart; the target keeps its own SectBase.
  ZYR_GSEC_SHAPE_D& operator=(const ZYR_GSEC_SHAPE_D& other);
  // Defaults for every field up to arPart; SectBase is left as it is.
  void Initialize();
};

static_assert(std::is_nothrow_move_constructible_v<ZYR_GSEC_SHAPE_D>, "arrays relocate records by moving them");
static_assert(sizeof(ZYR_GSEC_VERTEX) == 16);
static_assert(sizeof(ZYR_GSEC_VERTEX_EX) == 24);
static_assert(sizeof(ZYR_GSEC_VERTEXLINE) == 44);
static_assert(sizeof(ZYR_GSEC_LINE) == 36);
static_assert(sizeof(T_ZYR_SECT_POLYGON) == 32);
static_assert(sizeof(ZYR_SECT_STIFFNESS) == 39 * sizeof(double));
static_assert(sizeof(ZYR_GSEC_PART) == 2 * sizeof(ZYR_SECT_STIFFNESS) + 4 * 8 + 10 * 4);
