// Combined (built-up) steel outlines: two to four rolled parts or plates, each drawn by a
// builder, turned, then moved into place relative to the others. The parts are read from the
// record's two dimension blocks; H and channel parts always get equal flanges.
#include <algorithm>
#include <initializer_list>

#include "zyrbase/section/ZyrBase_SectTool.h"

using PolygonArray = CZyrBase_SectTool::PolygonArray;
using T = CZyrBase_SectTool;

namespace {

constexpr int kArcSteps = 8;

// One dimension block: H, B1, tw, tf1, B2, tf2.
struct Block {
  double H, B1, tw, tf1, B2, tf2;
};

void readBlocks(const ZYR_GSEC_SHAPE_D& s, Block& a, Block& b) {
  T::GetCombinedSize(s.dSize, s.dSize2, a.H, a.B1, a.tw, a.tf1, a.B2, a.tf2, b.H, b.B1, b.tw, b.tf1, b.B2, b.tf2);
}

enum class Kind { H, CRev, TeeUp, TeeDown, L, LRev };

// One part drawn by its builder (H and channel with equal flanges, radii 0) and turned by
// dTurn degrees about the origin.
ZYR_GSEC_POLYGON part(Kind kind, const Block& k, double dTurn = 0.0) {
  ZYR_GSEC_POLYGON p;
  switch (kind) {
    case Kind::H: T::MakePolygon_H(k.H, k.B1, k.tw, k.tf1, k.B1, k.tf1, 0, 0, p, kArcSteps); break;
    case Kind::CRev: T::MakePolygon_CRev(k.H, k.B1, k.tw, k.tf1, k.B1, k.tf1, 0, 0, p, kArcSteps); break;
    case Kind::TeeUp: T::MakePolygon_T(k.H, k.B1, k.tw, k.tf1, p, 0); break;
    case Kind::TeeDown: T::MakePolygon_T(k.H, k.B1, k.tw, k.tf1, p, 1); break;
    case Kind::L: T::MakePolygon_L(k.H, k.B1, k.tw, k.tf1, p, 0); break;
    case Kind::LRev: T::MakePolygon_LRev(k.H, k.B1, k.tw, k.tf1, p, 0); break;
  }
  if (dTurn != 0.0) p.Rotate(dTurn);
  return p;
}

ZYR_GSEC_POLYGON plate(double B, double H) {
  ZYR_GSEC_POLYGON p;
  T::MakePolygon_Rect(0, 0, B, H, p);
  return p;
}

struct Box {
  double xmax, xmin, ymax, ymin;
  explicit Box(const ZYR_GSEC_POLYGON& p) { p.GetMaxMin(xmax, xmin, ymax, ymin); }
  double cx() const { return (xmax + xmin) / 2; }
  double cy() const { return (ymax + ymin) / 2; }
  double width() const { return xmax - xmin; }
  double height() const { return ymax - ymin; }
};

void move(ZYR_GSEC_POLYGON& p, double dx, double dy) { p.Translate(ZYR_GSEC_VERTEX(dx, dy)); }

// Centres the part on x = W / 2 and puts its lowest point at y = yBottom.
void centre(ZYR_GSEC_POLYGON& p, double W, double yBottom) {
  const Box b(p);
  move(p, W / 2 - b.cx(), yBottom - b.ymin);
}

// When the reference part reaches below y = 0 after placement, lifts all parts by that much.
void liftAbove(PolygonArray& arOut, int nRef) {
  const Box b(arOut[nRef]);
  if (b.ymin < 0) CZyrBase_SectTool::TranslatePolygonArray(arOut, ZYR_GSEC_VERTEX(0, -b.ymin));
}

void setParts(PolygonArray& arOut, std::initializer_list<ZYR_GSEC_POLYGON*> parts) {
  arOut.RemoveAll();
  for (ZYR_GSEC_POLYGON* p : parts) arOut.Add(*p);
}

// Two parts, the upper one standing on the lower's top at yUpper (its bottom) over width W.
void stackTwo(PolygonArray& arOut, ZYR_GSEC_POLYGON p0, ZYR_GSEC_POLYGON p1, double yUpper) {
  const double W = std::max(Box(p0).width(), Box(p1).width());
  centre(p0, W, yUpper);
  centre(p1, W, 0.0);
  setParts(arOut, {&p0, &p1});
}

// A turned channel of the first block with its lowest point at yChannel, over a plate of the
// second block (B1 thick, H high) standing at y = 0.
void channelAndPlate(PolygonArray& arOut, ZYR_GSEC_POLYGON ch, const Block& a, const Block& b, double yChannel) {
  ZYR_GSEC_POLYGON pl = plate(b.B1, b.H);
  const double W = std::max(a.H, b.B1);
  centre(ch, W, yChannel);
  centre(pl, W, 0.0);
  setParts(arOut, {&ch, &pl});
}

}  // namespace

namespace {
// The H of the second block lies on its side; the part of the first stands on the upper face
// of its web.
void onLyingH(const ZYR_GSEC_SHAPE_D& s, PolygonArray& arOut, PolygonArray& arIn, Kind kUpper) {
  arIn.RemoveAll();
  Block a, b;
  readBlocks(s, a, b);
  stackTwo(arOut, part(kUpper, a), part(Kind::H, b, 90), (b.B1 + b.tw) / 2);
}
}  // namespace

void CZyrBase_SectTool::Get_PolygonData_Combined_2H(const ZYR_GSEC_SHAPE_D& s, PolygonArray& arOutPoly,
                                                    PolygonArray& arInPoly) {
  onLyingH(s, arOutPoly, arInPoly, Kind::H);
}

void CZyrBase_SectTool::Get_PolygonData_Combined_HT(const ZYR_GSEC_SHAPE_D& s, PolygonArray& arOutPoly,
                                                    PolygonArray& arInPoly) {
  onLyingH(s, arOutPoly, arInPoly, Kind::TeeUp);
}

void CZyrBase_SectTool::Get_PolygonData_Combined_HC1(const ZYR_GSEC_SHAPE_D& s, PolygonArray& arOutPoly,
                                                     PolygonArray& arInPoly) {
  arInPoly.RemoveAll();
  Block a, b;
  readBlocks(s, a, b);
  ZYR_GSEC_POLYGON p0 = part(Kind::H, a), p1 = part(Kind::CRev, b, 90);
  const Box b0(p0), b1(p1);
  const double W = std::max(b0.width(), b1.width());
  move(p0, W / 2 - b0.cx(), -b0.ymin);
  // The underside of the channel web on the H's top face, the flanges hanging beside it.
  move(p1, W / 2 - b1.cx(), b0.height() - (b1.ymin + b.B1 - b.tw));
  setParts(arOutPoly, {&p0, &p1});
  liftAbove(arOutPoly, 1);
}

void CZyrBase_SectTool::Get_PolygonData_Combined_HC2(const ZYR_GSEC_SHAPE_D& s, PolygonArray& arOutPoly,
                                                     PolygonArray& arInPoly) {
  arInPoly.RemoveAll();
  Block a, b;
  readBlocks(s, a, b);
  ZYR_GSEC_POLYGON p0 = part(Kind::H, a), p1 = part(Kind::CRev, b, 270);
  stackTwo(arOutPoly, p1, p0, Box(p0).height());
  std::swap(arOutPoly[0], arOutPoly[1]);
}

namespace {
// Two parts stacked with the clear gap g (the first block's B2) between them.
void stackWithGap(const ZYR_GSEC_SHAPE_D& s, PolygonArray& arOut, Kind k0, Kind k1) {
  Block a, b;
  readBlocks(s, a, b);
  const double g = a.B2;
  stackTwo(arOut, part(k0, a), part(k1, b), b.H + g);
}
}  // namespace

void CZyrBase_SectTool::Get_PolygonData_Combined_2T1(const ZYR_GSEC_SHAPE_D& s, PolygonArray& arOutPoly,
                                                     PolygonArray& arInPoly) {
  arInPoly.RemoveAll();
  stackWithGap(s, arOutPoly, Kind::TeeUp, Kind::TeeDown);
}

void CZyrBase_SectTool::Get_PolygonData_Combined_2T2(const ZYR_GSEC_SHAPE_D& s, PolygonArray& arOutPoly,
                                                     PolygonArray& arInPoly) {
  arInPoly.RemoveAll();
  stackWithGap(s, arOutPoly, Kind::TeeDown, Kind::TeeUp);
}

void CZyrBase_SectTool::Get_PolygonData_Combined_WOH(const ZYR_GSEC_SHAPE_D& s, PolygonArray& arOutPoly,
                                                     PolygonArray& arInPoly) {
  arInPoly.RemoveAll();
  stackWithGap(s, arOutPoly, Kind::H, Kind::H);
}

void CZyrBase_SectTool::Get_PolygonData_Combined_H2T(const ZYR_GSEC_SHAPE_D& s, PolygonArray& arOutPoly,
                                                     PolygonArray& arInPoly) {
  arInPoly.RemoveAll();
  Block a, b;
  readBlocks(s, a, b);
  ZYR_GSEC_POLYGON p0 = part(Kind::H, a), p1 = part(Kind::TeeUp, b, 90), p2 = part(Kind::TeeUp, b, 270);
  const double W = a.tw + 2 * b.H;
  centre(p0, W, 0.0);
  // The stem tips on the web faces, the tees centred on the H's mid-height.
  const Box b1(p1), b2(p2);
  move(p1, -b1.xmin, a.H / 2 - b1.cy());
  move(p2, W - b2.xmax, a.H / 2 - b2.cy());
  setParts(arOutPoly, {&p0, &p1, &p2});
  liftAbove(arOutPoly, 1);
}

void CZyrBase_SectTool::Get_PolygonData_Combined_2CW1(const ZYR_GSEC_SHAPE_D& s, PolygonArray& arOutPoly,
                                                      PolygonArray& arInPoly) {
  arInPoly.RemoveAll();
  Block a, b;
  readBlocks(s, a, b);
  ZYR_GSEC_POLYGON p0 = part(Kind::CRev, a, 270), p1 = part(Kind::CRev, a, 90), p2 = plate(b.B1, b.H);
  const double W = std::max(a.H, b.B1);
  // Plate between the channel webs, flanges pointing away from it.
  centre(p0, W, a.B1 + b.H);
  centre(p1, W, 0.0);
  centre(p2, W, a.B1);
  setParts(arOutPoly, {&p0, &p1, &p2});
}

void CZyrBase_SectTool::Get_PolygonData_Combined_2CW2(const ZYR_GSEC_SHAPE_D& s, PolygonArray& arOutPoly,
                                                      PolygonArray& arInPoly) {
  arInPoly.RemoveAll();
  Block a, b;
  readBlocks(s, a, b);
  ZYR_GSEC_POLYGON p0 = part(Kind::CRev, a, 90), p1 = part(Kind::CRev, a, 270), p2 = plate(b.B1, b.H);
  const double W = std::max(a.H, b.B1);
  // Plate between the webs, flanges pointing towards it.
  centre(p0, W, 2 * a.tw + b.H - a.B1);
  centre(p1, W, 0.0);
  centre(p2, W, a.tw);
  setParts(arOutPoly, {&p0, &p1, &p2});
  liftAbove(arOutPoly, 0);
}

void CZyrBase_SectTool::Get_PolygonData_Combined_1CW1(const ZYR_GSEC_SHAPE_D& s, PolygonArray& arOutPoly,
                                                      PolygonArray& arInPoly) {
  arInPoly.RemoveAll();
  Block a, b;
  readBlocks(s, a, b);
  // The channel caps the plate, flanges down.
  channelAndPlate(arOutPoly, part(Kind::CRev, a, 90), a, b, a.tw + b.H - a.B1);
  liftAbove(arOutPoly, 0);
}

void CZyrBase_SectTool::Get_PolygonData_Combined_1CW2(const ZYR_GSEC_SHAPE_D& s, PolygonArray& arOutPoly,
                                                      PolygonArray& arInPoly) {
  arInPoly.RemoveAll();
  Block a, b;
  readBlocks(s, a, b);
  channelAndPlate(arOutPoly, part(Kind::CRev, a, 270), a, b, b.H);
}

void CZyrBase_SectTool::Get_PolygonData_Combined_4L(const ZYR_GSEC_SHAPE_D& s, PolygonArray& arOutPoly,
                                                    PolygonArray& arInPoly) {
  arInPoly.RemoveAll();
  Block a, b;
  readBlocks(s, a, b);
  const double g = b.H;  // width of the cross-shaped gap
  ZYR_GSEC_POLYGON p0 = part(Kind::L, a), p1 = part(Kind::LRev, a);
  ZYR_GSEC_POLYGON p2 = p0, p3 = p1;
  p2.Mirror(0);
  p3.Mirror(0);
  // Both angle builders draw in the same box, so each pair moves by one box.
  const Box b0(p0), b2(p2);
  move(p0, a.B1 + g - b0.xmin, -b0.ymin);
  move(p1, -b0.xmin, -b0.ymin);
  move(p2, a.B1 + g - b2.xmin, a.H + g - b2.ymin);
  move(p3, -b2.xmin, a.H + g - b2.ymin);
  setParts(arOutPoly, {&p0, &p1, &p2, &p3});
}

void CZyrBase_SectTool::Get_PolygonData_Combined_HP(const ZYR_GSEC_SHAPE_D& s, PolygonArray& arOutPoly,
                                                    PolygonArray& arInPoly) {
  arInPoly.RemoveAll();
  Block a, b;
  readBlocks(s, a, b);
  const double g = b.H;  // centre distance of the side plates
  ZYR_GSEC_POLYGON p0 = part(Kind::H, a), p1 = plate(b.B1, a.H - 2 * a.tf1), p2 = p1;
  const double W = std::max(a.B1, b.B1 + g);
  centre(p0, W, 0.0);
  centre(p1, W - g, a.tf1);
  centre(p2, W + g, a.tf1);
  setParts(arOutPoly, {&p0, &p1, &p2});
}
