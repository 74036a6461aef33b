// Scan-beam clips of distinct polygon records run from several threads at once give on every
// thread the contours they give alone, for each operation.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/support/ThreadsSupport.h"
#include "zyrbase/polygon/kpc_clip.h"

namespace {

using zyrtest::ExpectSameOnThreads;
using zyrtest::Trace;
using zyrtest::TracedCall;

// Appends a star contour of n points whose radius alternates between r0 and r1.
void addStar(kpc_polygon* p, double cx, double cy, double r0, double r1, int n, int hole) {
  std::vector<kpc_vertex> v;
  for (int i = 0; i < n; ++i) {
    const double a = 2.0 * M_PI * i / n;
    const double r = (i % 2) ? r1 : r0;
    v.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  kpc_vertex_list list;
  list.num_vertices = static_cast<int>(v.size());
  list.vertex = v.data();
  kpc_append_contour(p, &list, hole);
  list.vertex = nullptr;
}

TEST(ClipThreads, ClipsOfDistinctRecordsGiveTheSerialContoursOnEveryThread) {
  std::vector<TracedCall> calls;
  for (int s = 0; s < 8; ++s) {
    const double k = 0.3 + 0.45 * s;
    const kpc_op op = static_cast<kpc_op>(s % 4);
    calls.push_back([k, s, op](Trace& t) {
      // Each call builds its own records: the clip marks them while it reads them.
      kpc_polygon subject, clip, result;
      addStar(&subject, 0, 0, 5.0, 2.5 + 0.2 * k, 14 + 2 * s, 0);
      addStar(&subject, 0.3, 0.1, 1.0, 0.6, 8, 1);
      addStar(&clip, k, 0.7, 3.5, 2.8, 10, 0);
      addStar(&clip, -k, -0.5, 1.5, 1.2, 6, 0);
      kpc_clip_polygons(op, &subject, &clip, &result);
      t << result.num_contours;
      for (int c = 0; c < result.num_contours; ++c) {
        t << result.contour[c].num_vertices << result.hole[c];
        for (int i = 0; i < result.contour[c].num_vertices; ++i)
          t << result.contour[c].vertex[i].x << result.contour[c].vertex[i].y;
      }
      kpc_strip_set strips;
      kpc_clip_to_strips(op, &subject, &clip, &strips);
      t << strips.num_strips;
      for (int i = 0; i < strips.num_strips; ++i) {
        t << strips.strip[i].num_vertices;
        const kpc_vertex_list& strip = strips.strip[i];
        for (int j = 0; j < strip.num_vertices; ++j) t << strip.vertex[j].x << strip.vertex[j].y;
      }
      kpc_release_strips(&strips);
      kpc_release_polygon(&result);
      kpc_release_polygon(&clip);
      kpc_release_polygon(&subject);
    });
  }
  ExpectSameOnThreads(calls);
}

}  // namespace
