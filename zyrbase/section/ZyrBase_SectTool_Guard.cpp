// Dimension guards of the regular property calculators: one rule per family of dimensions,
// shared by every calculator of the family and by the dimension check, so that the check
// refuses exactly what the calculators cannot compute.
//
// A guard holds when every entry the shape reads is finite, the sizes that bound the material
// (depth, width, wall and flange thicknesses) are positive after the defaults of a 0 entry
// (B2 = 0 is B1, tf2 = 0 is tf1, tf = 0 of an angle is tw, a missing chamfer or lip is none),
// the other entries are not negative, and walls, flanges and lips fit inside the outline.
// Dk is entry k of the dimension array; what each entry means is given by the shape's
// calculator.
#include <algorithm>
#include <cmath>

#include "zyrbase/section/ZyrBase_SectTool.h"

namespace {

// Entries 0..n-1 are finite.
bool allFinite(const double* D, int n) { return CZyrBase_SectTool::AllFinite(D, n); }

// Entries first..last are not negative (finite values only).
bool noneNegative(const double* D, int first, int last) {
  for (int k = first; k <= last; ++k)
    if (D[k] < 0.0) return false;
  return true;
}

// Tees: D0 H, D1 B, D2 tw, D3 tf; the stem fits the flange, and the flange leaves the stem
// some length: a flange as deep as the tee is a flat bar, whose torsion the tee's thick-plate
// rule gives as 0.
bool fitsTee(const double* D) {
  return allFinite(D, 4) && D[0] > 0.0 && D[1] > 0.0 && D[2] > 0.0 && D[3] > 0.0 && D[1] - D[2] >= 0.0 &&
         D[0] - D[3] > 0.0;
}

// Angles, double and starred angles: D0 H, D1 B, D2 tw, D3 tf (0: tw), then nExtra entries
// that must not be negative (the gap, a given minimum radius). Both legs stand out beyond the
// other's thickness: a leg of no length leaves a flat bar, whose torsion and principal axes
// the angle's rules do not give.
bool fitsAngle(const double* D, int nExtra) {
  if (!allFinite(D, 4 + nExtra)) return false;
  const double tf = D[3] == 0.0 ? D[2] : D[3];
  return D[0] > 0.0 && D[1] > 0.0 && D[2] > 0.0 && tf > 0.0 && D[1] - D[2] > 0.0 && D[0] - tf > 0.0 &&
         noneNegative(D, 4, 3 + nExtra);
}

// Channels and H sections: D0 H, D1 B1, D2 tw, D3 tf1, D4 B2 (0: B1), D5 tf2 (0: tf1), D6 r1,
// D7 r2. The narrower flange must hold the web and the radii (two fillets and two toes each
// for H), the depth the flanges and the fillets, the thinner flange the toe radius. The web
// has height and both flanges stand out beyond it: without, the flange-and-web torsion rules
// divide by a plate of no length.
bool fitsFlanged(const double* D, bool bH) {
  if (!allFinite(D, 8)) return false;
  if (!(D[0] > 0.0 && D[1] > 0.0 && D[2] > 0.0 && D[3] > 0.0) || !noneNegative(D, 4, 7)) return false;
  const double Bm = D[4] == 0.0 ? D[1] : std::min(D[1], D[4]);
  const double T2 = D[5] == 0.0 ? D[3] : D[5];
  const double radii = bH ? 2.0 * D[6] + 2.0 * D[7] : D[6] + D[7];
  if (!(Bm - (D[2] + radii) >= 0.0 && D[0] - (D[3] + T2 + 2.0 * D[6]) >= 0.0 && std::min(D[3], T2) - D[7] >= 0.0 &&
        Bm - D[2] > 0.0 && D[0] - (D[3] + T2) > 0.0))
    return false;
  // The channel's thick-plate torsion splits it at mid-depth into two angles, each of one
  // flange and half the web: each flange is thinner than half the depth.
  return bH || std::max(D[3], T2) < D[0] / 2.0;
}

// Double channel: D0 H, D1 B, D2 tw, D3 tf, D4 gap; the channel's own rules, with the web
// of some height and the flanges standing out beyond it.
bool fitsDoubleChannel(const double* D) {
  return allFinite(D, 5) && D[0] > 0.0 && D[1] > 0.0 && D[2] > 0.0 && D[3] > 0.0 && D[4] >= 0.0 &&
         D[1] - D[2] > 0.0 && D[0] - 2.0 * D[3] > 0.0;
}

// Box: D0 H, D1 B, D2 tw, D3 tf1, D4 C (0: B - tw), D5 tf2 (0: tf1). Webs set closer than
// their thickness would overlap, and the box's rules would count the overlap twice.
bool fitsBox(const double* D) {
  if (!allFinite(D, 6)) return false;
  if (!(D[0] > 0.0 && D[1] > 0.0 && D[2] > 0.0 && D[3] > 0.0) || !noneNegative(D, 4, 5)) return false;
  const bool depthFits = D[5] == 0.0 ? D[0] - 2.0 * D[3] >= 0.0 : (D[0] - D[3]) - D[5] >= 0.0;
  const bool websApart = D[4] == 0.0 || D[4] - D[2] >= 0.0;
  return D[1] - 2.0 * D[2] >= 0.0 && (D[1] - D[2]) - D[4] >= 0.0 && websApart && depthFits;
}

// Pipe: D0 D, D1 t; a wall of D/2 makes a solid round.
bool fitsPipe(const double* D) { return allFinite(D, 2) && D[0] > 0.0 && D[1] > 0.0 && D[0] - 2.0 * D[1] >= 0.0; }

// Solid round (D0 D) and solid rectangle (D0 H, D1 B).
bool fitsSolid(const double* D, int n) { return allFinite(D, n) && D[0] > 0.0 && (n < 2 || D[1] > 0.0); }

// Solid octagon: D0 H, D1 B, D2 a, D3 b (0: no cut); the cuts of two corners of one side may
// meet. D4 is read by the check's rules and must not be negative either.
bool fitsSolidOct(const double* D) {
  return allFinite(D, 5) && D[0] > 0.0 && D[1] > 0.0 && noneNegative(D, 2, 4) && D[0] - 2.0 * D[3] >= 0.0 &&
         D[1] - 2.0 * D[2] >= 0.0;
}

// Hollow octagon: D0 H, D1 B, D2 c1, D3 c2 (either 0: a rectangular tube), D4 t. With both
// chamfers the inside chamfers must not meet as well (tested by the caller).
bool fitsOctagon(const double* D) {
  if (!allFinite(D, 5)) return false;
  if (!(D[0] > 0.0 && D[1] > 0.0 && D[4] > 0.0) || !noneNegative(D, 2, 3)) return false;
  return D[0] - 2.0 * D[3] >= 0.0 && D[1] - 2.0 * D[2] >= 0.0 && D[0] - 2.0 * D[4] >= 0.0 && D[1] - 2.0 * D[4] >= 0.0;
}

// Tracks: D0 H (the diameter of the round ends), D1 B; the hollow track's wall D2.
bool fitsTrack(const double* D, int nShape) {
  switch (nShape) {
    case 14:  // "TRK"
      return allFinite(D, 3) && D[0] > 0.0 && D[1] > 0.0 && D[2] > 0.0 && D[0] <= D[1] && D[0] - 2.0 * D[2] >= 0.0 &&
             D[1] - 2.0 * D[2] >= 0.0;
    case 15:  // "STRK"
      return allFinite(D, 2) && D[0] > 0.0 && D[1] > 0.0 && D[0] <= D[1];
    default:  // "HTRK"
      return allFinite(D, 2) && D[0] > 0.0 && D[1] > 0.0 && D[0] <= 2.0 * D[1];
  }
}

// Cold-formed channel: D0 H, D1 B, D2 t, D3 inside radius r, D4 lip depth (0: no lips). The
// corners fit the web and the flange, the lips do not meet and reach past their corners.
bool fitsColdChannel(const double* D) {
  if (!allFinite(D, 5) || !(D[0] > 0.0 && D[1] > 0.0 && D[2] > 0.0) || !noneNegative(D, 3, 4)) return false;
  const bool lipFits = D[4] == 0.0 || (D[4] - D[2]) - D[3] >= 0.0;
  return (D[0] - 2.0 * D[2]) - 2.0 * D[3] >= 0.0 && D[0] - 2.0 * D[4] >= 0.0 && (D[1] - 2.0 * D[2]) - 2.0 * D[3] >= 0.0 &&
         lipFits;
}

// Cold-formed box: D0 H, D1 B, D2 t, D3 outside corner radius r. The walls and the corners fit
// across both sides, and the corners' centre-line radius r - t/2 is not negative.
bool fitsColdBox(const double* D) {
  return allFinite(D, 4) && D[0] > 0.0 && D[1] > 0.0 && D[2] > 0.0 && D[3] >= 0.0 && D[1] - 2.0 * D[2] >= 0.0 &&
         D[0] - 2.0 * D[2] >= 0.0 && D[1] - 2.0 * D[3] >= 0.0 && D[0] - 2.0 * D[3] >= 0.0 && 2.0 * D[3] - D[2] >= 0.0;
}

// U-rib: D0 H, D1 B1 (top opening), D2 B2 (bottom plate), D3 t, D4 inside radius r. The top
// opening holds both webs, each t / cos(slope) wide across the top: narrower, their inside
// faces cross. The plastic moduli are those of a channel lying on its side, B2 deep with
// flanges H wide and plates t / cos(slope) thick: that channel needs a web between its
// flanges and flanges that stand out beyond its web, or its modulus about the horizontal axis
// comes out negative and its plastic axis outside the rib (webs sloped far out on a thick
// wall). The corners must also leave flat webs and bottom (tested by the caller).
bool fitsURib(const double* D) {
  if (!(allFinite(D, 5) && D[0] > 0.0 && D[1] > 0.0 && D[3] > 0.0 && D[4] >= 0.0 && D[2] - 2.0 * D[3] >= 0.0 &&
        D[0] - D[3] >= 0.0))
    return false;
  const double webTop = D[3] * std::hypot(1.0, (D[1] - D[2]) / (2.0 * D[0]));
  return D[1] / 2.0 - webTop >= 0.0 && D[2] - 2.0 * webTop > 0.0 && D[0] - webTop > 0.0;
}

// The thick-plate torsion rules give a plate len long and t thick by the series of a
// rectangle, len t^3 (1/3 - 0.21 (t/len) (1 - t^4 / (12 len^4))), a stem or leg held at one
// end as half of a rectangle twice its length. Once t^4 passes 12 len^4 the last term no longer
// corrects but adds, growing with (t/len)^5, and the constant runs far past the polar moment,
// which no section exceeds (a 20 x 100 bar given as a tee with a flange 20 wide and 60 thick
// came to ten times it; a leg 0.0009 long and 68 thick to 1e16 times).
bool plateFits(double len, double t) { return t * t * t * t <= 12.0 * (len * len * len * len); }

// A tee, or the tee that two angles back to back make: flange B x tf, stem tw thick below it.
bool teePlatesFit(double H, double B, double tw, double tf) {
  return plateFits(B, tf) && plateFits(2.0 * (H - tf), tw);
}

// Half of a channel's thick-plate rule: the angle of one flange (B, tf) and half the web,
// the thicker plate taken as the angle's horizontal leg.
bool channelHalfFits(double H, double B, double tw, double tf) {
  return tf >= tw ? teePlatesFit(H / 2.0, B, tw, tf) : teePlatesFit(B, H / 2.0, tf, tw);
}

}  // namespace

// The plates are tried first: a few products, and true for every section of real proportions,
// so the ratios of the torsion rule (three divisions) are worked only for the rare plate that fails.
bool CZyrBase_SectTool::thickPlatesFit(int nShape, const double* pDims) {
  const double* D = pDims;
  const double H = D[0], B = D[1], tw = D[2];
  switch (nShape) {
    case 0:    // "L"
    case 17:   // "CL": twice the angle's constant
    case 8: {  // "2L": the angle first, then the pair
      const double tf = D[3] == 0.0 ? tw : D[3];
      if (!teePlatesFit(H, B, tw, tf) && isThickPlate(std::min(B / tf, H / tw))) return false;
      // Back to back the pair is a tee of twice the width whose stem is twice as thick.
      return nShape != 8 || D[4] != 0.0 || teePlatesFit(H, 2.0 * B, 2.0 * tw, tf) ||
             !isThickPlate(std::min(2.0 * B / tf, H / (2.0 * tw)));
    }
    case 3:  // "T"
      return teePlatesFit(H, B, tw, D[3]) || !isThickPlate(std::min(B / D[3], H / tw));
    case 1:    // "C"
    case 9: {  // "2C": channels of B and tf (then the pair's flanges, 2 B wide, fit as well)
      const double tf1 = D[3];
      const double B2 = nShape == 1 && D[4] != 0.0 ? D[4] : B;
      const double tf2 = nShape == 1 && D[5] != 0.0 ? D[5] : tf1;
      return (channelHalfFits(H, B, tw, tf1) && channelHalfFits(H, B2, tw, tf2)) ||
             !isThickPlate(GetMin3(H / tw, B / tf1, B2 / tf2));
    }
    case 2: {  // "H": the flanges (the web's rule, clear height x tw^3 / 3, has no series)
      const double B2 = D[4] == 0.0 ? B : D[4];
      const double tf2 = D[5] == 0.0 ? D[3] : D[5];
      return (plateFits(B, D[3]) && plateFits(B2, tf2)) || !isThickPlate(GetMin3(H / tw, B / D[3], B2 / tf2));
    }
    default:
      return true;
  }
}

bool CZyrBase_SectTool::isBuildable(int nShape, const double* pDims) {
  const double* D = pDims;
  switch (nShape) {
    case 0:   // "L"
      return fitsAngle(D, 0) && thickPlatesFit(nShape, D);
    case 8:   // "2L": the gap
      return fitsAngle(D, 1) && thickPlatesFit(nShape, D);
    case 17:  // "CL": the gap and a given minimum radius of gyration
      return fitsAngle(D, 2) && thickPlatesFit(nShape, D);
    case 3:   // "T"
      return fitsTee(D) && thickPlatesFit(nShape, D);
    case 1:   // "C"
      return fitsFlanged(D, false) && thickPlatesFit(nShape, D);
    case 2:   // "H"
      return fitsFlanged(D, true) && thickPlatesFit(nShape, D);
    case 9:   // "2C"
      return fitsDoubleChannel(D) && thickPlatesFit(nShape, D);
    case 4:   // "B"
      return fitsBox(D);
    case 5:   // "P"
      return fitsPipe(D);
    case 6:   // "SR"
      return fitsSolid(D, 1);
    case 7:   // "SB"
      return fitsSolid(D, 2);
    case 13:  // "SOCT"
      return fitsSolidOct(D);
    case 12:  // "OCT"
      return fitsOctagon(D) && (D[2] == 0.0 || D[3] == 0.0 || !octagonChamfersMeet(D));
    case 14:  // "TRK"
    case 15:  // "STRK"
    case 16:  // "HTRK"
      return fitsTrack(D, nShape);
    case 10:  // "CC"
      return fitsColdChannel(D);
    case 24:  // "CB"
      return fitsColdBox(D);
    case 11:  // "URIB"
      return fitsURib(D) && uribCornersFit(D);
    default:  // no calculator
      return false;
  }
}

int CZyrBase_SectTool::refuseDimensions(ZYR_SECT_STIFFNESS& rStiff, double dWidth, double dHeight) {
  rStiff.Initialize();
  // A size that is negative or not finite bounds no rectangle.
  if (std::isfinite(dWidth) && dWidth > 0.0) rStiff.dCy = dWidth / 2.0;
  if (std::isfinite(dHeight) && dHeight > 0.0) rStiff.dCz = dHeight / 2.0;
  return 0;
}
