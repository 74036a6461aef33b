// CZyrBase_SectTool: the section worker. The facade CZyrBase_Tool builds one on its stack for
// each call; its members hold the results of one property calculation, its member functions
// are the entries of the section engine.
//
// Source layout: ZyrBase_SectTool.cpp holds the skeleton (results, shape codes, the regular
// entry and its dispatch table, dimension defaults and the helpers every calculator shares);
// each shape family has its own ZyrBase_SectTool_<family>.cpp. A new calculator is a new
// source file, a declaration in its group below and its entry in the dispatch table.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <optional>

#include "zyrbase/platform/ZyrAssert.h"
#include "zyrbase/platform/CString.h"
#include "zyrbase/section/ZyrBase_BarRecord.h"
#include "zyrbase/section/ZyrBase_PscRecord.h"
#include "zyrbase/section/ZyrBase_SectRecord.h"

// Results of one property calculation, in storage order: one block of doubles, so that they
// can be checked in one pass.
struct CZyrBase_SectResults {
  double m_dArea;
  double m_dAsy;
  double m_dAsz;
  double m_dJ;
  double m_dIyy;
  double m_dIzz;
  double m_dCyp;
  double m_dCym;
  double m_dCzp;
  double m_dCzm;
  double m_dQyb;
  double m_dQzb;
  double m_dCy;
  double m_dCz;
  double m_dPeriOut;
  double m_dPeriIn;
  double m_dCw;
  double m_dRy;
  double m_dRz;
  double m_dRmin;
  double m_dZy;
  double m_dZz;
  double m_dZpy;
  double m_dZpz;
  double m_dTanTheta;
  double m_dStress[2][4];  // row 0: y offsets, row 1: z offsets of the four stress-check points
  double m_dPnaYp;
  double m_dPnaYm;
  double m_dPnaZp;
  double m_dPnaZm;
  double m_dIyz;
};

class CZyrBase_SectTool : public CZyrBase_SectResults {
 public:
  CZyrBase_SectTool();
  virtual ~CZyrBase_SectTool();

  // Sets every result member to 0.
  void Initialize();

  // ---- Shape codes (exact, case-sensitive; -1 and "" for what the table does not hold) ----
  static int Get_SectShapeIndex(const CString& strShape);
  static CString Get_SectShapeString(int nShape);

  // ---- Regular properties: entry and dispatch ----
  // Takes 8 dimensions, builds the 16-value work array (entries 8 to 15 zero) and dispatches.
  // 1 done; 0 refused (no calculator, the calculator refused, or results that are not finite,
  // a negative second moment or no area, in which case the record is cleared).
  int Calc_SectRegular(int nShape, const double* pDims, ZYR_SECT_STIFFNESS& rStiff, const CString& strOption);
  // nStiff1, nStiff2 stand where the outline entry takes its stiffener counts; unused here.
  int Calc_SectRegular16(int nShape, const double* pDims16, ZYR_SECT_STIFFNESS& rStiff, int nStiff1,
                         int nStiff2, const CString& strOption);

  // ---- Regular dimension defaults (a value of exactly 0 counts as omitted) ----
  void Set_Regular_DesignVariable(int nShape, double* pDims);
  void Get_SectionSize(int nShape, const double* pDims, double& s0, double& s1, double& s2, double& s3,
                       double& s4, double& s5, double& s6);

  // ---- Helpers every calculator shares ----
  // Clears the record, then copies every result member into its field (dExtra stays 0).
  void CopyToStiffness(ZYR_SECT_STIFFNESS& rStiff);
  // True when every result member is finite.
  bool ResultsFinite() const;
  static double GetMin3(double a, double b, double c) { return std::min(std::min(b, a), c); }
  // True when the n values are all finite. One pass over the exponent bits, no branches: an
  // exponent of all ones (infinity, NaN) plus one carries into the sign bit.
  static bool AllFinite(const double* p, int n) {
    constexpr std::uint64_t kExponent = 0x7ff0000000000000ull;
    constexpr std::uint64_t kExponentOne = 0x0010000000000000ull;
    std::uint64_t carry = 0;
    // Callers pass fixed counts up to 39: unrolled, the loop becomes straight pairwise code.
#pragma GCC unroll 20
    for (int k = 0; k < n; ++k) {
      std::uint64_t bits;
      std::memcpy(&bits, p + k, sizeof bits);
      carry |= (bits & kExponent) + kExponentOne;
    }
    return (carry >> 63) == 0;
  }

  // ---- Calculators of H sections (ZyrBase_SectTool_H.cpp) ----
  // Work array: H, B1, tw, tf1, B2 (0: B1), tf2 (0: tf1), r1 (root fillets), r2 (toes).
  // Flange option 0 reads B2, tf2; 1 takes the top flange for the bottom one. 0 when the
  // guard refuses or a second moment comes out negative.
  int Calc_SectRegular_H(const double* pDims, ZYR_SECT_STIFFNESS& rStiff, int nFlangeOpt);
  static double GetTorsion_H_Thin(double H, double B1, double tw, double tf1, double B2, double tf2);
  static double GetTorsion_H_Thick(double H, double B1, double tw, double tf1, double B2, double tf2);
  static double GetWarping_H(double H, double B1, double tf1, double B2, double tf2);
  static void GetPlastic_H(double H, double B1, double tw, double tf1, double B2, double tf2, double& dZpy,
                           double& dZpz, double& dPnaYm, double& dPnaYp, double& dPnaZm, double& dPnaZp);

  // The groups below are filled as their families land, each from its own source file.

  // ---- Calculators of tees (ZyrBase_SectTool_T.cpp) ----
  // Work array: H, B (flange), tw (stem), tf (flange). 0 when the guard refuses.
  int Calc_SectRegular_T(const double* pDims, ZYR_SECT_STIFFNESS& rStiff);
  static double GetTorsion_T_Thick(double H, double B, double tw, double tf);
  static double GetTorsion_T_Thin(double H, double B, double tw, double tf);
  static double GetWarping_T(double H, double B, double tw, double tf);
  static void GetPlastic_T(double H, double B, double tw, double tf, double& dZpy, double& dZpz, double& dPnaYm,
                           double& dPnaYp, double& dPnaZm, double& dPnaZp);

  // ---- Calculators of angles, double and starred angles (ZyrBase_SectTool_L.cpp) ----
  // Work array: H (vertical leg), B (horizontal leg), tw, tf (0: tw); 2L and CL: S (gap);
  // CL: rmin (0: computed). 0 when the guard refuses or a second moment comes out negative.
  int Calc_SectRegular_L(const double* pDims, ZYR_SECT_STIFFNESS& rStiff);
  int Calc_SectRegular_2L(const double* pDims, ZYR_SECT_STIFFNESS& rStiff);
  int Calc_SectRegular_CL(const double* pDims, ZYR_SECT_STIFFNESS& rStiff);
  static double GetTorsion_L_Thick(double H, double B, double tw, double tf);
  static double GetTorsion_L_Thin(double H, double B, double tw, double tf);
  static double GetWarping_L(double H, double B, double tw, double tf);
  static void GetPlastic_L(double H, double B, double tw, double tf, double& dZpy, double& dZpz, double& dPnaYm,
                           double& dPnaYp, double& dPnaZm, double& dPnaZp);
  // Principal radii, product of inertia and principal angle of one angle from the members
  // m_dArea, m_dCy, m_dCz, m_dIyy, m_dIzz as they stand.
  void GetPrincipal_L(double H, double B, double tw, double tf, double& R1, double& R2, double& Ryz,
                      double& dTheta);
  // The stored product of inertia of one angle (type 0; any other type gives 0).
  static double GetProductInertia_L(int nType, double H, double B, double tw, double tf, double Cy, double Cz);

  // ---- Calculators of channels and double channels (ZyrBase_SectTool_C.cpp) ----
  // Work array: H, B1, tw, tf1, B2 (0: B1), tf2 (0: tf1); 2C: H, B, tw, tf, S (gap).
  // 0 when the guard refuses or a second moment comes out negative.
  int Calc_SectRegular_C(const double* pDims, ZYR_SECT_STIFFNESS& rStiff);
  int Calc_SectRegular_2C(const double* pDims, ZYR_SECT_STIFFNESS& rStiff);
  static double GetTorsion_C_Thick(double H, double B1, double tw, double tf1, double B2, double tf2);
  static double GetTorsion_C_Thin(double H, double B1, double tw, double tf1, double B2, double tf2);
  static double GetWarping_C(double H, double B1, double tw, double tf1);
  static void GetPlastic_C(double H, double B1, double tw, double tf1, double B2, double tf2, double& dZpy,
                           double& dZpz, double& dPnaYm, double& dPnaYp, double& dPnaZm, double& dPnaZp);

  // ---- Calculators of boxes (ZyrBase_SectTool_B.cpp) ----
  // Work array: H, B, tw (each web), tf1 (top), C (web centre lines; 0: B - tw), tf2 (0: tf1).
  // 0 when the guard refuses.
  int Calc_SectRegular_B(const double* pDims, ZYR_SECT_STIFFNESS& rStiff);
  static void GetPlastic_B(double H, double B, double tw, double tf1, double C, double tf2, double& dZpy,
                           double& dZpz, double& dPnaYm, double& dPnaYp, double& dPnaZm, double& dPnaZp);
  static double GetWarping_B(double H, double C, double tf1, double tw);

  // ---- Calculators of pipes and solid sections (ZyrBase_SectTool_P.cpp) ----
  // P: D, t. SR: D. SB: H, B. SOCT: H, B, a (corner cut along y), b (along z).
  // 0 when the guard refuses.
  int Calc_SectRegular_P(const double* pDims, ZYR_SECT_STIFFNESS& rStiff);
  int Calc_SectRegular_SR(const double* pDims, ZYR_SECT_STIFFNESS& rStiff);
  int Calc_SectRegular_SB(const double* pDims, ZYR_SECT_STIFFNESS& rStiff);
  int Calc_SectRegular_SOCT(const double* pDims, ZYR_SECT_STIFFNESS& rStiff);
  static void GetPlastic_P(double D, double t, double& dZpy, double& dZpz, double& dPnaYm, double& dPnaYp,
                           double& dPnaZm, double& dPnaZp);
  static void GetPlastic_SR(double D, double& dZpy, double& dZpz, double& dPnaYm, double& dPnaYp, double& dPnaZm,
                            double& dPnaZp);
  static void GetPlastic_SB(double H, double B, double& dZpy, double& dZpz, double& dPnaYm, double& dPnaYp,
                            double& dPnaZm, double& dPnaZp);

  // ---- Calculators of cold-formed channels (ZyrBase_SectTool_CC.cpp) ----
  // Work array: H, B (one channel), t, r (inside bend radius), D (lip depth, 0: no lips).
  // The option string gives the number of channels (first character, 1 to 4; empty: one) and
  // their arrangement (the second last character "I": back to back, else toes together).
  // 1 done; 0 for a channel count outside 1 to 4 (the record is not touched).
  int Calc_SectRegular_CC(const double* pDims, ZYR_SECT_STIFFNESS& rStiff, CString strOption);
  // Centre-line properties of n channels into the result members; 0 for n outside 1 to 4.
  int Calc_SectRegular_CC_Plain(int nNum, CString strTag, double H, double B, double D, double t, double r);
  int Calc_SectRegular_CC_Lipped(int nNum, CString strTag, double H, double B, double D, double t, double r);

  // ---- Calculators of cold-formed boxes and U-ribs (ZyrBase_SectTool_CB.cpp) ----
  // CB work array: H, B, t, r (outside corner radius). 0 when the guard refuses.
  int Calc_SectRegular_CB(const double* pDims, ZYR_SECT_STIFFNESS& rStiff);
  static void GetPlasticModulus_CB(double H, double B, double t, double r, double& dZpy, double& dZpz,
                                   double& dPnaYm, double& dPnaYp, double& dPnaZm, double& dPnaZp);
  // URIB work array: H, B1 (top opening), B2 (bottom plate), t, r (inside bottom radius).
  // 0 when the guard refuses.
  int Calc_SectRegular_URIB(const double* pDims, ZYR_SECT_STIFFNESS& rStiff);

  // ---- Calculators of hollow octagons (ZyrBase_SectTool_OCT.cpp) ----
  // Work array: H, B, c1 (chamfer along B), c2 (chamfer along H), t.
  // 0 with the record cleared but for the centroid when H, B or t is 0 or the inside chamfers
  // of neighbouring corners overlap; else 1.
  int Calc_SectRegular_OCT(const double* pDims, ZYR_SECT_STIFFNESS& rStiff);
  // Inside outline of a hollow octagon: Hi, Bi, the inside chamfer sizes a1 and b1, the
  // distance d0 from the bounding-box corner to the outside chamfer and the chamfer angle
  // alpha (radians). 1 when the inside is an octagon with both chamfer sizes positive, else 0.
  static int GetInnerOctagonSize(const double* pDims, double& dHi, double& dBi, double& dA1, double& dB1,
                                 double& dD0, double& dAlpha);

  // ---- Calculators of track sections (ZyrBase_SectTool_TRK.cpp) ----
  // Work array: H (depth, the diameter of the round ends), B (overall length), t (TRK only).
  // 0 with the record cleared but for the centroid when a size is 0 or the ends do not fit.
  int Calc_SectRegular_TRK(const double* pDims, ZYR_SECT_STIFFNESS& rStiff);
  int Calc_SectRegular_STRK(const double* pDims, ZYR_SECT_STIFFNESS& rStiff);
  int Calc_SectRegular_HTRK(const double* pDims, ZYR_SECT_STIFFNESS& rStiff);
  // Area of a half ring of outer diameter D and thickness t, and its centroid's distance from
  // the diameter line.
  static void GetHalfRingCenter(double D, double t, double& dArea, double& dCenter);

  // ---- Dimension checks of regular sections (ZyrBase_SectTool_Check.cpp, _CheckDims.cpp) ----
  // 0 refused (for a shape with a calculator: exactly what its guard refuses), 1 accepted but
  // an entry is left at 0 for its default (an angle's tf, a chamfer or corner cut), a plate of
  // a shape without calculator is 0 or the stiffeners do not fit, 2 accepted.
  // nA, nB: stiffener counts ("BSTF" reads both, "PSTF" nA).
  int CheckData_RegularSection(CString strShape, const double* pDims, int nA, int nB);
  // Message-giving checks by shape index: 1 valid; 0 with strMsg naming the first rule that
  // fails. The 8-value front refuses "BSTF" and "PSTF" without a message.
  static int CheckRegularDims8(int nShape, const double* pDims8, CString& strMsg);
  static int CheckRegularDims(int nShape, const double* pDims16, CString& strMsg);

  // ---- General polygon sections (ZyrBase_SectTool_General.cpp) ----
  // Solid polygons add, hole polygons subtract; orientation does not matter. Clears the
  // record, then writes area, centroid (from the box's minimum corner), the two second
  // moments (about the centroid, or about (dRefY, dRefZ) when bRefPoint is non-zero), the
  // radii of gyration and the extreme-fibre distances, integrated about a local origin on the
  // section. 1 done; 0, with the record cleared, for a vertex or reference point that is not
  // finite, an area that is not positive, a negative second moment or a field not finite.
  int Calc_SectGeneral(const CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&>& arOutPoly,
                       const CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&>& arInPoly, ZYR_SECT_STIFFNESS& rStiff,
                       int bRefPoint, double dRefY, double dRefZ);
  // Area and centroid of one polygon; 0 (and zeros) for fewer than 3 vertices.
  static int GetAreaCenter(ZYR_GSEC_VERTEX& center, double& dArea, const ZYR_GSEC_POLYGON& poly);
  // Integrals of (y - ref.y)^2 and (x - ref.x)^2 over the polygon, by slicing it at the
  // reference axes. The box (xmax, xmin, ymax, ymin) is the polygon's own when bBox is 0.
  // 0 when the polygon cannot be sliced (fewer than 3 vertices).
  static int GetPolygonInertia(double& dIyy, double& dIzz, const ZYR_GSEC_VERTEX& ref, const ZYR_GSEC_POLYGON& poly,
                               int bBox, double dXMax, double dXMin, double dYMax, double dYMin);

  // ---- Outlines of general sections and plate polygons (ZyrBase_SectTool_GenOutline.cpp) ----
  // The record's polygons, mirrored about the horizontal axis when nMirror is set, moved so
  // that the outer polygons' box has its minimum corner at (dRefY, dRefZ). pPos receives the
  // reference point and the moved box: x max, x min, y max, y min. Answers 1.
  static int Get_SectionPolygonData_General(const ZYR_GSEC_SHAPE_D& shape,
                                            CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&>& arOutPoly,
                                            CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&>& arInPoly, double* pPos,
                                            double dRefY, double dRefZ);
  // One four-cornered plate polygon per segment (empty for a segment of no thickness or no
  // length); 0 when there is no segment.
  static int Get_PolygonDataFromVertexLine(const CArray<ZYR_GSEC_VERTEXLINE, ZYR_GSEC_VERTEXLINE&>& arVertexLine,
                                           CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&>& arPoly);

  // ---- Regular outlines and the section boundary (ZyrBase_SectTool_Outline.cpp, builders in
  //      ZyrBase_SectTool_Builder.cpp) ----
  typedef CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&> PolygonArray;

  // Entries. pPos receives {x0, y0, x max, x min, y max, y min}: the target the outline was
  // moved by and the box of the outer polygons after the move (holes do not count). Outer
  // polygons bound material, inner ones are its voids; orientation differs between shapes.
  // Both arrays are emptied first. 0, with both arrays empty and pPos not written, for an index
  // without an outline ("CL", "GEN", "3CC", "4CC", anything else) and for dimensions a builder
  // refuses (negative stiffener counts, a vertex count past the int range; "PSTF" stiffeners
  // at least as thick as the pipe's inside diameter, meeting their neighbours, or a lone one
  // reaching the far side of the inside; "BSTF" flange and web stiffeners meeting in a corner).
  // 8 dimensions (the rest 0), no stiffeners; "BSTF" and "PSTF" are refused.
  static int Get_SectionPolygonData(int nShape, const double* pDims, PolygonArray& arOutPoly, PolygonArray& arInPoly,
                                    double* pPos, double x0, double y0, int nMirror, int nDensity);
  // 16 dimensions; nStiff1, nStiff2: stiffener counts of "BSTF" (both) and "PSTF" (nStiff1).
  // nMirror flips "L", "2L" and "T"; nDensity sets 72 * max(1, nDensity) vertices per circle.
  static int Get_SectionPolygonData16(int nShape, const double* pDims16, PolygonArray& arOutPoly,
                                      PolygonArray& arInPoly, double* pPos, double x0, double y0, int nMirror,
                                      int nStiff1, int nStiff2, int nDensity);
  // From a record: "GEN" gives the general outline, any other code the regular one of its
  // index with dSize[0..15], nMirror and nStiffNum[0..1]. nType is not looked at.
  static int Get_SectionPolygonData_Regular(const ZYR_GSEC_SHAPE_D& shape, PolygonArray& arOutPoly,
                                            PolygonArray& arInPoly, double* pPos, double x0, double y0,
                                            int nDensity);
  // The segment between the vertices at line.nStart and line.nEnd with its thickness and side;
  // all zero when either index is outside the array.
  static ZYR_GSEC_VERTEXLINE GetVertexLine(const CArray<ZYR_GSEC_VERTEX, ZYR_GSEC_VERTEX&>& arVertex,
                                           const ZYR_GSEC_LINE& line);
  // Box of the section's outline (outer polygons; both materials of SRC, slab and girder of
  // composite sections) for types 1, 2, 3, 4, 9, 10, 11 and 12 to 16. 1 done; 0 with all four 0
  // for another type or an outline the entry refuses.
  static int Get_SectionBoundary(const ZYR_GSEC_SHAPE_D& shape, double& dXMax, double& dXMin, double& dYMax,
                                 double& dYMin);

  // Generators: one per regular code, in the shape's own frame (lower-left corner of its box at
  // the origin; "2CCI" reaches from x = -B). They append to the arrays and never clear them.
  static void Get_PolygonData_L(const double* d, PolygonArray& arOutPoly, PolygonArray& arInPoly, int nMirror);
  static void Get_PolygonData_C(const double* d, PolygonArray& arOutPoly, PolygonArray& arInPoly);
  static void Get_PolygonData_H(const double* d, PolygonArray& arOutPoly, PolygonArray& arInPoly);
  static void Get_PolygonData_T(const double* d, PolygonArray& arOutPoly, PolygonArray& arInPoly, int nMirror);
  static void Get_PolygonData_B(const double* d, PolygonArray& arOutPoly, PolygonArray& arInPoly);
  static void Get_PolygonData_P(const double* d, PolygonArray& arOutPoly, PolygonArray& arInPoly, int nDensity);
  static void Get_PolygonData_SR(const double* d, PolygonArray& arOutPoly, PolygonArray& arInPoly, int nDensity);
  static void Get_PolygonData_SB(const double* d, PolygonArray& arOutPoly, PolygonArray& arInPoly);
  static void Get_PolygonData_2L(const double* d, PolygonArray& arOutPoly, PolygonArray& arInPoly, int nMirror);
  static void Get_PolygonData_2C(const double* d, PolygonArray& arOutPoly, PolygonArray& arInPoly);
  static void Get_PolygonData_CC(const double* d, PolygonArray& arOutPoly, PolygonArray& arInPoly);
  static void Get_PolygonData_URIB(const double* d, PolygonArray& arOutPoly, PolygonArray& arInPoly);
  static void Get_PolygonData_OCT(const double* d, PolygonArray& arOutPoly, PolygonArray& arInPoly);
  static void Get_PolygonData_SOCT(const double* d, PolygonArray& arOutPoly, PolygonArray& arInPoly);
  static void Get_PolygonData_TRK(const double* d, PolygonArray& arOutPoly, PolygonArray& arInPoly, int nDensity);
  static void Get_PolygonData_STRK(const double* d, PolygonArray& arOutPoly, PolygonArray& arInPoly, int nDensity);
  static void Get_PolygonData_HTRK(const double* d, PolygonArray& arOutPoly, PolygonArray& arInPoly, int nDensity);
  static void Get_PolygonData_ROCT(const double* d, PolygonArray& arOutPoly, PolygonArray& arInPoly);
  static void Get_PolygonData_BSTF(const double* d, PolygonArray& arOutPoly, PolygonArray& arInPoly, int nStiff1,
                                   int nStiff2);
  static void Get_PolygonData_PSTF(const double* d, PolygonArray& arOutPoly, PolygonArray& arInPoly, int nStiff);
  static void Get_PolygonData_CR(const double* d, PolygonArray& arOutPoly, PolygonArray& arInPoly);
  static void Get_PolygonData_UDT(const double* d, PolygonArray& arOutPoly, PolygonArray& arInPoly);
  // The closed tube: outer outline and hole, corners of outside radius d3 and inside d3 - t.
  static void Get_PolygonData_CB(const double* d, PolygonArray& arOutPoly, PolygonArray& arInPoly);
  // nVariant 0 "2CCI" (webs back to back at x = 0), 1 "2CCB" (lips meet: a box).
  static void Get_PolygonData_2CC(const double* d, PolygonArray& arOutPoly, PolygonArray& arInPoly, int nVariant);

  // Builders: the only code that computes vertices. Each sizes the vertex array once and
  // appends (MakePolygon_UDT, _BSTF and _PSTF replace what was there). Orientation (for
  // positive dimensions): CW, but CCW for MakePolygon_C, _UDT, _Octagon, _Track, _HalfTrack and
  // the outer polygons of the stiffened box and pipe (the pipe without stiffeners: CW).
  // Straight-sided, in their own frames.
  static void MakePolygon_Rect(double x1, double y1, double x2, double y2, ZYR_GSEC_POLYGON& poly);
  // Angles: vertical leg at the left (L) or right (LRev) edge; flip 0 puts the horizontal leg
  // at the top, any other value at the bottom.
  static void MakePolygon_L(double H, double B, double tw, double tf, ZYR_GSEC_POLYGON& poly, int nFlip);
  static void MakePolygon_LRev(double H, double B, double tw, double tf, ZYR_GSEC_POLYGON& poly, int nFlip);
  // Tee, stem centred; flip 0 flange at the top.
  static void MakePolygon_T(double H, double B, double tw, double tf, ZYR_GSEC_POLYGON& poly, int nFlip);
  // Box outline with flange overhangs (B - C - tw) / 2; the void is drawn apart.
  static void MakePolygon_BoxOuter(double H, double B, double tw, double tf1, double C, double tf2,
                                   ZYR_GSEC_POLYGON& poly);
  static void MakePolygon_CR(double H, double B, double tw, double tf, ZYR_GSEC_POLYGON& poly);
  static void MakePolygon_UDT(double H, double B1, double B2, double tw, double tf, ZYR_GSEC_POLYGON& poly);
  static void MakePolygon_Octagon(double H, double B, double Da, double Db, ZYR_GSEC_POLYGON& poly);
  // Channels and H with root fillets r1 and toe arcs r2 (clamped so that they never overlap),
  // n steps per quarter arc (clamped to 2..90). B2 = 0 and tf2 = 0 take the top flange's.
  static void MakePolygon_C(double H, double B1, double tw, double tf1, double B2, double tf2, double r1, double r2,
                            ZYR_GSEC_POLYGON& poly, int n);
  static void MakePolygon_CRev(double H, double B1, double tw, double tf1, double B2, double tf2, double r1,
                               double r2, ZYR_GSEC_POLYGON& poly, int n);
  static void MakePolygon_H(double H, double B1, double tw, double tf1, double B2, double tf2, double r1, double r2,
                            ZYR_GSEC_POLYGON& poly, int n);
  // Curved and cold-formed. Ellipse in the box (x1, y1)-(x2, y2), 72 * max(1, density)
  // vertices from the top; track of end diameter D and straight L (4 + 70 * max(1, density)
  // vertices), half-track with a square left end (4 + 35 * max(1, density)). A vertex count
  // past the int range appends nothing.
  static void MakePolygon_Ellipse(double x1, double y1, double x2, double y2, ZYR_GSEC_POLYGON& poly, int nDensity);
  static void MakePolygon_Track(double D, double L, ZYR_GSEC_POLYGON& poly, int nDensity);
  static void MakePolygon_HalfTrack(double D, double L, ZYR_GSEC_POLYGON& poly, int nDensity);
  // Trough rib: height H, outer widths Bt at the top and Bb at the bottom, inner bend radius r.
  static void MakePolygon_URIB(double H, double Bt, double Bb, double t, double r, ZYR_GSEC_POLYGON& poly);
  // Lipped channel, inner bend radius r (clamped to min(H / 2, C) - t), n steps per bend.
  static void MakePolygon_CC(double H, double B, double t, double r, double C, ZYR_GSEC_POLYGON& poly, int n);
  // Rectangle (x1, y1)-(x2, y2) with corners of radius r (clamped to half the smaller side;
  // 0: square corners), stepped as the lipped channel's bends; 4 or 4 (n + 1) vertices, CW.
  static void MakePolygon_RoundRect(double x1, double y1, double x2, double y2, double r, ZYR_GSEC_POLYGON& poly,
                                    int n);
  // Stiffened box and pipe: outer boundary and the void with a notch per stiffener. Both
  // polygons are emptied first; negative counts, vertex counts past the int range and (pipe)
  // a stiffener half-thickness not below the inside radius leave both empty.
  static void MakePolygon_BSTF(double H, double B, double tf, double tw, double sf, double hf, double tsf, double sw,
                               double hw, double tsw, int Nf, int Nw, ZYR_GSEC_POLYGON& outer,
                               ZYR_GSEC_POLYGON& inner);
  static void MakePolygon_PSTF(double D, double t, double h, double ts, int N, ZYR_GSEC_POLYGON& outer,
                               ZYR_GSEC_POLYGON& inner);

  // The record an outline entry reads when outputs it empties first may be the record's own arrays:
  // the record itself, or a whole copy of it (stiffener data included) made in `copy`.
  static const ZYR_GSEC_SHAPE_D& RecordToRead(const ZYR_GSEC_SHAPE_D& shape,
                                              std::initializer_list<const void*> outputs,
                                              std::optional<ZYR_GSEC_SHAPE_D>& copy);

  // Polygon and polygon-array operations.
  // 1 inside, 0 outside, nOnEdge on an edge; 0 for a polygon without vertices.
  static int IsInsidePolygon(const ZYR_GSEC_VERTEX& point, const ZYR_GSEC_POLYGON& poly, int nOnEdge);
  // Joint box of the polygons that have vertices; four zeros when none has.
  static void GetPolygonArrayMaxMin(const PolygonArray& arPoly, double& dXMax, double& dXMin, double& dYMax,
                                    double& dYMin);
  static void TranslatePolygonArray(PolygonArray& arPoly, const ZYR_GSEC_VERTEX& offset);
  // About the origin, counter-clockwise for a positive angle in degrees.
  static void RotatePolygonArray(PolygonArray& arPoly, double dAngleDeg);
  // Moves every edge by |dDist| (positive: away from the interior) through
  // CMathFunc::mathOffsetOfPolyline; nRotType 0 the polygon's own orientation, 1 CCW, 2 CW.
  // 0 with the polygon unchanged when the offset routine refuses.
  static int OffsetPolygon(double dDist, ZYR_GSEC_POLYGON& poly, int nRotType);
  // 1 counter-clockwise, 2 clockwise.
  static int GetRotationType(const ZYR_GSEC_POLYGON& poly);
  // Placement step of the outline entries: moves every polygon of both arrays by the offset
  // (x0, y0) - corner, unless it is exactly (0, 0), and writes pPos = {x0, y0, box of arOutPoly
  // after the move}. The corner is the lower-left corner of arOutPoly's box when
  // bCornerToTarget is set (the outline lands on the target), else (0, 0) (moved by the target).
  static void placeOutline(PolygonArray& arOutPoly, PolygonArray& arInPoly, double* pPos, double x0, double y0,
                           bool bCornerToTarget);
  // True when the placement step leaves every vertex of both arrays (finite to begin with) a
  // finite number: a move by a huge offset, or of huge vertices, overflows.
  static bool placesFinite(const PolygonArray& arOutPoly, const PolygonArray& arInPoly, double x0, double y0,
                           bool bCornerToTarget);
  // True when every vertex of the array moved by the offset is a finite number.
  static bool movesFinite(const PolygonArray& arPoly, const ZYR_GSEC_VERTEX& offset);
  // True when every vertex of the polygon (of every polygon of the array) is a finite number.
  static bool hasFiniteVertices(const ZYR_GSEC_POLYGON& poly);
  static bool hasFiniteVertices(const PolygonArray& arPoly);
  // Both coordinates of an outline's target point are finite numbers.
  static bool isFiniteTarget(double x0, double y0);
  // Entries 2 to 5 of pOut = the joint box of the position arrays pA and pB; an array whose
  // outline has nothing drawn (bHas false) takes no part, so its zeros never widen the box; four
  // zeros when neither has. pOut may be pA or pB.
  static void joinBoxes(const double* pA, bool bHasA, const double* pB, bool bHasB, double* pOut);
  // The composite section types: 9, 10 and 12 to 16.
  static bool isCompositeSectionType(int nType) { return nType == 9 || nType == 10 || (nType >= 12 && nType <= 16); }

  // ---- Outlines of built-up, SRC, composite and stiffened sections (ZyrBase_SectTool_BuiltUp.cpp) ----
  // Entries (ZyrBase_SectTool_BuiltUp.cpp). Each refuses a record of another type with 0 before
  // touching anything, empties every output array, runs the generator of strShape (exact,
  // case-sensitive), places the outline and writes the position arrays. 0, with the outputs
  // empty and the position arrays not written, for a code without a generator and for a
  // generator that refuses its record.
  // Type 4. nMirror set: the outline is mirrored about the x axis first. pPos = {x0, y0, box}.
  static int Get_SectionPolygonData_Combined(const ZYR_GSEC_SHAPE_D& shape, PolygonArray& arOutPoly,
                                             PolygonArray& arInPoly, double* pPos, double x0, double y0);
  // Type 2, or 3 with "GEN". The corner of the joint box of steel and concrete outer polygons
  // lands on (x0, y0); both position arrays start with the offset applied, then their box.
  static int Get_SectionPolygonData_SRC(const ZYR_GSEC_SHAPE_D& shape, PolygonArray& arConcOutPoly,
                                        PolygonArray& arConcInPoly, PolygonArray& arSteelOutPoly,
                                        PolygonArray& arSteelInPoly, double* pConcPos, double* pSteelPos, double x0,
                                        double y0);
  typedef CArray<ZYR_GSEC_LINE, ZYR_GSEC_LINE&> LineArray;
  typedef CArray<ZYR_GSEC_VERTEXLINE, ZYR_GSEC_VERTEXLINE&> VertexLineArray;
  // Types 9, 10, 12 to 16. The box of slab and girder (outer polygons and segments; an empty
  // group takes no part) gets its lower-left corner on (x0, y0); without slab polygons only the
  // girder's corner counts, and "CP_G" keeps its x. Segments move, lines keep their vertex
  // indices. Both position arrays = {x0, y0, box after the move}.
  static int Get_SectionPolygonData_Composite(const ZYR_GSEC_SHAPE_D& shape, PolygonArray& arSlabOutPoly,
                                              PolygonArray& arGirderOutPoly, PolygonArray& arSlabInPoly,
                                              PolygonArray& arGirderInPoly, LineArray& arSlabLine,
                                              LineArray& arGirderLine, VertexLineArray& arSlabVertexLine,
                                              VertexLineArray& arGirderVertexLine, double* pSlabPos,
                                              double* pGirderPos, double x0, double y0);
  static int Get_SectionPolygonData_Composite(const ZYR_GSEC_SHAPE_D& shape, PolygonArray& arSlabOutPoly,
                                              PolygonArray& arGirderOutPoly, PolygonArray& arGirderInPoly,
                                              double* pSlabPos, double* pGirderPos, double x0, double y0);
  static int Get_SectionPolygonData_Composite(const ZYR_GSEC_SHAPE_D& shape, PolygonArray& arSlabOutPoly,
                                              PolygonArray& arGirderOutPoly, PolygonArray& arSlabInPoly,
                                              PolygonArray& arGirderInPoly, LineArray& arSlabLine,
                                              LineArray& arGirderLine, double* pSlabPos, double* pGirderPos,
                                              double x0, double y0);
  // Types 17 (box) and 18 (I girder): one plate number per outer polygon (plates first, then
  // the stiffeners); inner, lines and vertex lines stay empty. pPos = {x0, y0, box}.
  static int Get_SectionPolygonData_SOD(const ZYR_GSEC_SHAPE_D& shape, CArray<int, int>& arPlate,
                                        PolygonArray& arOutPoly, PolygonArray& arInPoly, LineArray& arLine,
                                        VertexLineArray& arVertexLine, double* pPos, double x0, double y0);
  // Calculation flags of a stiffened girder, one per outline polygon, into base.arCalcFlag: 1
  // for each plate, then the nKind of each stiffener that the outline of shape.SectBase draws
  // (twice for two sides). base may be shape's own SectBase. 0, with the flags untouched, for
  // a type other than 17 and 18.
  static int Get_SectionPolygonDataIsCalcStiffSOD(const ZYR_GSEC_SHAPE_D& shape, ST_SECT_SECTBASE_D& base);
  // The first six values of each dimension block.
  static int GetCombinedSize(const double* a, const double* b, double& H, double& B1, double& tw, double& tf1,
                             double& B2, double& tf2, double& H2, double& B12, double& tw2, double& tf12,
                             double& B22, double& tf22);
  // Empties the eight arrays of the composite entry and of "CP_G".
  static void clearCompositeArrays(PolygonArray& arSlabOutPoly, PolygonArray& arGirderOutPoly,
                                   PolygonArray& arSlabInPoly, PolygonArray& arGirderInPoly, LineArray& arSlabLine,
                                   LineArray& arGirderLine, VertexLineArray& arSlabVertexLine,
                                   VertexLineArray& arGirderVertexLine);
  // Shared by the plate generators: appends the quadrilateral (x[k], y[k]), k = 0..3.
  static void addQuadrilateral(PolygonArray& arPoly, const double* x, const double* y);

  // Combined generators (ZyrBase_SectTool_Combined.cpp): one outer polygon per part, in the
  // table's order, the parts centred on a common vertical line; no inner polygons.
  static void Get_PolygonData_Combined_2H(const ZYR_GSEC_SHAPE_D& s, PolygonArray& arOutPoly, PolygonArray& arInPoly);
  static void Get_PolygonData_Combined_HC1(const ZYR_GSEC_SHAPE_D& s, PolygonArray& arOutPoly, PolygonArray& arInPoly);
  static void Get_PolygonData_Combined_HC2(const ZYR_GSEC_SHAPE_D& s, PolygonArray& arOutPoly, PolygonArray& arInPoly);
  static void Get_PolygonData_Combined_HT(const ZYR_GSEC_SHAPE_D& s, PolygonArray& arOutPoly, PolygonArray& arInPoly);
  static void Get_PolygonData_Combined_2T1(const ZYR_GSEC_SHAPE_D& s, PolygonArray& arOutPoly, PolygonArray& arInPoly);
  static void Get_PolygonData_Combined_2T2(const ZYR_GSEC_SHAPE_D& s, PolygonArray& arOutPoly, PolygonArray& arInPoly);
  static void Get_PolygonData_Combined_H2T(const ZYR_GSEC_SHAPE_D& s, PolygonArray& arOutPoly, PolygonArray& arInPoly);
  static void Get_PolygonData_Combined_WOH(const ZYR_GSEC_SHAPE_D& s, PolygonArray& arOutPoly, PolygonArray& arInPoly);
  static void Get_PolygonData_Combined_2CW1(const ZYR_GSEC_SHAPE_D& s, PolygonArray& arOutPoly,
                                            PolygonArray& arInPoly);
  static void Get_PolygonData_Combined_2CW2(const ZYR_GSEC_SHAPE_D& s, PolygonArray& arOutPoly,
                                            PolygonArray& arInPoly);
  static void Get_PolygonData_Combined_1CW1(const ZYR_GSEC_SHAPE_D& s, PolygonArray& arOutPoly,
                                            PolygonArray& arInPoly);
  static void Get_PolygonData_Combined_1CW2(const ZYR_GSEC_SHAPE_D& s, PolygonArray& arOutPoly,
                                            PolygonArray& arInPoly);
  static void Get_PolygonData_Combined_4L(const ZYR_GSEC_SHAPE_D& s, PolygonArray& arOutPoly, PolygonArray& arInPoly);
  static void Get_PolygonData_Combined_HP(const ZYR_GSEC_SHAPE_D& s, PolygonArray& arOutPoly, PolygonArray& arInPoly);

  // SRC generators (ZyrBase_SectTool_SRC.cpp): steel from dSize[0..15] by its regular (or
  // combined) generator, concrete rectangle dSize2[1] x dSize2[0] or circle of diameter
  // dSize2[0] with the steel box centred in it. Concrete outer: the boundary, then (filled
  // codes) the steel's voids; concrete inner: the steel's outer outline. "EBC", "EPC", "SBSF"
  // and "SPSF" have no boundary: the steel corner at the origin, its voids concrete.
#define ZYR_SRC_GENERATOR(code)                                                                         \
  static void Get_PolygonData_SRC_##code(const ZYR_GSEC_SHAPE_D& s, PolygonArray& arConcOutPoly,       \
                                         PolygonArray& arConcInPoly, PolygonArray& arSteelOutPoly,     \
                                         PolygonArray& arSteelInPoly)
  ZYR_SRC_GENERATOR(RBO);
  ZYR_SRC_GENERATOR(RBC);
  ZYR_SRC_GENERATOR(RPO);
  ZYR_SRC_GENERATOR(RPC);
  ZYR_SRC_GENERATOR(CBO);
  ZYR_SRC_GENERATOR(CBC);
  ZYR_SRC_GENERATOR(CPO);
  ZYR_SRC_GENERATOR(CPC);
  ZYR_SRC_GENERATOR(EBC);
  ZYR_SRC_GENERATOR(EPC);
  ZYR_SRC_GENERATOR(RHB);
  ZYR_SRC_GENERATOR(CHB);
  ZYR_SRC_GENERATOR(RH2T);
  ZYR_SRC_GENERATOR(RHT);
  // The record's own four polygon arrays, each copied when not empty.
  ZYR_SRC_GENERATOR(GEN);
#undef ZYR_SRC_GENERATOR
  // Stiffened box (nStiff1 flange, nStiff2 web stiffeners) and stiffened pipe, filled.
  static void Get_PolygonData_SRC_SBSF(const ZYR_GSEC_SHAPE_D& s, PolygonArray& arConcOutPoly,
                                       PolygonArray& arConcInPoly, PolygonArray& arSteelOutPoly,
                                       PolygonArray& arSteelInPoly, int nStiff1, int nStiff2);
  static void Get_PolygonData_SRC_SPSF(const ZYR_GSEC_SHAPE_D& s, PolygonArray& arConcOutPoly,
                                       PolygonArray& arConcInPoly, PolygonArray& arSteelOutPoly,
                                       PolygonArray& arSteelInPoly, int nStiff);

  // Composite generators (ZyrBase_SectTool_Composite.cpp). Steel girders in a frame with the
  // slab's top at y = 0 and its left edge at x = 0, the girder hanging centred below; concrete
  // girders as the girder outline builds them, the slab centred Hh above. The slab (when
  // nSlabFlag is set) goes to the slab outer array; plates, stiffeners and outlines to the
  // girder arrays. 1 built; 0 refused: "CP_B"/"CP_T" whose flange stiffeners would pass the
  // polygon array's int size, "CPCI"/"CPCT" whose girder outline is refused, "CP_G" with a line
  // whose vertex index lies outside its polygon.
  static int Get_PolygonData_Composite_CP_B(const ZYR_GSEC_SHAPE_D& s, PolygonArray& arSlabOutPoly,
                                            PolygonArray& arGirderOutPoly, PolygonArray& arGirderInPoly);
  static int Get_PolygonData_Composite_CP_T(const ZYR_GSEC_SHAPE_D& s, PolygonArray& arSlabOutPoly,
                                            PolygonArray& arGirderOutPoly, PolygonArray& arGirderInPoly);
  static int Get_PolygonData_Composite_CP_I(const ZYR_GSEC_SHAPE_D& s, PolygonArray& arSlabOutPoly,
                                            PolygonArray& arGirderOutPoly, PolygonArray& arGirderInPoly);
  static int Get_PolygonData_Composite_CPCI(const ZYR_GSEC_SHAPE_D& s, PolygonArray& arSlabOutPoly,
                                            PolygonArray& arGirderOutPoly, PolygonArray& arGirderInPoly);
  static int Get_PolygonData_Composite_CPCT(const ZYR_GSEC_SHAPE_D& s, PolygonArray& arSlabOutPoly,
                                            PolygonArray& arGirderOutPoly, PolygonArray& arGirderInPoly);
  static int Get_PolygonData_Composite_CPPC(const ZYR_GSEC_SHAPE_D& s, PolygonArray& arSlabOutPoly,
                                            PolygonArray& arGirderOutPoly, PolygonArray& arGirderInPoly);
  // Parts [0, min(parts, nGirderPartNum)) are girder, the rest slab. A part with lines gives
  // its lines and their segments on each of its outer polygons instead of the polygons.
  static int Get_PolygonData_Composite_CP_G(const ZYR_GSEC_SHAPE_D& s, PolygonArray& arSlabOutPoly,
                                            PolygonArray& arGirderOutPoly, PolygonArray& arSlabInPoly,
                                            PolygonArray& arGirderInPoly, LineArray& arSlabLine,
                                            LineArray& arGirderLine, VertexLineArray& arSlabVertexLine,
                                            VertexLineArray& arGirderVertexLine);
  static int Get_PolygonData_Composite_CP_G(const ZYR_GSEC_SHAPE_D& s, PolygonArray& arSlabOutPoly,
                                            PolygonArray& arGirderOutPoly, PolygonArray& arSlabInPoly,
                                            PolygonArray& arGirderInPoly, LineArray& arSlabLine,
                                            LineArray& arGirderLine);

  // Stiffened girders (ZyrBase_SectTool_SOD.cpp), y = 0 the top plate's upper face, the girder
  // below. Plates as quadrilaterals (box: top 0, bottom 3, left web 1, right web 2; I girder:
  // top 0, bottom 2, web 1), then every drawable stiffener of every group (once, or twice for
  // nSide 2), each with its group's plate number. A group whose plate or base line the girder
  // does not have is skipped. arInPoly is emptied and stays empty.
  static void Get_PolygonData_SOD_Box(const ZYR_GSEC_SHAPE_D& s, CArray<int, int>& arPlate, PolygonArray& arOutPoly,
                                      PolygonArray& arInPoly);
  static void Get_PolygonData_SOD_I(const ZYR_GSEC_SHAPE_D& s, CArray<int, int>& arPlate, PolygonArray& arOutPoly,
                                    PolygonArray& arInPoly);
  // Stiffener shapes: built with the base point at the origin pointing up (+y), turned so that
  // they point along (sin a, cos a) (a in radians) and moved to (X, Y); appended to poly.
  static void Get_PolygonData_StiffFlat(double h, double t, double a, double X, double Y, ZYR_GSEC_POLYGON& poly);
  static void Get_PolygonData_StiffTee(double h, double b, double tw, double tf, double a, double X, double Y,
                                       ZYR_GSEC_POLYGON& poly);
  // Trough: depth H, outer widths B1 at the plate and B2 at the bottom, thickness t, inner
  // bend radius r; 20 vertices.
  static void Get_PolygonData_StiffURib(double H, double B1, double B2, double t, double r, double a, double X,
                                        double Y, ZYR_GSEC_POLYGON& poly);

  // ---- Girder outlines (entry, builder and shared steps: ZyrBase_SectTool_Psc.cpp; box girders:
  //      ZyrBase_SectTool_PscBox.cpp; tee, I, half and notched girders and the steps of halves:
  //      ZyrBase_SectTool_PscHalf.cpp; voided girders from halves: ZyrBase_SectTool_PscVoid.cpp;
  //      the dimension records and their NCEL derivation: ZyrBase_PscRecord.h/.cpp) ----
  // Girder plane: u across (for the symmetric families u = 0 is the axis, u > 0 the right side),
  // v up from the girder bottom, in the unit of the dimensions. A point (u, v) is stored as
  // P = O + u * E_u + v * E_v (frame rows 1 and 2; row 0, the member axis, is not used) with
  // nFlag 1 on the corners the dimensions place and 0 on derived points (fills, feet).
  typedef CArray<T_ZYR_SECT_POLYGON, T_ZYR_SECT_POLYGON&> PscPointArray;
  typedef CArray<double, double> PscValueArray;
  typedef CArray<int, int> PscFlagArray;

  // Outline entry: the girder's outer and inner point lists from MakePscOutline (identity frame,
  // origin 0; "VALU" takes the record's own polygons) turned into polygons by the conversion
  // row of the code, mirrored about the horizontal axis (y negated) when nMirror is set, and placed with the lower-left
  // corner of the outer box on (x0, y0); pPos = {x0, y0, x max, x min, y max, y min}.
  // 1 with the outline; 0 with both arrays empty (pPos {x0, y0, x0, x0, y0, y0}) when no
  // outline results: unknown code, no conversion row, a refused generator, point lists that do
  // not hold exactly the points of the row's layout, an empty "VALU".
  static int Get_SectionPolygonData_PSC(const ZYR_GSEC_SHAPE_D& shape, PolygonArray& arOutPoly,
                                        PolygonArray& arInPoly, double* pPos, double x0, double y0);
  // Outline builder: runs the generator of shape.strShape (exact, case-sensitive) on the empty
  // lists and writes the dump "Sec_Psc_OutLine.txt" when ZYRBASE_OUTPUT_DIR names a folder.
  // pFrame: 9 doubles (3 rows), pOrigin: 3. An unknown code or "VALU" leaves the lists empty.
  static void MakePscOutline(const ZYR_GSEC_SHAPE_D& shape, const double* pFrame, const double* pOrigin, int nCell,
                             PscPointArray& arOut, PscPointArray& arInn);

  // Family generators (parameters of MakePscOutline). A generator that refuses its dimensions
  // (a face without direction) leaves both lists empty. nForm is the builder's further int (1);
  // these families have the one joined form and build it for any value.
  // 1CEL and 2CEL (nCell 2: two cells, else one): 36 outer points from the bottom's middle
  // counter-clockwise, 20 inner (one cell: its ring; two: 1-9 and 11-19 the two rings, 0 and 10
  // on the axis inside the middle web).
  static void MakePscOutline_1CEL2CEL(const ZYR_GSEC_SHAPE_D& shape, const double* pFrame, const double* pOrigin,
                                      int nCell, PscPointArray& arOut, PscPointArray& arInn);
  // 3CEL: 40 outer points (clockwise from the bottom on the axis; 19 and 20, 0 and 39 coincide)
  // and 40 inner: left side cell 0-11, right side cell 12-23, middle cell 24-39.
  static void MakePscOutline_3CEL(const ZYR_GSEC_SHAPE_D& shape, const double* pFrame, const double* pOrigin,
                                  int nCell, PscPointArray& arOut, PscPointArray& arInn, int nForm);
  // One 3CEL half mirrored to the left (Y negated), in pairs: [0] the outer half ring and the
  // middle cell's half (28 points), [1] the side cell (12). Y, Z and corner marks; all empty
  // when the bottom face or the top surface has no direction.
  static void MakePsc3CEL_Half(const ZYR_GSEC_SHAPE_D& shape, PscValueArray* arY, PscValueArray* arZ,
                               PscFlagArray* arMark);
  // PSCT: 26 outer points, left half then the right half backwards, shifted so that the widest
  // extent is centred on u = 0; inner is not touched. Either half failing leaves outer as passed.
  static void MakePscOutline_PSCT(const ZYR_GSEC_SHAPE_D& shape, const double* pFrame, const double* pOrigin,
                                  int nCell, PscPointArray& arOut, PscPointArray& arInn, int nForm);
  // One PSCT half (side 0 left, u negated; 1 right): 13 points u, v and flags; a top line or
  // axis shorter than 1e-15 empties all three lists.
  static void MakePscPSCT_Half(int nSide, const ZYR_GSEC_SHAPE_D& shape, PscValueArray& arY, PscValueArray& arZ,
                               PscFlagArray& arEdge);
  // PSCI: 32 outer points as PSCT's, the halves' feet on the axis dropped; inner not touched.
  static void MakePscOutline_PSCI(const ZYR_GSEC_SHAPE_D& shape, const double* pFrame, const double* pOrigin,
                                  int nCell, PscPointArray& arOut, PscPointArray& arInn, int nForm);
  // One PSCI half: 20 points (16-19 the feet on the axis); a line of no direction empties all
  // three lists.
  static void MakePscPSCI_Half(int nSide, const ZYR_GSEC_SHAPE_D& shape, PscValueArray& arY, PscValueArray& arZ,
                               PscFlagArray& arEdge);

  // Half generators below: side 0 is the left half (every u negated once the points are
  // built), 1 the right; a half whose line has no direction (or, CMPW, whose web band has no
  // finite width) empties its u, v and flag lists alike.
  // PSCH: one half girder cut along its axis, as one ring: side nPscOption[2] (0, 1), subtype
  // nPscOption[3] (0 solid, 14 points; 1 circular void, 35; 2 polygonal void, 26). Any other
  // option value (debug assertion) or a failed half leaves outer as passed; inner not touched.
  static void MakePscOutline_PSCH(const ZYR_GSEC_SHAPE_D& shape, const double* pFrame, const double* pOrigin,
                                  int nCell, PscPointArray& arOut, PscPointArray& arInn);
  static void MakePscPSCH_Solid(int nSide, const ZYR_GSEC_SHAPE_D& shape, PscValueArray& arY, PscValueArray& arZ,
                                PscFlagArray& arEdge);
  static void MakePscPSCH_CircleVoid(int nSide, const ZYR_GSEC_SHAPE_D& shape, PscValueArray& arY,
                                     PscValueArray& arZ, PscFlagArray& arEdge);
  static void MakePscPSCH_PolygonVoid(int nSide, const ZYR_GSEC_SHAPE_D& shape, PscValueArray& arY,
                                      PscValueArray& arZ, PscFlagArray& arEdge);
  // PSCM: the left side (type nPscOption[2]) and the right side (nPscOption[3]), each 0 plain,
  // 1 semicircular notch, 2 sloped notch, joined without their feet on the axis: the left half,
  // then the right half backwards (4 + 4, 23 or 16 per side). Any other type (debug assertion)
  // or a failed side writes nothing; inner not touched.
  static void MakePscOutline_PSCM(const ZYR_GSEC_SHAPE_D& shape, const double* pFrame, const double* pOrigin,
                                  int nCell, PscPointArray& arOut, PscPointArray& arInn, int nForm);
  // 4 points; never fails.
  static void MakePscPSCM_FlatSide(int nSide, const ZYR_GSEC_SHAPE_D& shape, PscValueArray& arY,
                                   PscValueArray& arZ, PscFlagArray& arEdge);
  // 30 points (23-29 the feet on the axis).
  static void MakePscPSCM_RoundNotchSide(int nSide, const ZYR_GSEC_SHAPE_D& shape, PscValueArray& arY,
                                         PscValueArray& arZ, PscFlagArray& arEdge);
  // 20 points (16-19 the feet on the axis).
  static void MakePscPSCM_TrapNotchSide(int nSide, const ZYR_GSEC_SHAPE_D& shape, PscValueArray& arY,
                                        PscValueArray& arZ, PscFlagArray& arEdge);
  // PSCB by nPscOption[2]: 0 one half with its round void opened on the axis (side nPscOption[3],
  // 0 or 1; 30 outer points); 1 two halves sharing a void on the axis (nPscOption[3] 1 round:
  // 34 outer, 26 inner; 2 polygonal: 22, 10); 2 two halves each with its own round void (50
  // outer, 48 inner: the left void, then the right). Any other value, or a failed half, writes
  // nothing (no assertion).
  static void MakePscOutline_PSCB(const ZYR_GSEC_SHAPE_D& shape, const double* pFrame, const double* pOrigin,
                                  int nCell, PscPointArray& arOut, PscPointArray& arInn, int nForm);
  static void MakePscPSCB_Half(const ZYR_GSEC_SHAPE_D& shape, const double* pFrame, const double* pOrigin,
                               int nCell, PscPointArray& arOut, PscPointArray& arInn, int nForm);
  static void MakePscPSCB_SharedVoid(const ZYR_GSEC_SHAPE_D& shape, const double* pFrame, const double* pOrigin,
                                     int nCell, PscPointArray& arOut, PscPointArray& arInn, int nForm);
  static void MakePscPSCB_TwinVoid(const ZYR_GSEC_SHAPE_D& shape, const double* pFrame, const double* pOrigin,
                                   int nCell, PscPointArray& arOut, PscPointArray& arInn, int nForm);
  // PSCB halves. nHeightMode 1 puts the top on the axis at the side's own height, 0 at the mean
  // of both sides' heights. Semicircular void: 30 points (0-16 the outline, 17-29 the void's
  // half, top to bottom); polygonal void: 16 (0-10, 11-15). The lists are resized.
  static void MakePscHalf_PSCB(int nSide, const ZYR_GSEC_SHAPE_D& shape, PscValueArray& arY, PscValueArray& arZ,
                               PscFlagArray& arEdge, int nHeightMode);
  static void MakePscHalfPoly_PSCB(int nSide, const ZYR_GSEC_SHAPE_D& shape, PscValueArray& arY,
                                   PscValueArray& arZ, PscFlagArray& arEdge, int nHeightMode);
  // A half with its own round void off the axis, top at the mean height: appends 32 points to
  // the [0] lists (0-24 the outline, 25-31 feet on the axis) and the void's 24 to the [1] lists;
  // appends nothing when it fails.
  static void MakePscHalfCircle_PSCB(int nSide, const ZYR_GSEC_SHAPE_D& shape, PscValueArray* arY,
                                     PscValueArray* arZ, PscFlagArray* arEdge);
  // CMPW: 44 outer points (the right half's 0-21, then the left half's 21-0) and 28 inner (the
  // left half's 22-35, then the right half's 35-22). A failed half writes nothing.
  static void MakePscOutline_CMPW(const ZYR_GSEC_SHAPE_D& shape, const double* pFrame, const double* pOrigin,
                                  int nCell, PscPointArray& arOut, PscPointArray& arInn, int nForm);
  // One CMPW half, 36 points: 0-21 the outline, 22-35 the void's half. Each web is a band
  // dSize[59] * m0 * (1 + m2) / (1 + m1) wide (m the record's dMatl), centred between its
  // connections to the slabs.
  static void MakePscHalf_CMPW(int nSide, const ZYR_GSEC_SHAPE_D& shape, PscValueArray& arY, PscValueArray& arZ,
                               PscFlagArray& arEdge);

  // ---- Multi-cell girders joined from pieces (NCEL, ROCT: ZyrBase_SectTool_PscCell.cpp; NCE2:
  //      ZyrBase_SectTool_PscNce2.cpp). Any piece that cannot be built refuses the whole outline
  //      (both lists empty). ----
  // NCEL (options 2 and 3: outer-web type 0-2, interior webs nWeb >= 1): outer ring 12 nWeb + 18
  // points counter-clockwise from the bottom at the left web; inner: the left outer cell (9),
  // the right outer cell (9), then one 8-point ring per middle cell, left to right.
  static void MakePscOutline_NCEL(const ZYR_GSEC_SHAPE_D& shape, const double* pFrame, const double* pOrigin,
                                  int nCell, PscPointArray& arOut, PscPointArray& arInn);
  // The left side part (17 outer, 9 inner points) and its mirror image: 34 and 18 points.
  static void MakePscNCEL_Side(const T_ZYR_PSC_NCEL_D& dim, const ZYR_GSEC_SHAPE_D& shape, const double* pFrame,
                               const double* pOrigin, int nCell, PscPointArray& arOut, PscPointArray& arInn);
  // The nWeb - 1 middle pieces, 16 outer and 8 inner points each, left to right (a piece that
  // cannot be built adds nothing; the caller checks the counts).
  static void MakePscNCEL_Mid(const T_ZYR_PSC_NCEL_D& dim, const ZYR_GSEC_SHAPE_D& shape, const double* pFrame,
                              const double* pOrigin, int nCell, PscPointArray& arOut, PscPointArray& arInn);
  static void MakePscNCEL_MidPiece(double dCentre, const T_ZYR_PSC_NCEL_D& dim, const ZYR_GSEC_SHAPE_D& shape,
                                   const double* pFrame, const double* pOrigin, int nCell, PscPointArray& arOut,
                                   PscPointArray& arInn);
  // Piece generators in the girder plane; [0] the outline, [1] the void; they append, and
  // append nothing when a line of the piece has no direction.
  // NCEL outer cell with its cantilever at u > 0 (nSide 0: u negated): 17 and 9 points.
  static void MakePscSideCell_NCEL(const T_ZYR_PSC_NCEL_D& dim, const ZYR_GSEC_SHAPE_D& shape, PscValueArray* arY,
                                   PscValueArray* arZ, PscFlagArray* arFlag, int nSide);
  // NCEL interior cell between the web centre lines dCentre -+ pitch / 2: 16 and 8 points.
  static void MakePscMidCell_NCEL(const T_ZYR_PSC_NCEL_D& dim, double dCentre, const ZYR_GSEC_SHAPE_D& shape,
                                  PscValueArray* arY, PscValueArray* arZ, PscFlagArray* arFlag);
  // ROCT (n = option 3 cells): outer ring 12 n + 6 points counter-clockwise from the bottom
  // left, ending on its first point again; inner: one 8-point ring per cell, left to right.
  static void MakePscOutline_ROCT(const ZYR_GSEC_SHAPE_D& shape, const double* pFrame, const double* pOrigin,
                                  int nCell, PscPointArray& arOut, PscPointArray& arInn);
  // One ROCT cell (nKind 0 first, 1 middle, 2 last) mapped through the frame: 16 and 8 points.
  static void MakePscROCT_Cell(int nKind, double dCentre, double dWidth, const ZYR_GSEC_SHAPE_D& shape,
                               const double* pFrame, const double* pOrigin, int nCell, PscPointArray& arOut,
                               PscPointArray& arInn);
  static void MakePscCell_ROCT(int nKind, double dCentre, double dWidth, const ZYR_GSEC_SHAPE_D& section,
                               PscValueArray* arY, PscValueArray* arZ, PscFlagArray* arFlag);

  // NCE2 (option 2: layout 0 cells, 1 circular voids; option 3: cells >= 1).
  static void MakePscOutline_NCE2(const ZYR_GSEC_SHAPE_D& shape, const double* pFrame, const double* pOrigin,
                                  int nCell, PscPointArray& arOut, PscPointArray& arInn);
  // One layout (Cell: box cells, Web: circular voids): fill the record, build the units and
  // append the joined rings; a unit that cannot be built leaves both lists as they were.
  static void MakePscNCE2_CellUnits(const ZYR_GSEC_SHAPE_D& shape, const double* pFrame, const double* pOrigin,
                                    int nCell, PscPointArray& arOut, PscPointArray& arInn);
  static void MakePscNCE2_WebUnits(const ZYR_GSEC_SHAPE_D& shape, const double* pFrame, const double* pOrigin,
                                   int nCell, PscPointArray& arOut, PscPointArray& arInn);
  // Both side units mapped through the frame: the left unit's outer part, then the right's
  // (36 + 36 box cells, 44 + 44 circular voids) and their inner parts (16 + 16, 32 + 32); the
  // lists are replaced, and left as they were when either side cannot be built.
  static void MakePscNCE2_CellSides(const T_ZYR_PSC_NCE2_D& rec, const ZYR_GSEC_SHAPE_D& shape,
                                    const double* pFrame, const double* pOrigin, int nCell,
                                    PscPointArray& arSideOut, PscPointArray& arSideInn);
  static void MakePscNCE2_WebSides(const T_ZYR_PSC_NCE2_D& rec, const ZYR_GSEC_SHAPE_D& shape,
                                   const double* pFrame, const double* pOrigin, int nCell,
                                   PscPointArray& arSideOut, PscPointArray& arSideInn);
  // The middle units (nCell - 2 cells, nCell - 1 webs), spaced evenly about u = 0, appended
  // left to right; a unit that cannot be built adds nothing (the caller checks the counts).
  static void MakePscNCE2_CellMids(const T_ZYR_PSC_NCE2_D& rec, const ZYR_GSEC_SHAPE_D& shape,
                                   const double* pFrame, const double* pOrigin, int nCell, PscPointArray& arMidOut,
                                   PscPointArray& arMidInn);
  static void MakePscNCE2_WebMids(const T_ZYR_PSC_NCE2_D& rec, const ZYR_GSEC_SHAPE_D& shape,
                                  const double* pFrame, const double* pOrigin, int nCell, PscPointArray& arMidOut,
                                  PscPointArray& arMidInn);
  // One middle unit centred at u = dCentre, mapped through the frame: 16 and 8 points (cell),
  // 42 and none (web); the lists are replaced, and left as they were when it cannot be built.
  static void MakePscNCE2_CellMid(double dCentre, const T_ZYR_PSC_NCE2_D& rec, const ZYR_GSEC_SHAPE_D& shape,
                                  const double* pFrame, const double* pOrigin, int nCell, PscPointArray& arOut,
                                  PscPointArray& arInn);
  static void MakePscNCE2_WebMid(double dCentre, const T_ZYR_PSC_NCE2_D& rec, const ZYR_GSEC_SHAPE_D& shape,
                                 const double* pFrame, const double* pOrigin, int nCell, PscPointArray& arOut,
                                 PscPointArray& arInn);
  // Seven points replacing the corner C of the legs P0-C-P2 (dLnPts: P0, C, P2 as (y, z)): a
  // fillet of the radius tangent to both legs from the first leg to the second, or for
  // |radius| < 1e-10 points on the legs near C. 1 written; 0 refused (dRdPts untouched): a leg
  // of no length, legs in line.
  static int MakePscFilletCorner(double dRadius, const double dLnPts[6], double dRdPts[14]);
  // Inner face of the exterior web of a box-cell side: points 38-49 of the side's 52. 1 done.
  static int MakePscWebInner_NCE2(const T_ZYR_PSC_NCE2_D& rec, PscValueArray& arYHlf, PscValueArray& arZHlf);
  // Box-cell side (nSide 0 left, 1 right): 36 outline and 16 void points.
  static void MakePscSideCell_NCE2(const T_ZYR_PSC_NCE2_D& rec, const ZYR_GSEC_SHAPE_D& shape, PscValueArray* arY,
                                   PscValueArray* arZ, PscFlagArray* arFlag, int nSide);
  // Box-cell interior cell centred at dCenterY: 16 slice and 8 void points.
  static void MakePscMidCell_NCE2(const T_ZYR_PSC_NCE2_D& rec, double dCenterY, const ZYR_GSEC_SHAPE_D& shape,
                                  PscValueArray* arY, PscValueArray* arZ, PscFlagArray* arFlag);
  // Circular-void side: 44 outline and half-void points, 32 further points.
  static void MakePscSideVoid_NCE2(const T_ZYR_PSC_NCE2_D& rec, const ZYR_GSEC_SHAPE_D& shape, PscValueArray* arY,
                                   PscValueArray* arZ, PscFlagArray* arFlag, int nSide);
  // Circular-void interior web centred at dCenterY: 42 points replacing [0]; [1] untouched.
  static void MakePscMidVoid_NCE2(const T_ZYR_PSC_NCE2_D& rec, double dCenterY, const ZYR_GSEC_SHAPE_D& shape,
                                  PscValueArray* arY, PscValueArray* arZ, PscFlagArray* arFlag);

  // Joining of pieces: a step copies the points nFirst..nLast (downwards when nFirst > nLast)
  // of a source into the outer (nTarget 0) or inner (1) list. Sources: the side lists (indices
  // into the whole list) or the middle pieces (indices within one piece of nStride points),
  // taken from every piece left to right or right to left, or from the first or the last.
  enum PscJoinSource { kPscSideOut, kPscSideInn, kPscMidOut, kPscMidInn };
  enum PscJoinOrder { kPscOnce, kPscLeftToRight, kPscRightToLeft, kPscFirstPiece, kPscLastPiece };
  struct PscJoin {
    int nTarget;
    PscJoinSource source;
    PscJoinOrder order;
    int nFirst, nLast;
    int nFirst2, nLast2;  // a second range of the same piece (-1: none)
  };
  struct PscPieces {
    const PscPointArray* pSideOut;
    const PscPointArray* pSideInn;
    const PscPointArray* pMidOut;
    const PscPointArray* pMidInn;
    int nMid;
    int nMidOutStride, nMidInnStride;
  };
  // A rectangular cell piece between the lines u = s and u = s + W, 0 <= v <= H: points 0, 5,
  // 8, 13 its corners, 16-23 the octagonal void (webs tL, tR thick on its sides, bottom and top
  // faces at vBot and vTop, haunches (width, height)), 1-4, 6-7, 9-12, 14-15 the feet of the
  // void's corners on the cell's sides. Rows (0, u, v); false when a side has no direction.
  struct PscRectCell {
    double s, W, H, tL, tR, vBot, vTop, botW, botH, topW, topH;
  };
  static bool buildPscRectCell(const PscRectCell& cell, double (*pts)[3]);
  static void joinPscPieces(const PscPieces& pieces, const PscJoin* pSteps, int nSteps, PscPointArray& arOut,
                            PscPointArray& arInn);
  // Appends the plane points of a piece list, mapped through the frame with their flags.
  static void appendPscPlanePoints(const double* pFrame, const double* pOrigin, const PscValueArray& arY,
                                   const PscValueArray& arZ, const PscFlagArray& arFlag, PscPointArray& arOut);

  // NCEL cell geometry from the record's dimensions 0-12 and options 2 (outer-web type) and 3
  // (interior webs). Every field is written. 1 done; 0 when no outline can be built from the
  // record (fewer than one interior web, or a type other than 0, 1, 2): the void widths then
  // stay 0.
  static int MakePscSize_NCEL(T_ZYR_PSC_NCEL_D& out, const ZYR_GSEC_SHAPE_D& section);

  // Shared steps of the girder generators. Points being built are 3-double rows: the mapped
  // point, or (0, u, v) for a piece built in the girder plane.
  static void setPscPoint(double* p, double u, double v) {
    p[0] = 0.0;
    p[1] = u;
    p[2] = v;
  }
  // The line through A towards B, normalised once.
  struct PscLine {
    double a[3];
    double d[3];
    // 0 when B is closer to A than the zero tolerance of CMathFunc (the line has no direction).
    int Set(const double* pA, const double* pB);
    // Foot of the perpendicular from P.
    void Foot(const double* pP, double* pFoot) const;
  };
  // A run of points along one straight edge, its ends given: every point of the run that is not
  // given is placed evenly between the nearest given points before and after it (a midpoint,
  // thirds or quarters of that stretch).
  struct PscRun {
    int nCount;
    int nIdx[6];
  };
  static void fillPscRuns(double (*pts)[3], const bool* bGiven, const PscRun* pRuns, int nRuns);
  // Point nTarget = the foot of point nFrom on a line.
  struct PscFoot {
    int nTarget;
    int nFrom;
  };
  static void footPscPoints(const PscLine& line, double (*pts)[3], const PscFoot* pFeet, int nFeet);
  // Point P of the line from A through B moved back onto B when it lies beyond B.
  static void limitPscPoint(double* pP, const double* pA, const double* pB);
  // Rows nFirst..nLast, points of the line from A towards B, put in the order they lie along it
  // (rows already in order stay as they are; their flags move with them when pFlags is given).
  // With bClamp, a row beyond A or B is moved onto that end.
  static void orderPscPoints(double (*pts)[3], int* pFlags, int nFirst, int nLast, const double* pA,
                             const double* pB, bool bClamp);
  // Side mirror: negates every u.
  static void mirrorPscSide(PscValueArray& arY);
  // P = O + u * E_u + v * E_v with its flag.
  static void mapPscPoint(const double* pFrame, const double* pOrigin, double u, double v, int nFlag,
                          T_ZYR_SECT_POLYGON& point);
  // Piece count check: true when the u, v and flag lists each hold exactly nCount entries.
  static bool hasPscPieceCount(const PscValueArray& arY, const PscValueArray& arZ, const PscFlagArray& arFlag,
                               int nCount);
  // u = the rows' second components, v = the third, into the lists.
  static void storePscPlanePoints(const double (*pts)[3], int nCount, PscValueArray& arY, PscValueArray& arZ);

  // Steps of the girders built from halves (ZyrBase_SectTool_PscHalf.cpp).
  // nCount points of a circle of radius r about (cu, cv), as (0, u, v) rows: the first at the
  // angle dFirst (radians, from the top towards +u), each next one 15 degrees on, the angle
  // accumulated point by point.
  static void arcPscPoints(double cu, double cv, double r, double dFirst, double (*pts)[3], int nCount);
  // The points of a half built in the girder plane into its lists: u (negated for side 0), v
  // and the flags; all three lists emptied when the half failed (bOk false).
  static void storePscHalf(const double (*pts)[3], const int* pFlag, int nCount, int nSide, bool bOk,
                           PscValueArray& arY, PscValueArray& arZ, PscFlagArray& arEdge);
  // Points nFirst..nLast (downwards when nFirst > nLast) of one piece's u, v and flag lists.
  struct PscSpan {
    const PscValueArray* pY;
    const PscValueArray* pZ;
    const PscFlagArray* pFlag;
    int nFirst, nLast;
  };
  // The u, v and flag lists of one half.
  struct PscHalfLists {
    PscValueArray arY, arZ;
    PscFlagArray arEdge;
    bool Has(int nCount) const { return hasPscPieceCount(arY, arZ, arEdge, nCount); }
    PscSpan Span(int nFirst, int nLast) const { return PscSpan{&arY, &arZ, &arEdge, nFirst, nLast}; }
  };
  // A point of a half: index, whether the dimensions place it (when not, a fill or a foot
  // does), its (u, v) and its flag.
  struct PscHalfPoint {
    int nIdx;
    bool bOn;
    double u, v;
    int nFlag;
  };
  // The N points of a half being built in the girder plane: (0, u, v) rows, which of them the
  // dimensions place, and their flags.
  template <int N>
  struct PscHalfBuffer {
    double pts[N][3] = {};
    bool bGiven[N] = {};
    int nFlag[N] = {};

    void Place(const PscHalfPoint* pRows, int nRows) {
      for (int r = 0; r < nRows; ++r) {
        const PscHalfPoint& p = pRows[r];
        nFlag[p.nIdx] = p.nFlag;
        if (!p.bOn) continue;
        pts[p.nIdx][1] = p.u;
        pts[p.nIdx][2] = p.v;
        bGiven[p.nIdx] = true;
      }
    }
    void Store(int nSide, bool bOk, PscValueArray& arY, PscValueArray& arZ, PscFlagArray& arEdge) const {
      storePscHalf(pts, nFlag, N, nSide, bOk, arY, arZ, arEdge);
    }
  };
  // The spans joined in order into arOut, each point mapped through the frame with its u moved
  // by -dShift. The spans lie inside their lists (the callers check the pieces' counts first).
  static void joinPscSpans(const double* pFrame, const double* pOrigin, const PscSpan* pSpans, int nSpans,
                           double dShift, PscPointArray& arOut);

  // ---- Bar positions (ZyrBase_SectTool_Bar.cpp; column ties: ZyrBase_SectTool2.cpp) ----
  // Bar lists hold {dX, dY, dDia, dArea} in placement order. Bar k of a row takes entry k % 2 of
  // the row's diameter and area pairs; a second diameter of exactly 0 is first filled in from
  // the first (in the caller's record), a first diameter of 0 makes the row empty.
  typedef CArray<ZYR_GSEC_MBAR_GEN, ZYR_GSEC_MBAR_GEN&> BarArray;

  // Entries: clear the list, place the rows, add (dx, dy) unless both are 0; 1 when a bar was
  // placed. Beam: type 1, "T" (rows across the web) or "SB"; layers at dDist from the bottom,
  // then the top; nMode 0 by count, else by spacing; a layer of dDist not above 0 is skipped.
  int Get_RebarPosiData_Beam(const ZYR_GSEC_SHAPE_D& shape, ZYR_GSEC_REBAR_BEAM& rebar, BarArray& arBar, double dx,
                             double dy);
  // Column: "GEN" copies arUserBar (+ dRefPos when nAbsPos is 0); "B", "SB", "P", "SR", "OCT",
  // "SOCT", "TRK", "STRK", "HTRK" lay out arMBar from the outside in, in the frame of the box's
  // lower-left corner with dRefPos at the box centre. A layer of cover not above 0 ends the
  // layers ("P", "SR": is skipped). 0 for another code, no layer, a hollow octagon without a
  // wall (t not above 0) or without an inside octagon, or no bar.
  int Get_RebarPosiData_Column(const ZYR_GSEC_SHAPE_D& shape, ZYR_GSEC_REBAR_COLUMN& rebar, BarArray& arBar,
                               double dx, double dy);
  // Girder rows: centred on dX + dRefPos[0] (nXType 0) or from dX on, at the girder's height
  // minus dDist (nYType 0) or at dDist. 0, with the list empty, when the girder has no outline.
  int Get_RebarPosiData_PSC(const ZYR_GSEC_SHAPE_D& shape, const ZYR_GSEC_REBAR_PSC& rebar, BarArray& arBar,
                            double dx, double dy);
  // Edge segments (thickness 0, side 1) of "H" and "B" outlines, outer polygons first; each
  // polygon of m vertices gives m segments. 0, with arLine untouched, for another code, no
  // outer polygon, or a "B" without an inner one.
  int Get_ConvertPolygonToLine(CString strShape, const PolygonArray& arOutPoly, const PolygonArray& arInPoly,
                               CArray<ZYR_GSEC_VERTEXLINE, ZYR_GSEC_VERTEXLINE&>& arLine);

  // Primitives: append bars of one row and never clear the list. Points (x1, y1), (x2, y2);
  // circles: centre (xc, yc) through (xs, ys); half circles: (xc, yc) the middle of a track's
  // straight part of length dLen. 0 placing nothing for a length or radius below 1e-7, a first
  // diameter of 0 or (by count, by spacing) a bar count past the int range; else 1.
  // n bars from end to end (bEnds) or dividing the segment into n + 1 equal parts.
  static int Get_RebarPosi_Line(int bEnds, int n, double x1, double x2, double y1, double y2, double* pDia,
                                double* pArea, BarArray& arBar);
  // dNum bars end to end; a fractional count adds a bar at the far end with its area scaled by
  // the fraction (dNum <= 1: one bar at the start, area * dNum).
  static int Get_RebarPosi_LineByNum(double dNum, double x1, double x2, double y1, double y2, double* pDia,
                                     double* pArea, BarArray& arBar);
  // Bars at the centres of consecutive dSpace cells; a partial last cell gets a bar at its
  // centre with the area scaled by its share of a cell.
  static int Get_RebarPosi_LineBySpace(double dSpace, double x1, double x2, double y1, double y2, double* pDia,
                                       double* pArea, BarArray& arBar);
  // n bars from the top, counter-clockwise.
  static int Get_RebarPosi_Circle(int n, double xs, double xc, double ys, double yc, double* pDia, double* pArea,
                                  BarArray& arBar);
  // n bars dividing the half circle into n + 1 arcs: left from the top down, right from the
  // bottom up.
  static int Get_RebarPosi_HalfCircleLeft(int n, double xs, double xc, double ys, double yc, double dLen,
                                          double* pDia, double* pArea, BarArray& arBar);
  static int Get_RebarPosi_HalfCircleRight(int n, double xs, double xc, double ys, double yc, double dLen,
                                           double* pDia, double* pArea, BarArray& arBar);

  // Column ties. Regular sections: the outline (moved by -dRefPos, 216 vertices per circle)
  // offset by the first layer's cover; holes by that cover (one layer) or by max(t - last
  // cover, 0) with t the wall of "B", "P", "OCT", "TRK" (several layers; another code with a
  // hole is refused). General sections: the outline placed at -dRefPos, the bars as the column
  // layout places them moved by -dRefPos, both offset by the least bar distance and fitted to
  // the bars. pBox = {x, y, box of the outer ties}. 1 with an outer tie; 0 with both tie arrays
  // empty (pBox as the outline left it when the outline or the wall rule refuses).
  int Get_TiePolygonData_Column(const ZYR_GSEC_SHAPE_D& shape, ZYR_GSEC_REBAR_COLUMN& rebar, PolygonArray& arOutTie,
                                PolygonArray& arInTie, double* pBox, double x, double y);
  // Bars inside (or on) an outer polygon of the record and not strictly inside a hole; the count.
  static int Get_RebarInSection(const ZYR_GSEC_SHAPE_D& shape, const BarArray& arBarIn, BarArray& arBarOut);
  // Least distances from the bar centres to the record's outer and inner polygons (0 where there
  // is none); bSelect: the bars inside the section only. 0 (covers 0) for a type other than 1
  // and 3, a code other than "GEN", plate lines, or no bar.
  static int Get_MinCoverData_General(const ZYR_GSEC_SHAPE_D& shape, const BarArray& arBar, double& dOutCover,
                                      double& dInCover, int bSelect);
  // Snaps the vertices onto the nearest bars and takes in the bars left on the outward side
  // (outside an outer tie, inside a hole's) where no outline edge of the record lies between.
  // 1 when at least two vertices remain.
  static int FitTiePolygonToRebar(const ZYR_GSEC_SHAPE_D& shape, ZYR_GSEC_POLYGON& poly, const BarArray& arBar,
                                  int bOuter);
  // Drops coincident vertices (within 1e-7 of the box size, and exact repeats) and straight
  // runs' inner vertices; 1 when at least two remain.
  static int RemoveRedundantVertex(ZYR_GSEC_POLYGON& poly);
  // 1 when the segment p1-p2 crosses or touches an edge of any polygon of either array.
  static int IsCrossSectionLine(const PolygonArray& arOutPoly, const PolygonArray& arInPoly, ZYR_GSEC_VERTEX p1,
                                ZYR_GSEC_VERTEX p2);
  // The edge from nStart on whose perpendicular foot of the point lies on it and that ranks
  // lowest (nMode 0 distance, 1 distance * length, 2 distance / length); -1 when none.
  static int Get_NearestEdgeIndex(ZYR_GSEC_VERTEX point, const ZYR_GSEC_POLYGON& poly, double& dDist, int nStart,
                                  int nMode);

  // ---- Confined core, arches and the compression block (ZyrBase_SectTool2.cpp) ----
  // Core polygons of a column: the tie polygons reduced by s = (StBar.dLength[0] -
  // StBar.dLength[1]) / 4 when s > 0: "SR" and "P" offset (outer by -s, holes by +s); every
  // other code follows the bars along each tie with an arch between neighbouring bars (a bar
  // nearer to another tie than to this one stays out of its chain); a tie no wider than 2s
  // holds no core, and a hole's core holds at least its tie grown by s. x, y reach only the
  // tie routine's box. 1 with an outer core polygon; 0 with
  // both arrays empty (no tie, no bar laid out, no core left).
  int Get_ConfinedConcretePolygonData_Column(const ZYR_GSEC_SHAPE_D& shape, ZYR_GSEC_REBAR_COLUMN& rebar,
                                             PolygonArray& arOutCore, PolygonArray& arInCore, double x, double y);
  // Drops every bar whose centre lies closer to an earlier bar's than max((dia1 + dia2) / 3,
  // 1e-7); 1 when a bar remains.
  static int RemoveOverlapRebar(BarArray& arBar);
  // The chain of bars along the tie polygon, edge by edge: bars on the edge, and bars in the
  // 45-degree band beside it that no other polygon's edge lies nearer to, each in order from the
  // edge's start; bars of one edge closer than a quarter of their summed diameters along it are
  // kept once. polyOut receives the chain's centres. 1 when the chain is not empty.
  static int Get_RebarOnTiePolygon(ZYR_GSEC_POLYGON tie, const PolygonArray& arOther, const BarArray& arBar,
                                   BarArray& arChain, ZYR_GSEC_POLYGON& polyOut);
  // Inserts the bar after the first pair of neighbours whose 45-degree band holds it strictly
  // (pairs shorter than 0.001 of the chain's end-to-end distance skipped); 1 when inserted.
  static int InsertRebarInArc(BarArray& arChain, ZYR_GSEC_MBAR_GEN bar);
  // The bar-centre polygon offset by s (negative for an outer tie, positive for a hole's) with
  // an arc of radius w / sqrt(2) over each clear gap w whose arch rises more than |s|, bulging
  // into the concrete. 1 when more than two points result; 0 (empty) for fewer than three bars
  // or a chain narrower than 2|s|.
  static int MakeArchedCorePolygon(double s, BarArray& arChain, ZYR_GSEC_POLYGON& polyOut);
  // Points of a polygon with bulges: each bulged segment longer than 1e-7 gets
  // max(3, floor(angle / 5) - 1) points at equal steps between its ends (bClosed: the closing
  // segment too). The result's content is replaced.
  static void ConvertBulgeToPolyline(ZYR_GSEC_POLYGON_EX src, ZYR_GSEC_POLYGON_EX& result, int bClosed);
  // |n| + 1 points: the start, then the start turned about the centre by 1, 2, ... |n| steps of
  // dStep degrees (counter-clockwise for a positive step), bulges 0.
  static void Get_ArcPoints(ZYR_GSEC_VERTEX_EX start, ZYR_GSEC_VERTEX_EX centre, double dStep, int n,
                            CArray<ZYR_GSEC_VERTEX_EX, ZYR_GSEC_VERTEX_EX&>& arOut);
  // Stress block 0 on the neutral axis and 1 at the extreme fibre, the section turned clockwise
  // by dAngle degrees, the axis at dRatio of the turned depth from its bottom: (cx, cy) the
  // centroid of the stress volume in the caller's frame, f = 1 / volume. Blocks of the inner
  // polygons are subtracted. 1 when the volume is positive; 0 with cx = cy = f = 0 otherwise,
  // and when a polygon cannot be cut (fewer than three vertices).
  static int Get_TriangleCompVolmCenter(const PolygonArray& arOutPoly, const PolygonArray& arInPoly, double dAngle,
                                        double dRatio, double& cx, double& cy, double& f);
  // The same on the outline of a regular shape placed with its centroid at the origin. 0, with
  // the results untouched, for a shape without properties or without an outline.
  int Get_TriangleCompVolmCenter_ByShape(CString strShape, const double* pDims, double dAngle, double dRatio,
                                         double& cx, double& cy, double& f);

 protected:
  // Extreme-fibre distances of a section that spans 0..dWidth across and 0..dHeight up in the
  // calculator's frame, from the centroid m_dCy, m_dCz.
  // (These finishing steps are defined here so that every calculator inlines them.)
  void setExtremeFibres(double dWidth, double dHeight) {
    m_dCyp = dWidth - m_dCy;
    m_dCym = m_dCy;
    m_dCzp = dHeight - m_dCz;
    m_dCzm = m_dCz;
  }
  // Radii of gyration (0 when the area is not positive) and elastic moduli from the extreme
  // fibres (0 when the larger distance is not positive).
  void setRadiiAndModuli() {
    if (m_dArea > 0.0) {
      m_dRy = std::sqrt(m_dIyy / m_dArea);
      m_dRz = std::sqrt(m_dIzz / m_dArea);
    } else {
      m_dRy = m_dRz = 0.0;
    }
    const double czMax = std::max(m_dCzp, m_dCzm);
    const double cyMax = std::max(m_dCyp, m_dCym);
    m_dZy = czMax > 0.0 ? m_dIyy / czMax : 0.0;
    m_dZz = cyMax > 0.0 ? m_dIzz / cyMax : 0.0;
  }
  // Stress-check point i at (y, z) of the calculator's frame, stored relative to the centroid.
  void setStressPoint(int i, double y, double z) {
    if (i < 0 || i > 3) {
      ZYR_ASSERT(i >= 0 && i <= 3);
      return;
    }
    m_dStress[0][i] = y - m_dCy;
    m_dStress[1][i] = z - m_dCz;
  }

  // ---- Ties and arched cores (ZyrBase_SectTool2.cpp, ZyrBase_SectTool_Crossing.cpp) ----
  // The arched core of a bar chain as a polygon with bulges: each offset bar-centre vertex,
  // then the start (bulged) and end of the arch over the gap to the next bar. false, e empty,
  // for fewer than three bars or a chain narrower than 2|s|.
  // pFolded, when given, is set where the offset chain came nearer than |s| to the bars (it
  // folded over a web or wall narrower than 2|s|) and the outline was still traced on it, the
  // shrink splitting the chain into pieces.
  static bool ArchedCoreOutline(double s, BarArray& arChain, ZYR_GSEC_POLYGON_EX& e, bool* pFolded = nullptr);
  // Whether two edges of the closed polygon that are not neighbours cross (touching does not
  // count).
  static bool crossesItself(const ZYR_GSEC_POLYGON& poly);
  // Whether an edge of the moved polygon comes nearer than d to an edge of the polygon it was
  // moved from. A miter offset of a simple polygon keeps its edges |s| from every edge until an
  // edge or a web between two faces is used up; past that it turns inside out there (over a web
  // or wall narrower than 2|s|), and where the faces beyond lie in line it folds onto itself
  // along them without crossing.
  static bool comesNearer(const ZYR_GSEC_POLYGON& from, const ZYR_GSEC_POLYGON& moved, double d);
  // The simple polygon shrunk by d > 0 where a miter offset would turn short edges round and
  // loop: what lies at least d inside every edge, the edges too short for the shrink dropped
  // (a convex polygon clipped by each edge's moved line; any other by the clipper, less the
  // band d wide inside each edge and the wedge inside each re-entrant vertex). 1 with the poly
  // replaced when one piece without holes is left, 0 when nothing is, -1 (poly unchanged) when
  // the polygon crosses itself, or the shrink splits it, leaves a hole or meets a re-entrant
  // vertex that turns almost back.
  static int shrinkPolygon(double d, ZYR_GSEC_POLYGON& poly);
  // The outline moved in by d for a tie: the offset, or where that crosses itself (an edge
  // shorter than d allows), what lies d inside every edge. false when the offset fails or
  // nothing is left.
  static bool insetTie(const ZYR_GSEC_POLYGON& outline, double d, ZYR_GSEC_POLYGON& tie);
  // An arched core outline that crosses itself where its arches cross (arches from opposite
  // faces of a shallow column) replaced by the region it stands for: the offset bar polygon
  // less every arch segment (sArch < 0, an outer tie) or with every arch segment added
  // (sArch > 0, a hole's tie), each piece turned like the chain. The first piece takes the
  // core's place (none left: the core is emptied), further pieces go to arMorePieces. An outer
  // core traced on an offset chain that folded onto itself is replaced so too, and the crossed
  // outer core of a chain that crosses itself by what lies |s| from every edge of the chain
  // (and, given its tie pTie, |s| inside every edge of that) less the arch segments. A core
  // that neither crosses itself nor was so traced stays.
  static void splitCrossedCore(double sArch, BarArray& arChain, ZYR_GSEC_POLYGON& core, PolygonArray& arMorePieces,
                               const ZYR_GSEC_POLYGON* pTie = nullptr);
  // A hole's core that leaves part of its tie out (the chain cut across a gap the bars leave
  // along the tie) joined with the tie grown into the wall: the core is their union when that is
  // one piece without a hole. A core that holds the whole tie stays.
  static void coverHoleTie(const ZYR_GSEC_POLYGON& tie, const ZYR_GSEC_POLYGON& grown, ZYR_GSEC_POLYGON& core);

  // ---- Dimension guards (ZyrBase_SectTool_Guard.cpp) ----
  // Whether the dimensions of regular shape nShape describe a section its calculator can
  // compute: every entry the shape reads is finite, the sizes that bound the material (depth,
  // width, wall and flange thicknesses, after the defaults of a 0 entry) are positive, the
  // other entries are not negative, and walls, flanges and lips fit inside the outline. Every
  // calculator refuses what this rejects, and the dimension check answers 0 for it.
  static bool isBuildable(int nShape, const double* pDims);
  // Whether the plates of a flanged or angled shape (T, L, 2L, CL, C, 2C, H) fit the thick-plate
  // torsion rule where the calculator takes it: the rectangle series that gives each plate still
  // corrects (t^4 <= 12 len^4). true where the calculator takes the thin-wall rule.
  static bool thickPlatesFit(int nShape, const double* pDims);
  // Refusal of a calculator: clears the caller's record, sets its centroid to the middle of
  // the dWidth x dHeight bounding rectangle (0 for a side that is not a positive size) and
  // answers 0. No member is written.
  static int refuseDimensions(ZYR_SECT_STIFFNESS& rStiff, double dWidth, double dHeight);
  // Whether the inside chamfers of neighbouring corners of a hollow octagon (H, B, c1, c2, t)
  // meet or cross, which leaves no octagon (ZyrBase_SectTool_OCT.cpp).
  static bool octagonChamfersMeet(const double* pDims);
  // Whether the bottom corners of a U-rib (H, B1, B2, t, r) leave flat lengths of its webs and
  // its bottom that are not negative (ZyrBase_SectTool_CB.cpp).
  static bool uribCornersFit(const double* pDims);

  // ---- Rules the closed-form calculators share (ZyrBase_SectTool_Shared.cpp) ----
  // Plate slenderness: the thick-plate torsion rule applies when the smallest
  // width-to-thickness ratio of the plates is below 4; a ratio of exactly 4 is thin.
  static bool isThickPlate(double dMinRatio);
  // The four stress-check points (y, z) of the calculator's frame, in the listed order.
  void setStressPoints(double y0, double z0, double y1, double z1, double y2, double z2, double y3, double z3) {
    setStressPoint(0, y0, z0);
    setStressPoint(1, y1, z1);
    setStressPoint(2, y2, z2);
    setStressPoint(3, y3, z3);
  }
  // Last steps of a calculator whose section spans the B x H rectangle 0..B, 0..H: extreme
  // fibres from that rectangle, radii and moduli, no principal-axis turn (Rmin, tan theta and
  // Cw 0), stress points at the middles of its top, right, bottom and left sides; the results
  // are copied to rStiff and 1 is answered.
  int finishOnBoundingBox(double B, double H, ZYR_SECT_STIFFNESS& rStiff);
  // Last steps of the cold-formed channel calculators, for nNum channels B wide and H deep set
  // side by side, each of centre-line length dLength and thickness t: extreme fibres from the
  // row's nNum B x H rectangle, the outer perimeter (no inner one), radii and moduli; no warping
  // or plastic moduli. Answers 1.
  int finishChannelRow(int nNum, double B, double H, double dLength, double t);
  // Torsion constant of a solid h x w rectangle (series rule; exact square rule for h == w).
  static double getTorsionRect(double h, double w);
  // First step of a pair calculator: runs the single-shape calculator pCalc on H, B, tw, tf
  // (the other dimensions 0), which leaves the single shape's members on this worker. false,
  // with rStiff cleared, when the single shape is refused.
  bool runSingleShape(int (CZyrBase_SectTool::*pCalc)(const double*, ZYR_SECT_STIFFNESS&), double H, double B,
                      double tw, double tf, ZYR_SECT_STIFFNESS& rStiff);
  // Turns the members of one single shape (flange B x tf, depth H, its back at y = B) into the
  // pair of that shape and its mirror image, backs S apart, symmetric about y = B + S/2; dJPair
  // is the pair's torsion constant. 0 when a second moment comes out negative.
  int makeMirroredPair(double H, double B, double tf, double S, double dJPair);
};
