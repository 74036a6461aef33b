// Point and curve moves and copies far from the origin and in a turned, shifted UCS: every image
// against the rotation, translation and reflection worked here in long double from the UCS's
// own definition, and every copied curve linked to the images of its own points.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/support/ModellerSupport.h"
#include "zyrbase/modeller/Section_Modeler.h"

using zyrtest::AddCurve;
using zyrtest::AddPoint;
using zyrtest::AddUCS;

namespace {

using LD = long double;
constexpr LD kPiL = 3.141592653589793238462643383279502884L;

struct LXY {
  LD x, y;
};

// A UCS of origin (ox, oy) and angle a: local (u, v) is global origin + R(a) (u, v).
struct Frame {
  LD ox, oy, a;
  LXY global(LD u, LD v) const {
    const LD r = a * kPiL / 180.0L;
    return {ox + std::cos(r) * u - std::sin(r) * v, oy + std::sin(r) * u + std::cos(r) * v};
  }
  LXY vector(LD u, LD v) const { return {global(u, v).x - ox, global(u, v).y - oy}; }
};

LXY rotatedL(LXY p, LXY c, LD degrees) {
  const LD r = degrees * kPiL / 180.0L;
  return {c.x + std::cos(r) * (p.x - c.x) - std::sin(r) * (p.y - c.y),
          c.y + std::sin(r) * (p.x - c.x) + std::cos(r) * (p.y - c.y)};
}

LXY reflectedL(LXY p, LXY a, LXY b) {
  const LD ux = b.x - a.x, uy = b.y - a.y;
  const LD k = ((p.x - a.x) * ux + (p.y - a.y) * uy) / (ux * ux + uy * uy);
  return {2.0L * (a.x + k * ux) - p.x, 2.0L * (a.y + k * uy) - p.y};
}

// Site coordinates in metres, some kilometres from the origin, in a UCS turned by 33 degrees.
constexpr LD kOx = 352417.25L, kOy = 4108963.5L;
const Frame kFrame{kOx, kOy, 33.0L};
constexpr double kSpot = 1e-6;  // well inside the modeller's 0.001 and far above double rounding here

LXY at(const Section_Modeler& doc, int id) {
  const Point* p = doc.GetPoint(id);
  return p ? LXY{p->x, p->y} : LXY{NAN, NAN};
}

// The site in the turned UCS: three points of a polyline a few metres from the UCS origin, and a
// line sharing the last. Answers the four points' positions.
std::map<int, LXY> addSite(Section_Modeler& doc) {
  doc.SetCurrentUCS(AddUCS(doc, double(kOx), double(kOy), 33.0));
  AddPoint(doc, double(kOx + 3.5L), double(kOy + 1.25L));
  AddPoint(doc, double(kOx + 7.75L), double(kOy - 2.0L));
  AddPoint(doc, double(kOx + 9.0L), double(kOy + 4.5L));
  AddPoint(doc, double(kOx + 12.0L), double(kOy + 6.0L));
  AddCurve(doc, {1, 2, 3});
  AddCurve(doc, {3, 4});
  std::map<int, LXY> source;
  for (int id = 1; id <= 4; ++id) source[id] = at(doc, id);
  return source;
}

struct CopyCase {
  const char* label;
  int repeats;
  // The command, and the image of a global position for repetition k.
  std::function<bool(Section_Modeler&)> run;
  std::function<LXY(LXY, int)> image;
};

}  // namespace

TEST(ModelerTransformImages, CurveCopiesFarFromTheOriginInATurnedUcs) {
  const double centre[2] = {-4.0, 2.5};  // local
  const double m1[2] = {20.0, -3.0}, m2[2] = {21.5, 7.0};
  const LXY gc = kFrame.global(-4.0L, 2.5L);
  const LXY g1 = kFrame.global(20.0L, -3.0L), g2 = kFrame.global(21.5L, 7.0L);
  const LXY v = kFrame.vector(2.25L, -1.5L);
  const std::vector<CopyCase> cases = {
      {"rotation 72 x 4", 4,
       [&](Section_Modeler& d) { return d.RotateCopyCurves({1, 2}, centre, 72.0, 4, false, 1, 0.0); },
       [&](LXY p, int k) { return rotatedL(p, gc, 72.0L * k); }},
      {"rotation -17.5 x 3", 3,
       [&](Section_Modeler& d) { return d.RotateCopyCurves({1, 2}, centre, -17.5, 3, false, 1, 0.0); },
       [&](LXY p, int k) { return rotatedL(p, gc, -17.5L * k); }},
      {"translation x 3", 3,
       [&](Section_Modeler& d) { return d.TranslateCopyCurves({1, 2}, 2.25, -1.5, 3, false, 1, 0.0); },
       [&](LXY p, int k) { return LXY{p.x + k * v.x, p.y + k * v.y}; }},
      {"mirror", 1, [&](Section_Modeler& d) { return d.MirrorCopyCurves({1, 2}, m1, m2, false, 1, 0.0); },
       [&](LXY p, int) { return reflectedL(p, g1, g2); }},
  };
  for (const CopyCase& c : cases) {
    SCOPED_TRACE(c.label);
    Section_Modeler doc(0.001);
    const std::map<int, LXY> source = addSite(doc);
    ASSERT_TRUE(zyrtest::UndoRedoRoundTrip(doc, [&] { return c.run(doc); }));
    // The copies come in repetition order, curve 1 then curve 2 in each.
    ASSERT_EQ(doc.curves.size(), size_t(2 + 2 * c.repeats));
    int curveId = 3;
    for (int k = 1; k <= c.repeats; ++k) {
      for (const int from : {1, 2}) {
        const Curve* copy = doc.GetCurve(curveId++);
        ASSERT_NE(copy, nullptr);
        const std::vector<int>& want = doc.GetCurve(from)->point_ids;
        ASSERT_EQ(copy->point_ids.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i) {
          const LXY image = c.image(source.at(want[i]), k);
          const LXY got = at(doc, copy->point_ids[i]);
          EXPECT_NEAR(double(got.x - image.x), 0.0, kSpot) << "repetition " << k << " curve " << from << " point " << i;
          EXPECT_NEAR(double(got.y - image.y), 0.0, kSpot) << "repetition " << k << " curve " << from << " point " << i;
        }
      }
      // The two copies of one repetition meet at the one copy of point 3.
      const Curve* a = doc.GetCurve(curveId - 2);
      const Curve* b = doc.GetCurve(curveId - 1);
      EXPECT_EQ(a->point_ids.back(), b->point_ids.front()) << "repetition " << k;
    }
    for (int id = 1; id <= 4; ++id) {
      EXPECT_EQ(double(at(doc, id).x), double(source.at(id).x));
      EXPECT_EQ(double(at(doc, id).y), double(source.at(id).y));
    }
  }
}

TEST(ModelerTransformImages, MovesFarFromTheOriginInATurnedUcs) {
  const double centre[2] = {-4.0, 2.5};
  const double m1[2] = {20.0, -3.0}, m2[2] = {21.5, 7.0};
  const LXY gc = kFrame.global(-4.0L, 2.5L);
  const LXY g1 = kFrame.global(20.0L, -3.0L), g2 = kFrame.global(21.5L, 7.0L);
  const LXY v = kFrame.vector(2.25L, -1.5L);
  struct MoveCase {
    const char* label;
    std::function<bool(Section_Modeler&)> run;
    std::function<LXY(LXY)> image;
  };
  const std::vector<MoveCase> cases = {
      {"rotate curves", [&](Section_Modeler& d) { return d.RotateCurves({1, 2}, centre, 137.25); },
       [&](LXY p) { return rotatedL(p, gc, 137.25L); }},
      {"translate curves", [&](Section_Modeler& d) { return d.TranslateCurves({1, 2}, 2.25, -1.5); },
       [&](LXY p) { return LXY{p.x + v.x, p.y + v.y}; }},
      {"mirror curves", [&](Section_Modeler& d) { return d.MirrorCurves({1, 2}, m1, m2); },
       [&](LXY p) { return reflectedL(p, g1, g2); }},
      {"rotate points", [&](Section_Modeler& d) { return d.RotatePoints({1, 2, 3, 4}, centre, -61.0); },
       [&](LXY p) { return rotatedL(p, gc, -61.0L); }},
      {"translate points", [&](Section_Modeler& d) { return d.TranslatePoints({1, 2, 3, 4}, 2.25, -1.5); },
       [&](LXY p) { return LXY{p.x + v.x, p.y + v.y}; }},
      {"mirror points", [&](Section_Modeler& d) { return d.MirrorPoints({1, 2, 3, 4}, m1, m2); },
       [&](LXY p) { return reflectedL(p, g1, g2); }},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.label);
    Section_Modeler doc(0.001);
    const std::map<int, LXY> source = addSite(doc);
    ASSERT_TRUE(zyrtest::UndoRedoRoundTrip(doc, [&] { return c.run(doc); }));
    EXPECT_EQ(doc.points.size(), 4u);
    for (int id = 1; id <= 4; ++id) {
      const LXY image = c.image(source.at(id));
      EXPECT_NEAR(double(at(doc, id).x - image.x), 0.0, kSpot) << "point " << id;
      EXPECT_NEAR(double(at(doc, id).y - image.y), 0.0, kSpot) << "point " << id;
    }
  }
}

TEST(ModelerTransformImages, PointCopiesFarFromTheOriginInATurnedUcs) {
  const double centre[2] = {-4.0, 2.5};
  const LXY gc = kFrame.global(-4.0L, 2.5L);
  const LXY v = kFrame.vector(2.25L, -1.5L);
  const double m1[2] = {20.0, -3.0}, m2[2] = {21.5, 7.0};
  const LXY g1 = kFrame.global(20.0L, -3.0L), g2 = kFrame.global(21.5L, 7.0L);
  const std::vector<CopyCase> cases = {
      {"rotation 45 x 3", 3,
       [&](Section_Modeler& d) { return d.RotateCopyPoints({2, 4}, centre, 45.0, 3, true, 2, 0.5); },
       [&](LXY p, int k) { return rotatedL(p, gc, 45.0L * k); }},
      {"translation x 2", 2,
       [&](Section_Modeler& d) { return d.TranslateCopyPoints({2, 4}, 2.25, -1.5, 2, true, 2, 0.5); },
       [&](LXY p, int k) { return LXY{p.x + k * v.x, p.y + k * v.y}; }},
      {"mirror", 1, [&](Section_Modeler& d) { return d.MirrorCopyPoints({2, 4}, m1, m2, true, 2, 0.5); },
       [&](LXY p, int) { return reflectedL(p, g1, g2); }},
  };
  for (const CopyCase& c : cases) {
    SCOPED_TRACE(c.label);
    Section_Modeler doc(0.001);
    const std::map<int, LXY> source = addSite(doc);
    ASSERT_TRUE(zyrtest::UndoRedoRoundTrip(doc, [&] { return c.run(doc); }));
    // Points 5.. in repetition order, point 2 then point 4; each joined to the one before.
    ASSERT_EQ(doc.points.size(), size_t(4 + 2 * c.repeats));
    ASSERT_EQ(doc.curves.size(), size_t(2 + 2 * c.repeats));
    int id = 5;
    int curveId = 3;
    int previous[2] = {2, 4};
    for (int k = 1; k <= c.repeats; ++k) {
      for (int s = 0; s < 2; ++s, ++id, ++curveId) {
        const LXY image = c.image(source.at(s == 0 ? 2 : 4), k);
        EXPECT_NEAR(double(at(doc, id).x - image.x), 0.0, kSpot) << "repetition " << k;
        EXPECT_NEAR(double(at(doc, id).y - image.y), 0.0, kSpot) << "repetition " << k;
        const Curve* line = doc.GetCurve(curveId);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->point_ids, (std::vector<int>{previous[s], id}));
        EXPECT_EQ(line->alignment, 2);
        EXPECT_EQ(line->width, 0.5);
        previous[s] = id;
      }
    }
  }
}
