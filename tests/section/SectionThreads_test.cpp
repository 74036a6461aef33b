// Section calls run from several threads at once give on every thread the bits they give
// alone: the regular calculators of every code, their outlines, dimension checks and
// compression-block centroids, and the properties of general polygon sections.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "tests/section/ColumnBarSupport.h"
#include "tests/support/RandomDimensions.h"
#include "tests/support/ThreadsSupport.h"
#include "zyrbase/section/ZyrBase_Tool.h"

namespace {

using zyrtest::ExpectSameOnThreads;
using zyrtest::Trace;
using zyrtest::TracedCall;
using Polys = CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&>;

// The record is 39 doubles with no padding: every byte is a written property.
void traceStiffness(Trace& t, const ZYR_SECT_STIFFNESS& s) {
  // Divisibility makes v exactly as large as the record, so the copy below neither cuts it short
  // nor reads past its end.
  static_assert(sizeof(ZYR_SECT_STIFFNESS) % sizeof(double) == 0);
  double v[sizeof(ZYR_SECT_STIFFNESS) / sizeof(double)];
  std::memcpy(v, &s, sizeof v);
  for (double d : v) t << d;
}

// The counts go in ahead of the coordinates, so a vertex moved from one polygon to the next
// changes the trace even if the sequence of numbers stays the same.
void tracePolys(Trace& t, const Polys& polys) {
  t << static_cast<int>(polys.GetSize());
  for (int i = 0; i < polys.GetSize(); ++i) {
    t << static_cast<int>(polys[i].arVertex.GetSize());
    for (int j = 0; j < polys[i].arVertex.GetSize(); ++j) t << polys[i].arVertex[j].dX << polys[i].arVertex[j].dY;
  }
}

TEST(SectionThreads, RegularCodesGiveTheSerialFiguresOnEveryThread) {
  std::vector<TracedCall> calls;
  // A fixed seed repeats the generator's stream from run to run. It is used only while the calls
  // are being built, so the threads never share it.
  std::mt19937 rng(20240611);
  for (const zyrtest::SoundShape& shape : zyrtest::kSoundShapes) {
    // The base set, which every calculator accepts, and a random draw, which some refuse.
    for (int draw = 0; draw < 2; ++draw) {
      std::vector<double> d(shape.base, shape.base + 8);
      const char* code = shape.code;
      if (draw == 0) {
        ZYR_SECT_STIFFNESS alone;
        // Makes sure the base set is really computed; without this, a refusal repeated on every
        // thread would pass as agreement.
        EXPECT_EQ(CZyrBase_Tool::Calc_SectRegular(CString(code), d.data(), alone, CString()), 1) << code;
      } else {
        // The draw may be refused, so no result is expected here; the closure traces the return
        // value and compares that instead.
        zyrtest::DrawDimensions(shape.base, shape.nOptional, rng, d.data());
      }
      // The closure runs after this loop has ended, so it takes its own copy of the dimensions; a
      // reference to d would dangle.
      calls.push_back([code, d](Trace& t) {
        ZYR_SECT_STIFFNESS s;
        t << CZyrBase_Tool::Calc_SectRegular(CString(code), d.data(), s, CString());
        // Traced whatever the call returned, so a refused section must leave the same bits in s on
        // every thread too.
        traceStiffness(t, s);
        t << CZyrBase_Tool::CheckData_RegularSection(CString(code), d.data(), 0, 0);
        Polys out, in;
        // Zeroed because the values are traced even if the call refuses and writes nothing.
        double pos[6] = {0, 0, 0, 0, 0, 0};
        t << CZyrBase_Tool::Get_SectionPolygonData(CString(code), d.data(), out, in, pos, 1.5, -2.0, 0, 1);
        tracePolys(t, out);
        tracePolys(t, in);
        for (double p : pos) t << p;
        double cx = 0, cy = 0, f = 0;
        // C++17 evaluates the left operand of << first, so the call has written cx, cy and f
        // before they are traced. Keep it leftmost.
        t << CZyrBase_Tool::Get_TriangleCompVolmCenter(CString(code), d.data(), 30.0, 0.6, cx, cy, f) << cx << cy << f;
      });
    }
  }
  // Refused dimensions and codes take the same paths on every thread.
  for (const char* code : {"H", "P", "CC", "OCT", "XYZ"}) {
    // Copying the pointer is enough, as string literals live for the whole program. The results
    // are only compared between runs, not with an expected value.
    calls.push_back([code](Trace& t) {
      const double bad[8] = {100, -5, 0, 1e300, 0, 0, 0, 0};
      ZYR_SECT_STIFFNESS s;
      t << CZyrBase_Tool::Calc_SectRegular(CString(code), bad, s, CString());
      traceStiffness(t, s);
      t << CZyrBase_Tool::CheckData_RegularSection(CString(code), bad, 0, 0);
      Polys out, in;
      double pos[6] = {0, 0, 0, 0, 0, 0};
      t << CZyrBase_Tool::Get_SectionPolygonData(CString(code), bad, out, in, pos, 0, 0, 0, 1);
      tracePolys(t, out);
    });
  }
  ExpectSameOnThreads(calls, 2);
}

TEST(SectionThreads, GeneralSectionsGiveTheSerialFiguresOnEveryThread) {
  std::vector<TracedCall> calls;
  for (int s = 0; s < 8; ++s) {
    // k runs from 0.6 to 2.0, so the odd vertices of the star lie at radii from 48 to 160. From s
    // = 5 (k = 1.6, radius 128) they are outside the even ones at 120.
    const double k = 0.6 + 0.2 * s;
    calls.push_back([k, s](Trace& t) {
      Polys out, in;
      ZYR_GSEC_POLYGON star, hole;
      // Even for every s, from 12 to 26, so the two radii also alternate across the closing edge.
      const int n = 12 + 2 * s;
      for (int i = 0; i < n; ++i) {
        const double a = 2.0 * M_PI * i / n;
        const double r = (i % 2) ? 80.0 * k : 120.0;
        ZYR_GSEC_VERTEX v(r * std::cos(a), r * std::sin(a));
        star.arVertex.Add(v);
      }
      // An eight-sided hole about (10, 0), reaching 20 along x and 9 to 30 along y, which stays
      // inside the star for every k.
      for (int i = 0; i < 8; ++i) {
        const double a = 2.0 * M_PI * i / 8;
        ZYR_GSEC_VERTEX v(10.0 + 20.0 * std::cos(a), 15.0 * k * std::sin(a));
        hole.arVertex.Add(v);
      }
      out.Add(star);
      in.Add(hole);
      ZYR_SECT_STIFFNESS st;
      // The 1 asks for second moments about the point (5, -3) instead of the centroid.
      t << CZyrBase_Tool::Calc_SectGeneral(out, in, st, 1, 5.0, -3.0);
      traceStiffness(t, st);
      double cx = 0, cy = 0, f = 0;
      t << CZyrBase_Tool::Get_TriangleCompVolmCenter(out, in, 15.0 * s, 0.4, cx, cy, f) << cx << cy << f;
      ZYR_GSEC_VERTEX centre;
      double area = 0;
      // Takes the star alone, so the hole does not count in this area or centre.
      t << CZyrBase_Tool::GetAreaCenter(centre, area, star) << centre.dX << centre.dY << area;
    });
  }
  ExpectSameOnThreads(calls);
}

TEST(SectionThreads, ColumnBarsAndConfinedCoresGiveTheSerialLayoutsOnEveryThread) {
  struct Column {
    const char* code;
    std::vector<double> dims;
    int n0, n1, n2;
  };
  const std::vector<Column> columns = {{"SB", {600, 400}, 4, 3, 2},
                                       {"SR", {500}, 12, 0, 0},
                                       {"SOCT", {700, 600, 150, 120}, 3, 2, 2},
                                       {"P", {800, 200}, 10, 0, 0}};
  std::vector<TracedCall> calls;
  for (const Column& c : columns) {
    // Each column is laid out with the outer layer alone and then with both, which makes eight
    // calls in all.
    for (int layers = 1; layers <= 2; ++layers) {
      ZYR_GSEC_SHAPE_D shape = zyrtest::regularSection(c.code, {}, 0, 0);
      for (size_t i = 0; i < c.dims.size(); ++i) shape.dSize[i] = c.dims[i];
      const ZYR_GSEC_MBAR_COLUMN outer = zyrtest::columnLayer(50, c.n0, c.n1, c.n2);
      const ZYR_GSEC_MBAR_COLUMN inner = zyrtest::columnLayer(110, c.n0, c.n1, c.n2, 19);
      ZYR_GSEC_REBAR_COLUMN rebar = layers == 1 ? zyrtest::columnRebar({outer}) : zyrtest::columnRebar({outer, inner});
      // Each entry gets a fresh copy of the bar record, so nothing it writes there can reach the
      // next entry or the closure's capture. The two checks show that both entries accept the
      // column before its layouts are compared.
      ZYR_GSEC_REBAR_COLUMN probe = rebar;
      CArray<ZYR_GSEC_MBAR_GEN, ZYR_GSEC_MBAR_GEN&> probeBars;
      EXPECT_EQ(CZyrBase_Tool::Get_RebarPosiData_Column(shape, probe, probeBars, 0, 0), 1) << c.code;
      Polys probeOut, probeIn;
      probe = rebar;
      EXPECT_EQ(CZyrBase_Tool::Get_ConfinedConcretePolygonData_Column(shape, probe, probeOut, probeIn, 0, 0), 1)
          << c.code;
      calls.push_back([shape, rebar](Trace& t) {
        ZYR_GSEC_REBAR_COLUMN r = rebar;
        CArray<ZYR_GSEC_MBAR_GEN, ZYR_GSEC_MBAR_GEN&> bars;
        t << CZyrBase_Tool::Get_RebarPosiData_Column(shape, r, bars, -10.0, 5.0);
        t << static_cast<int>(bars.GetSize());
        for (int i = 0; i < bars.GetSize(); ++i) t << bars[i].dX << bars[i].dY << bars[i].dDia << bars[i].dArea;
        // Reset from the capture, so the core does not depend on what the bar layout call left in
        // r.
        r = rebar;
        Polys coreOut, coreIn;
        t << CZyrBase_Tool::Get_ConfinedConcretePolygonData_Column(shape, r, coreOut, coreIn, 0, 0);
        tracePolys(t, coreOut);
        tracePolys(t, coreIn);
      });
    }
  }
  ExpectSameOnThreads(calls, 2);
}

// A three-cell box girder: bottom 7.25 wide, middle cell 3 wide, side cells 1.5, with break
// points on the side cells' outer sides and tops.
ZYR_GSEC_SHAPE_D threeCellGirder(double dTipRise, int nBits) {
  ZYR_GSEC_SHAPE_D s;
  s.nType = 11;
  s.strShape = "3CEL";
  // Pairs of index into dSize and value. Each index occurs once, so their order does not matter.
  // The two numbers of a break point sit 13 apart: 31 with 44, 28 with 41.
  const std::pair<int, double> dims[] = {
      {0, 0.25}, {2, 2}, {4, 0.25}, {10, 1.5}, {13, 1.5}, {14, 0.25}, {7, 0.25}, {15, 1.5}, {9, 0.25}, {16, 0.5},
      {8, 2}, {11, 0.25}, {6, 2}, {12, 2}, {19, 3.5}, {20, 0.75}, {18, 2.25}, {17, dTipRise},
      // break points of the side cells' outer sides and tops
      {31, 0.5}, {44, 0.1}, {32, 1.5}, {45, 0.4}, {28, 0.5}, {41, 0.5}, {29, 0.5}, {42, 1}, {30, 0.5}, {43, 1.5}};
  for (auto [k, v] : dims) s.dSize[k] = v;
  s.nPscOption[1] = nBits;
  return s;
}

TEST(SectionThreads, GirderOutlinesGiveTheSerialPolygonsOnEveryThread) {
  std::vector<TracedCall> calls;
  // Option bits for nPscOption[1]: none, one, two (384) and three (112) set, each with both tip
  // rises.
  for (int bits : {0, 16, 128 + 256, 16 + 32 + 64}) {
    for (double rise : {0.25, 0.125}) {
      const ZYR_GSEC_SHAPE_D shape = threeCellGirder(rise, bits);
      Polys out, in;
      double pos[6];
      // Shows on the main thread that the girder is accepted. pos is not read here, so it can stay
      // unset, unlike the traced one in the closure.
      EXPECT_EQ(CZyrBase_Tool::Get_SectionPolygonData(shape, out, in, pos, 0, 0), 1) << bits << " " << rise;
      calls.push_back([shape](Trace& t) {
        // These hide the arrays of the enclosing loop: every run fills its own, so the threads
        // share no output.
        Polys out, in;
        double pos[6] = {0, 0, 0, 0, 0, 0};
        t << CZyrBase_Tool::Get_SectionPolygonData(shape, out, in, pos, 2.0, -1.0);
        tracePolys(t, out);
        tracePolys(t, in);
        for (double p : pos) t << p;
      });
    }
  }
  ExpectSameOnThreads(calls, 2);
}

}  // namespace
