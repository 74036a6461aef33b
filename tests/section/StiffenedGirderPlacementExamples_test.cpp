// Stiffened steel girders against the placement rules: for a box girder with one web leaning
// out and one leaning in, and for I girders with an inclined and a vertical web, one group on
// every plate, from every base line, in both directions, on side 0, 1 and both, with flat bars,
// tees and U-ribs; every plate and stiffener vertex and every plate number against the rules
// worked in the test (the shape's local axes laid along (cos a, -sin a) and (sin a, cos a)).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "zyrbase/section/ZyrBase_SectTool.h"

namespace {

using T = CZyrBase_SectTool;
using Polys = T::PolygonArray;
const double kPi = 4 * std::atan(1.0);

struct XY {
  double x, y;
};

// The shape's vertices in its local frame, base point at the origin, pointing to +y.
std::vector<XY> localShape(int kind, const double* d) {
  if (kind == 0) return {{d[1] / 2, 0}, {d[1] / 2, d[0]}, {-d[1] / 2, d[0]}, {-d[1] / 2, 0}};
  if (kind == 1) {
    const double h = d[0], b = d[1], tw = d[2], tf = d[3];
    return {{tw / 2, 0},  {tw / 2, h - tf},  {b / 2, h - tf},  {b / 2, h},
            {-b / 2, h},  {-b / 2, h - tf}, {-tw / 2, h - tf}, {-tw / 2, 0}};
  }
  const double H = d[0], B1 = d[1], B2 = d[2], t = d[3], r = d[4];
  const double th = std::atan((B1 - B2) / (2 * H)), ph = kPi / 2 - th, R = r + t, L = B2 - 2 * R * std::tan(ph / 2);
  std::vector<XY> p = {{L / 2, t},
                       {L / 2 + r * std::sin(ph / 3), R - r * std::cos(ph / 3)},
                       {L / 2 + r * std::sin(2 * ph / 3), R - r * std::cos(2 * ph / 3)},
                       {L / 2 + r * std::sin(ph), R - r * std::cos(ph)},
                       {B1 / 2 - t / std::cos(th), H},
                       {B1 / 2 - t * std::sin(th) * std::tan(th), H - t * std::sin(th)},
                       {L / 2 + R * std::sin(ph), R - R * std::cos(ph)},
                       {L / 2 + R * std::sin(2 * ph / 3), R - R * std::cos(2 * ph / 3)},
                       {L / 2 + R * std::sin(ph / 3), R - R * std::cos(ph / 3)},
                       {L / 2, 0}};
  for (int i = 10; i < 20; ++i) p.push_back({-p[19 - i].x, p[19 - i].y});
  for (XY& q : p) q.y = H - q.y;
  return p;
}

std::vector<XY> placeShape(int kind, const double* d, double a, double X, double Y) {
  std::vector<XY> out;
  for (const XY& q : localShape(kind, d))
    out.push_back({X + q.x * std::cos(a) + q.y * std::sin(a), Y - q.x * std::sin(a) + q.y * std::cos(a)});
  return out;
}

struct Shape {
  const char* name;
  int kind;
  double d[5];
};
const Shape kShapes[] = {{"FB", 0, {40, 8}}, {"TEE", 1, {60, 40, 6, 8}}, {"URIB", 2, {80, 120, 60, 6, 10}}};

// The girder's plates, in the rules' terms.
struct Girder {
  bool box;
  double S0, S1;
  double D[11];
  double h() const { return box ? D[6] : D[4]; }
  double tT() const { return box ? D[7] : D[5]; }
  // Reference line on a horizontal plate (plate 0 top; box 3, I 2 bottom).
  double ref(int plate, int base, int dir) const {
    const bool top = plate == 0;
    const double s = top ? S0 : S1;
    const double* run = D + (top ? 0 : (box ? 3 : 2));
    double r[4] = {s, s + run[0], s + run[0] + run[1], box ? s + run[0] + run[1] + run[2] : 0};
    return r[base + dir];
  }
  double face(int plate) const { return plate == 0 ? -tT() : -(tT() + h()); }
  // Reference line of a web at the top and the bottom, and its horizontal width.
  void web(int plate, double& xt, double& xb, double& w) const {
    if (!box) {
      xt = S0 + D[0], xb = S1 + D[2];
      w = D[7] * std::hypot(D[4], xt - xb) / D[4];
    } else if (plate == 1) {
      xt = S0 + D[0], xb = S1 + D[3];
      w = D[9] * std::hypot(D[6], xt - xb) / D[6];
    } else {
      xt = S0 + D[0] + D[1], xb = S1 + D[3] + D[4];
      w = D[10] * std::hypot(D[6], xt - xb) / D[6];
    }
  }
  // x of the side's face of the web, at the top or the bottom.
  double webFace(int plate, int side, bool bottom) const {
    double xt, xb, w;
    web(plate, xt, xb, w);
    const double x = bottom ? xb : xt;
    if (!box) return x + (side == 0 ? -w / 2 : w / 2);
    if (plate == 1) return side == 0 ? x - w : x;
    return side == 0 ? x : x + w;
  }
};

// The plates as the rules give them, with their numbers.
void plates(const Girder& g, std::vector<std::vector<XY>>& P, std::vector<int>& num) {
  const double* D = g.D;
  const double S0 = g.S0, S1 = g.S1;
  if (g.box) {
    const double xt = S0 + D[0] + D[1] + D[2], xb = S1 + D[3] + D[4] + D[5], y1 = -D[7], y2 = -(D[7] + D[6]);
    double a, b, w1, w2;
    g.web(1, a, b, w1);
    g.web(2, a, b, w2);
    P = {{{S0, 0}, {xt, 0}, {xt, y1}, {S0, y1}},
         {{S1, y2}, {xb, y2}, {xb, y2 - D[8]}, {S1, y2 - D[8]}},
         {{S0 + D[0] - w1, y1}, {S0 + D[0], y1}, {S1 + D[3], y2}, {S1 + D[3] - w1, y2}},
         {{S0 + D[0] + D[1], y1}, {S0 + D[0] + D[1] + w2, y1}, {S1 + D[3] + D[4] + w2, y2}, {S1 + D[3] + D[4], y2}}};
    num = {0, 3, 1, 2};
  } else {
    const double xt = S0 + D[0] + D[1], xb = S1 + D[2] + D[3], y1 = -D[5], y2 = -(D[5] + D[4]);
    double a, b, w;
    g.web(1, a, b, w);
    P = {{{S0, 0}, {xt, 0}, {xt, y1}, {S0, y1}},
         {{S1, y2}, {xb, y2}, {xb, y2 - D[6]}, {S1, y2 - D[6]}},
         {{S0 + D[0] - w / 2, y1}, {S0 + D[0] + w / 2, y1}, {S1 + D[2] + w / 2, y2}, {S1 + D[2] - w / 2, y2}}};
    num = {0, 2, 1};
  }
}

struct Item {
  double step;
  int shape;  // index into kShapes, 3: a name no shape has
  int side;
};

// The group's stiffeners placed by the rules.
void stiffeners(const Girder& g, int plate, int base, int dir, const std::vector<Item>& items,
                std::vector<std::vector<XY>>& P, std::vector<int>& num) {
  const bool horizontal = plate == 0 || plate == (g.box ? 3 : 2);
  double s = 0;
  for (const Item& it : items) {
    s += dir == 0 ? it.step : -it.step;
    const Shape none{"", 0, {0, 0}};
    const Shape& sh = it.shape < 3 ? kShapes[it.shape] : none;
    for (int c = 0; c < (it.side == 2 ? 2 : 1); ++c) {
      const int side = it.side == 2 ? c : it.side;
      double a, X, Y;
      if (horizontal) {
        a = side == 0 ? 0 : kPi;
        X = g.ref(plate, base, dir) + s;
        Y = g.face(plate);
      } else {
        double xt, xb, w;
        g.web(plate, xt, xb, w);
        const double dx = xt - xb, h = g.h();
        if (dx > 0)
          a = side == 0 ? -std::atan(h / dx) : kPi - std::atan(h / dx);
        else if (dx < 0)
          a = side == 0 ? kPi - std::atan(h / dx) : -std::atan(h / dx);
        else
          a = side == 0 ? -kPi / 2 : kPi / 2;
        X = g.webFace(plate, side, dir == 1) + s / std::tan(a);
        Y = dir == 0 ? -(g.tT() + s) : -(g.tT() + h + s);
      }
      P.push_back(placeShape(sh.kind, sh.d, a, X, Y));
      num.push_back(plate);
    }
  }
}

ZYR_GSEC_SHAPE_D record(const Girder& g, int plate, int base, int dir, const std::vector<Item>& items) {
  ZYR_GSEC_SHAPE_D s;
  s.nType = g.box ? 17 : 18;
  s.dSize2[0] = g.S0;
  s.dSize2[1] = g.S1;
  for (int k = 0; k < 11; ++k) s.dSize[k] = g.D[k];
  for (const Shape& sh : kShapes) {
    ST_STIFF_SHAPE_D shape;
    shape.strName = sh.name;
    shape.nKind = sh.kind;
    for (int k = 0; k < 5; ++k) shape.dSize[k] = sh.d[k];
    s.SectBase.arStiffShape.Add(shape);
  }
  ST_SECT_SOD_STIFF_SUB_D group;
  group.nKind = plate;
  group.nPos = base;
  group.nFlag = dir;
  group.nNum = static_cast<int>(items.size());
  for (const Item& it : items) {
    ST_SECT_SOD_STIFF_DATA_D d;
    d.dValue = it.step;
    d.strShape = it.shape < 3 ? kShapes[it.shape].name : "NONE";
    d.nSide = it.side;
    group.arData.Add(d);
  }
  s.SectBase.arStiffSub.Add(group);
  return s;
}

}  // namespace

TEST(StiffenedGirderPlacementExamples, EveryPlateBaseLineDirectionAndSideAgainstTheRules) {
  // Box: top plate S0 = 0 with runs 100, 500, 100; bottom plate S1 = 50 with 30, 540, 80 (the
  // left web leans out going up, the right web in); web 800 high, plates 14, 18, webs 10, 12.
  const Girder box{true, 0, 50, {100, 500, 100, 30, 540, 80, 800, 14, 18, 10, 12}};
  // I girders: an inclined web (top at 300, bottom at 260) and a vertical one.
  const Girder leaning{false, 0, -40, {300, 250, 300, 200, 900, 20, 25, 12, 0, 0, 0}};
  const Girder upright{false, 0, 0, {300, 250, 300, 250, 900, 20, 25, 12, 0, 0, 0}};
  for (const Girder* g : {&box, &leaning, &upright})
    for (int plate = 0; plate < (g->box ? 4 : 3); ++plate) {
      const bool horizontal = plate == 0 || plate == (g->box ? 3 : 2);
      for (int base = 0; base < (horizontal ? (g->box ? 3 : 2) : 1); ++base)
        for (int dir = 0; dir < 2; ++dir)
          for (int side = 0; side < 3; ++side) {
            const std::vector<Item> items = {{60, 0, side}, {150, 1, side}, {70, 3, side}, {200, 2, side}};
            Polys out, in;
            CArray<int, int> num;
            const ZYR_GSEC_SHAPE_D s = record(*g, plate, base, dir, items);
            if (g->box)
              T::Get_PolygonData_SOD_Box(s, num, out, in);
            else
              T::Get_PolygonData_SOD_I(s, num, out, in);
            std::vector<std::vector<XY>> want;
            std::vector<int> wantNum;
            plates(*g, want, wantNum);
            stiffeners(*g, plate, base, dir, items, want, wantNum);
            const std::string what = std::string(g->box ? "box" : "I") + " plate " + std::to_string(plate) +
                                     " base " + std::to_string(base) + " dir " + std::to_string(dir) + " side " +
                                     std::to_string(side);
            ASSERT_EQ(out.GetSize(), static_cast<int>(want.size())) << what;
            ASSERT_EQ(num.GetSize(), out.GetSize()) << what;
            EXPECT_EQ(in.GetSize(), 0) << what;
            for (int p = 0; p < out.GetSize(); ++p) {
              ASSERT_EQ(num[p], wantNum[p]) << what << ", polygon " << p;
              ASSERT_EQ(out[p].arVertex.GetSize(), static_cast<int>(want[p].size())) << what << ", polygon " << p;
              for (int i = 0; i < out[p].arVertex.GetSize(); ++i) {
                ASSERT_NEAR(out[p].arVertex[i].dX, want[p][i].x, 1e-9) << what << ", polygon " << p << " vertex " << i;
                ASSERT_NEAR(out[p].arVertex[i].dY, want[p][i].y, 1e-9) << what << ", polygon " << p << " vertex " << i;
              }
            }
          }
    }
}
