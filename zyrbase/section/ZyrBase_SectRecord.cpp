// Section records: defaults, copies and the polygon operations.
#include "zyrbase/section/ZyrBase_SectRecord.h"

#include <cmath>

// Bounds and moves outlines in place, and resets or copies the records that describe a section.
// The polygon operations work on the vertex list directly and take the origin as their fixed
// point, so the order of Rotate, Mirror and Translate calls changes the result. Resetting goes
// down the nesting: a part resets its two property sets, and a stiffener shape its own one. An
// empty polygon reports all four bounds as 0, the same as a single point at the origin.
void ZYR_GSEC_POLYGON::GetMaxMin(double& dXMax, double& dXMin, double& dYMax, double& dYMin) const {
  dXMax = dXMin = dYMax = dYMin = 0.0;
  const int n = arVertex.GetSize();
  if (n == 0) return;
  const ZYR_GSEC_VERTEX& first = arVertex[0];
  // Starting from a real vertex rather than 0 keeps the box tight away from the origin: x values 5
  // and 8 give a minimum of 5.
  dXMax = dXMin = first.dX;
  dYMax = dYMin = first.dY;
  for (int i = 1; i < n; ++i) {
    const ZYR_GSEC_VERTEX& v = arVertex[i];
    if (v.dX > dXMax) dXMax = v.dX;
    if (v.dX < dXMin) dXMin = v.dX;
    if (v.dY > dYMax) dYMax = v.dY;
    if (v.dY < dYMin) dYMin = v.dY;
  }
}

// 0 flips Y and 1 flips X; other values change nothing. The vertex order stays, so the winding
// reverses: (0,0), (1,0), (0,1) runs anticlockwise before a flip and clockwise after it.
void ZYR_GSEC_POLYGON::Mirror(int nAxis) {
  if (nAxis != 0 && nAxis != 1) return;
  for (int i = 0; i < arVertex.GetSize(); ++i) {
    ZYR_GSEC_VERTEX& v = arVertex[i];
    if (nAxis == 0)
      v.dY = -v.dY;
    else
      v.dX = -v.dX;
  }
}

void ZYR_GSEC_POLYGON::Rotate(double dAngleDeg) {
  // This value of pi, not a more precise one: outlines placed by the host depend on it.
  const double a = dAngleDeg * 3.14159265358979 / 180.0;
  const double c = std::cos(a);
  const double s = std::sin(a);
  for (int i = 0; i < arVertex.GetSize(); ++i) {
    ZYR_GSEC_VERTEX& v = arVertex[i];
    // Both old coordinates are saved first, because the new dY still needs the old dX. At 90
    // degrees (2,1) becomes (-1,2), anticlockwise for a positive angle.
    const double x = v.dX;
    const double y = v.dY;
    v.dX = x * c - y * s;
    v.dY = x * s + y * c;
  }
}

// The offset is read again for each vertex, so it must not refer to a vertex of this polygon,
// which would change during the loop.
void ZYR_GSEC_POLYGON::Translate(const ZYR_GSEC_VERTEX& offset) {
  for (int i = 0; i < arVertex.GetSize(); ++i) {
    arVertex[i].dX += offset.dX;
    arVertex[i].dY += offset.dY;
  }
}

void ZYR_GSEC_VERTEXLINE::GetMaxMin(double& dXMax, double& dXMin, double& dYMax, double& dYMin) const {
  dXMax = std::fmax(Start.dX, End.dX);
  dXMin = std::fmin(Start.dX, End.dX);
  dYMax = std::fmax(Start.dY, End.dY);
  dYMin = std::fmin(Start.dY, End.dY);
}

void ZYR_SECT_STIFFNESS::Initialize() {
  dArea = dCy = dCz = dIyy = dIzz = dRy = dRz = dAsy = dAsz = dJ = 0.0;
  dCyp = dCym = dCzp = dCzm = dQyb = dQzb = dExtra = 0.0;
  for (int i = 0; i < 4; ++i) dStressY[i] = dStressZ[i] = 0.0;
  dRmin = dZy = dZz = dZpy = dZpz = dPeriOut = dPeriIn = dTanTheta = dCw = 0.0;
  dPnaYp = dPnaYm = dPnaZp = dPnaZm = dIyz = 0.0;
}

void ZYR_GSEC_PART::Initialize() {
  SectProp[0].Initialize();
  SectProp[1].Initialize();
  for (double& d : dValue) d = 0.0;
  for (int k = 0; k < 5; ++k) nFirst[k] = nLast[k] = 0;
}

void ST_STIFF_SHAPE_D::Initialize() {
  strName.Empty();
  nKind = 0;
  for (double& d : dSize) d = 0.0;
  Prop.Initialize();
}

void ST_SECT_SOD_STIFF_DATA_D::Initialize() {
  nKind = 0;
  dValue = 0.0;
  strShape.Empty();
  nSide = 0;
  strName2.Empty();
}

void ST_SECT_SOD_STIFF_SUB_D::Initialize() {
  nKind = nPos = 0;
  strName.Empty();
  nFlag = nNum = 0;
  arData.RemoveAll();
}

void ST_SECT_SECTBASE_D::Initialize() {
  for (double& d : dValue) d = 0.0;
  arStiffShape.RemoveAll();
  arStiffSub.RemoveAll();
  arCalcFlag.RemoveAll();
}

// SectBase is not reset here.
void ZYR_GSEC_SHAPE_D::Initialize() {
  nType = 1;
  nReserved = 1;
  strShape.Empty();
  for (double& d : dSize) d = 0.0;
  for (double& d : dSize2) d = 0.0;
  dRefPos[0] = dRefPos[1] = 0.0;
  for (int& n : nStiffNum) n = 0;
  nMirror = 0;
  arVertex.RemoveAll();
  arOutPoly.RemoveAll();
  arInPoly.RemoveAll();
  arLine.RemoveAll();
  arOutPoly2.RemoveAll();
  arInPoly2.RemoveAll();
  arSteelOutPoly.RemoveAll();
  arSteelInPoly.RemoveAll();
  // Element 4 starts at 1 because the "NCE2" record reads it as its symmetry flag: by default the
  // second side repeats the first.
  static const int kPscOptionDefault[6] = {0, 0, 0, 0, 1, 0};
  for (int i = 0; i < 6; ++i) nPscOption[i] = kPscOptionDefault[i];
  for (double& d : dMatl) d = 0.0;
  nReserved2 = 0;
  nSlabFlag = 1;
  nGirderPartNum = 0;
  arPart.RemoveAll();
}

// Copies member by member, so a field added to the record needs a line here, or the target keeps
// its old value.
ZYR_GSEC_SHAPE_D& ZYR_GSEC_SHAPE_D::operator=(const ZYR_GSEC_SHAPE_D& other) {
  if (&other == this) return *this;
  nType = other.nType;
  nReserved = other.nReserved;
  strShape = other.strShape;
  for (int i = 0; i < 60; ++i) dSize[i] = other.dSize[i];
  for (int i = 0; i < 16; ++i) dSize2[i] = other.dSize2[i];
  dRefPos[0] = other.dRefPos[0];
  dRefPos[1] = other.dRefPos[1];
  for (int i = 0; i < 4; ++i) nStiffNum[i] = other.nStiffNum[i];
  nMirror = other.nMirror;
  arVertex.Copy(other.arVertex);
  arOutPoly.Copy(other.arOutPoly);
  arInPoly.Copy(other.arInPoly);
  arLine.Copy(other.arLine);
  arOutPoly2.Copy(other.arOutPoly2);
  arInPoly2.Copy(other.arInPoly2);
  arSteelOutPoly.Copy(other.arSteelOutPoly);
  arSteelInPoly.Copy(other.arSteelInPoly);
  for (int i = 0; i < 6; ++i) nPscOption[i] = other.nPscOption[i];
  for (int i = 0; i < 3; ++i) dMatl[i] = other.dMatl[i];
  nReserved2 = other.nReserved2;
  nSlabFlag = other.nSlabFlag;
  nGirderPartNum = other.nGirderPartNum;
  arPart.Copy(other.arPart);
  // SectBase is deliberately not copied: the target keeps its own stiffener data.
  return *this;
}
