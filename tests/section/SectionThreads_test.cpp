// Section calls run from several threads at once give on every thread the bits they give
// alone: the regular calculators of every code, their outlines, dimension checks and
// compression-block centroids, and the properties of general polygon sections.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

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
  static_assert(sizeof(ZYR_SECT_STIFFNESS) % sizeof(double) == 0);
  double v[sizeof(ZYR_SECT_STIFFNESS) / sizeof(double)];
  std::memcpy(v, &s, sizeof v);
  for (double d : v) t << d;
}

void tracePolys(Trace& t, const Polys& polys) {
  t << static_cast<int>(polys.GetSize());
  for (int i = 0; i < polys.GetSize(); ++i) {
    t << static_cast<int>(polys[i].arVertex.GetSize());
    for (int j = 0; j < polys[i].arVertex.GetSize(); ++j) t << polys[i].arVertex[j].dX << polys[i].arVertex[j].dY;
  }
}

TEST(SectionThreads, RegularCodesGiveTheSerialFiguresOnEveryThread) {
  std::vector<TracedCall> calls;
  std::mt19937 rng(20240611);
  for (const zyrtest::SoundShape& shape : zyrtest::kSoundShapes) {
    // The base set, which every calculator accepts, and a random draw, which some refuse.
    for (int draw = 0; draw < 2; ++draw) {
      std::vector<double> d(shape.base, shape.base + 8);
      const char* code = shape.code;
      if (draw == 0) {
        ZYR_SECT_STIFFNESS alone;
        EXPECT_EQ(CZyrBase_Tool::Calc_SectRegular(CString(code), d.data(), alone, CString()), 1) << code;
      } else {
        zyrtest::DrawDimensions(shape.base, shape.nOptional, rng, d.data());
      }
      calls.push_back([code, d](Trace& t) {
        ZYR_SECT_STIFFNESS s;
        t << CZyrBase_Tool::Calc_SectRegular(CString(code), d.data(), s, CString());
        traceStiffness(t, s);
        t << CZyrBase_Tool::CheckData_RegularSection(CString(code), d.data(), 0, 0);
        Polys out, in;
        double pos[6] = {0, 0, 0, 0, 0, 0};
        t << CZyrBase_Tool::Get_SectionPolygonData(CString(code), d.data(), out, in, pos, 1.5, -2.0, 0, 1);
        tracePolys(t, out);
        tracePolys(t, in);
        for (double p : pos) t << p;
        double cx = 0, cy = 0, f = 0;
        t << CZyrBase_Tool::Get_TriangleCompVolmCenter(CString(code), d.data(), 30.0, 0.6, cx, cy, f) << cx << cy << f;
      });
    }
  }
  // Refused dimensions and codes take the same paths on every thread.
  for (const char* code : {"H", "P", "CC", "OCT", "XYZ"}) {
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
    const double k = 0.6 + 0.2 * s;
    calls.push_back([k, s](Trace& t) {
      Polys out, in;
      ZYR_GSEC_POLYGON star, hole;
      const int n = 12 + 2 * s;
      for (int i = 0; i < n; ++i) {
        const double a = 2.0 * M_PI * i / n;
        const double r = (i % 2) ? 80.0 * k : 120.0;
        ZYR_GSEC_VERTEX v(r * std::cos(a), r * std::sin(a));
        star.arVertex.Add(v);
      }
      for (int i = 0; i < 8; ++i) {
        const double a = 2.0 * M_PI * i / 8;
        ZYR_GSEC_VERTEX v(10.0 + 20.0 * std::cos(a), 15.0 * k * std::sin(a));
        hole.arVertex.Add(v);
      }
      out.Add(star);
      in.Add(hole);
      ZYR_SECT_STIFFNESS st;
      t << CZyrBase_Tool::Calc_SectGeneral(out, in, st, 1, 5.0, -3.0);
      traceStiffness(t, st);
      double cx = 0, cy = 0, f = 0;
      t << CZyrBase_Tool::Get_TriangleCompVolmCenter(out, in, 15.0 * s, 0.4, cx, cy, f) << cx << cy << f;
      ZYR_GSEC_VERTEX centre;
      double area = 0;
      t << CZyrBase_Tool::GetAreaCenter(centre, area, star) << centre.dX << centre.dY << area;
    });
  }
  ExpectSameOnThreads(calls);
}

}  // namespace
