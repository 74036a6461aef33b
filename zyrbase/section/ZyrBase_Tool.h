// CZyrBase_Tool: the exported face of the section engine. Each section function builds a
// CZyrBase_SectTool worker on its own stack, calls one worker member and returns its result
// (the record outline forms combine the entries by section type); the design-code functions
// look names up in fixed tables. No state between calls.
#pragma once

#include "zyrbase/base/ZyrBaseUnit_Struct.h"
#include "zyrbase/platform/CString.h"
#include "zyrbase/platform/Export.h"
#include "zyrbase/section/ZyrBase_BarRecord.h"
#include "zyrbase/section/ZyrBase_SectRecord.h"

class ZYRBASE_API CZyrBase_Tool {
 public:
  CZyrBase_Tool();
  CZyrBase_Tool(const CZyrBase_Tool& other);
  CZyrBase_Tool& operator=(const CZyrBase_Tool& other);
  virtual ~CZyrBase_Tool();

  // ---- Shape codes (ZyrBase_Tool.cpp) ----
  // -1 for a code that is not in the table.
  static int Get_SectShapeIndex(CString strShape);
  // "" for an index that does not map back to a code.
  static CString Get_SectShapeString(int nShape);

  // ---- Regular section properties (ZyrBase_Tool.cpp) ----
  // 8 dimensions; 1 done, 0 refused (unknown or unsupported shape, impossible dimensions).
  // The option string is read only by the cold-formed channel ("CC").
  static int Calc_SectRegular(int nShape, const double* pDims, ZYR_SECT_STIFFNESS& rStiff, CString strOption);
  static int Calc_SectRegular(CString strShape, const double* pDims, ZYR_SECT_STIFFNESS& rStiff,
                              CString strOption);

  // ---- Dimension checks of regular sections (ZyrBase_Tool_Check.cpp) ----
  // 0 refused (what the shape's property calculator cannot compute, or dimensions that are not
  // finite), 1 accepted but an entry is left at 0 for its default (an angle's tf, a chamfer or
  // corner cut), a plate of a shape without calculator is 0 or the stiffeners do not fit,
  // 2 accepted.
  // The array holds the entries the shape's rules read (ten for "BSTF", else eight); nA and
  // nB are the stiffener counts of "BSTF" (both) and "PSTF" (nA).
  static int CheckData_RegularSection(CString strShape, const double* pDims, int nA, int nB);

  // ---- Regular dimension defaults (ZyrBase_Tool.cpp) ----
  // Fills omitted dimensions (exactly 0) with their defaults, in place.
  void Set_Regular_DesignVariable(int nShape, double* pDims);
  // The seven leading sizes with the same defaults.
  static void Get_SectionSize(int nShape, const double* pDims, double& s0, double& s1, double& s2, double& s3,
                              double& s4, double& s5, double& s6);

  // ---- General polygon sections (ZyrBase_Tool_General.cpp) ----
  // Solid and hole polygons; see CZyrBase_SectTool::Calc_SectGeneral. 1 done, 0 (the record
  // then cleared) for a vertex that is not finite, an area that is not positive or a negative
  // second moment.
  static int Calc_SectGeneral(const CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&>& arOutPoly,
                              const CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&>& arInPoly,
                              ZYR_SECT_STIFFNESS& rStiff, int bRefPoint, double dRefY, double dRefZ);
  // Area and centroid of one polygon; 0 (and zeros) for fewer than 3 vertices.
  static int GetAreaCenter(ZYR_GSEC_VERTEX& center, double& dArea, const ZYR_GSEC_POLYGON& poly);

  // ---- Regular outlines (ZyrBase_Tool_Outline.cpp) ----
  // Outer (material) and inner (void) polygons of a regular shape, moved by (x0, y0); pPos
  // receives {x0, y0, x max, x min, y max, y min} of the outer polygons. 1 done; 0, with both
  // arrays empty, for a shape without an outline or dimensions it cannot be drawn from (see
  // CZyrBase_SectTool::Get_SectionPolygonData16). An unknown code counts as index -1.
  // 8 dimensions; "BSTF" and "PSTF" are refused. nDensity: 72 * max(1, nDensity) per circle.
  static int Get_SectionPolygonData(int nShape, const double* pDims, CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&>& arOutPoly,
                                    CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&>& arInPoly, double* pPos, double x0,
                                    double y0, int nMirror, int nDensity);
  static int Get_SectionPolygonData(CString strShape, const double* pDims,
                                    CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&>& arOutPoly,
                                    CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&>& arInPoly, double* pPos, double x0,
                                    double y0, int nMirror, int nDensity);
  // 16 dimensions with the stiffener counts of "BSTF" (both) and "PSTF" (nStiff1); 72 vertices
  // per circle.
  static int Get_SectionPolygonData16(int nShape, const double* pDims16,
                                      CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&>& arOutPoly,
                                      CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&>& arInPoly, double* pPos, double x0,
                                      double y0, int nMirror, int nStiff1, int nStiff2);
  static int Get_SectionPolygonData16(CString strShape, const double* pDims16,
                                      CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&>& arOutPoly,
                                      CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&>& arInPoly, double* pPos, double x0,
                                      double y0, int nMirror, int nStiff1, int nStiff2);

  // ---- Record outlines, built-up sections and the section boundary (ZyrBase_Tool_Outline.cpp) ----
  typedef CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&> PolygonArray;
  typedef CArray<ZYR_GSEC_LINE, ZYR_GSEC_LINE&> LineArray;
  typedef CArray<ZYR_GSEC_VERTEXLINE, ZYR_GSEC_VERTEXLINE&> VertexLineArray;
  typedef CArray<int, int> KindArray;

  // Box of the section's outline; see CZyrBase_SectTool::Get_SectionBoundary. 0 with all four 0.
  static int Get_SectionBoundary(const ZYR_GSEC_SHAPE_D& shape, double& dXMax, double& dXMin, double& dYMax,
                                 double& dYMin);
  // Simple form: types 1 (regular or "GEN"), 3 (general), 11 (girder) and 4 (combined) into
  // outer and inner, moved by (x0, y0) as each entry places; 0, nothing touched, for another type.
  static int Get_SectionPolygonData(const ZYR_GSEC_SHAPE_D& shape, PolygonArray& arOutPoly, PolygonArray& arInPoly,
                                    double* pPos, double x0, double y0);
  // Full form: every output array is emptied first. Types 1 and 3 "GEN" with plate lines give
  // the lines, their segments on the record's first outer polygon and (bPlate) one plate polygon
  // per segment, unmoved, pPos = {x0, y0, box of the segments}; a line whose vertex index lies
  // outside that polygon refuses the record (0, outputs empty). Other types 1, 3, 4, 11 as the
  // simple form; 2 concrete into outer and inner, steel into the second pair; composite types
  // girder into outer and inner, slab into the second pair, slab lines then girder lines;
  // 17, 18 the plates and stiffeners into the second outer array with their kinds. pPos =
  // {x0, y0, joint box of the parts drawn}. Another type answers 0.
  static int Get_SectionPolygonData(const ZYR_GSEC_SHAPE_D& shape, KindArray& arKind, PolygonArray& arOutPoly,
                                    PolygonArray& arInPoly, PolygonArray& arOutPoly2, PolygonArray& arInPoly2,
                                    LineArray& arLine, VertexLineArray& arVertexLine, PolygonArray& arPlatePoly,
                                    double* pPos, double x0, double y0, int bPlate);
  // Reduced form: the full form without kinds, segments and plates.
  static int Get_SectionPolygonData(const ZYR_GSEC_SHAPE_D& shape, PolygonArray& arOutPoly, PolygonArray& arInPoly,
                                    PolygonArray& arOutPoly2, PolygonArray& arInPoly2, LineArray& arLine,
                                    double* pPos, double x0, double y0);
  // The full form without segments and plates.
  int Get_SectionPolygonData_OrthotropicDeck(const ZYR_GSEC_SHAPE_D& shape, KindArray& arKind,
                                             PolygonArray& arOutPoly, PolygonArray& arInPoly,
                                             PolygonArray& arOutPoly2, PolygonArray& arInPoly2, LineArray& arLine,
                                             double* pPos, double x0, double y0);
  // Built-up entries: a record of another type answers 0 with every output untouched. See the
  // worker members of the same names.
  static int Get_SectionPolygonData_SRC(const ZYR_GSEC_SHAPE_D& shape, PolygonArray& arConcOutPoly,
                                        PolygonArray& arConcInPoly, PolygonArray& arSteelOutPoly,
                                        PolygonArray& arSteelInPoly, double* pConcPos, double* pSteelPos, double x0,
                                        double y0);
  static int Get_SectionPolygonData_Composite(const ZYR_GSEC_SHAPE_D& shape, PolygonArray& arSlabOutPoly,
                                              PolygonArray& arGirderOutPoly, PolygonArray& arSlabInPoly,
                                              PolygonArray& arGirderInPoly, LineArray& arSlabLine,
                                              LineArray& arGirderLine, double* pSlabPos, double* pGirderPos,
                                              double x0, double y0);
  static int Get_SectionPolygonData_Composite(const ZYR_GSEC_SHAPE_D& shape, PolygonArray& arSlabOutPoly,
                                              PolygonArray& arGirderOutPoly, PolygonArray& arSlabInPoly,
                                              PolygonArray& arGirderInPoly, LineArray& arSlabLine,
                                              LineArray& arGirderLine, VertexLineArray& arSlabVertexLine,
                                              VertexLineArray& arGirderVertexLine, double* pSlabPos,
                                              double* pGirderPos, double x0, double y0);
  static int Get_SectionPolygonData_SOD(const ZYR_GSEC_SHAPE_D& shape, KindArray& arKind, PolygonArray& arOutPoly,
                                        PolygonArray& arInPoly, LineArray& arLine, VertexLineArray& arVertexLine,
                                        double* pPos, double x0, double y0);
  // Calculation flags of the stiffened girder's plates and stiffeners into base.arCalcFlag.
  static int Get_SectionPolygonDataIsCalcStiffSOD(const ZYR_GSEC_SHAPE_D& shape, ST_SECT_SECTBASE_D& base);
  // The first six values of each dimension block of a combined section.
  static void GetCombinedSize(const double* a, const double* b, double& H, double& B1, double& tw, double& tf1,
                              double& B2, double& tf2, double& H2, double& B12, double& tw2, double& tf12,
                              double& B22, double& tf22);

  // ---- Bar positions and edge lines (ZyrBase_Tool_Bar.cpp) ----
  // See the worker members of the same names: the bar list is cleared and filled, moved by
  // (dx, dy); 1 when it holds a bar. The beam and column records get their empty second
  // diameters filled in from the first.
  static int Get_RebarPosiData_Beam(const ZYR_GSEC_SHAPE_D& shape, ZYR_GSEC_REBAR_BEAM& rebar,
                                    CArray<ZYR_GSEC_MBAR_GEN, ZYR_GSEC_MBAR_GEN&>& arBar, double dx, double dy);
  static int Get_RebarPosiData_Column(const ZYR_GSEC_SHAPE_D& shape, ZYR_GSEC_REBAR_COLUMN& rebar,
                                      CArray<ZYR_GSEC_MBAR_GEN, ZYR_GSEC_MBAR_GEN&>& arBar, double dx, double dy);
  static int Get_RebarPosiData_PSC(const ZYR_GSEC_SHAPE_D& shape, const ZYR_GSEC_REBAR_PSC& rebar,
                                   CArray<ZYR_GSEC_MBAR_GEN, ZYR_GSEC_MBAR_GEN&>& arBar, double dx, double dy);
  // Edge segments of "H" and "B" outlines, outer first; 0 leaves arLine untouched.
  static int Get_ConvertPolygonToLine(CString strShape, const CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&>& arOutPoly,
                                      const CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&>& arInPoly,
                                      CArray<ZYR_GSEC_VERTEXLINE, ZYR_GSEC_VERTEXLINE&>& arLine);

  // Confined core of a column: see CZyrBase_SectTool::Get_ConfinedConcretePolygonData_Column.
  static int Get_ConfinedConcretePolygonData_Column(const ZYR_GSEC_SHAPE_D& shape, ZYR_GSEC_REBAR_COLUMN& rebar,
                                                    CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&>& arOutCore,
                                                    CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&>& arInCore, double x,
                                                    double y);
  // Centroid (cx, cy) of the linear compression block and f = 1 / its volume, the section
  // turned clockwise by dAngle degrees, the neutral axis at dRatio of its depth; see
  // CZyrBase_SectTool::Get_TriangleCompVolmCenter. By code: the regular outline about its
  // centroid (0, results untouched, for a code without properties or outline).
  static int Get_TriangleCompVolmCenter(CString strShape, const double* pDims, double dAngle, double dRatio,
                                        double& cx, double& cy, double& f);
  static int Get_TriangleCompVolmCenter(const CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&>& arOutPoly,
                                        const CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&>& arInPoly, double dAngle,
                                        double dRatio, double& cx, double& cy, double& f);

  // ---- Steel-reinforced concrete (ZyrBase_Tool.cpp) ----
  // 0 for the codes whose steel is not filled with concrete ("RBO", "RPO", "CBO", "CPO"), else 1.
  static int IsFillConcret_SRC(CString strShape);

  // ---- Design-code names and ids (ZyrBase_Tool_DesignCode.cpp) ----
  // A listed name writes its id and answers 1; any other name writes 0 and answers 0.
  static int Get_SteelCodeID(CString strName, int& nID);
  static int Get_ConcCodeID(CString strName, int& nID);
  static int Get_SrcCodeID(CString strName, int& nID);
  static int Get_AluCodeID(CString strName, int& nID);
  // A listed name writes its id and answers 1; any other name leaves the id and answers 0.
  static int Get_ColdFormCodeID(CString strName, int& nID);
  static int Get_ScCodeID(CString strName, int& nID);
  // A listed name writes its id; the answer is the id after the look-up (the caller's
  // value for an unknown name).
  static int Get_PscCodeID(CString strName, int& nID);
  static int Get_FdnCodeID(CString strName, int& nID);
  // The id of a name, 0 when unknown.
  static int GetCodeID_STL(CString strName);
  static int GetCodeID_RCS(CString strName);
  static int GetCodeID_SRC(CString strName);
  static int GetCodeID_CFS(CString strName);
  // Design methods: ultimate strength, working stress, limit state.
  static int IsUSD(int nID);
  static int IsWSD(int nID);
  static int IsLSD(int nID);
  // The code the analysis engine uses for an id; 0 for an id without one.
  static int Get_ZyrCode4Engine(int nID);
  // The default unit setting of a code.
  static void GetUnitSystemByCode(T_ZYR_UNIT_INDEX& unit, int nID);
};
