// Edge divider on large polygons: the divisions taken without walking the queue give the same
// counts, edge by edge, as the queue walked record by record (a model of the rule written here),
// on polygons with many equal edges, random edge lengths, edges of no length and later calls.
#include <gtest/gtest.h>

#include <cmath>
#include <list>
#include <random>
#include <vector>

#include "zyrbase/math/Qsort.h"
#include "zyrbase/polygon/ZyrDividePolygonAutoGen.h"

namespace {

// The rule walked as it reads: edges in order of length, longest first (ties as the sort leaves
// them); each division goes to the head, which moves back to just before the first record whose
// segment is no longer than its new one. counts carries over from an earlier call.
void walkedDivisions(const std::vector<double>& length, long long nDiv, std::vector<int>& counts) {
  const int n = static_cast<int>(length.size());
  std::vector<int> index(length.size());
  std::vector<double> sorted(length);
  for (int i = 0; i < n; ++i) index[static_cast<size_t>(i)] = i;
  CQSortD::QSortDblWithIndex(index.data(), sorted.data(), length.size());
  const auto seg = [&](int e) { return length[static_cast<size_t>(e)] / counts[static_cast<size_t>(e)]; };
  std::list<int> queue;
  for (int i = n - 1; i >= 0; --i) queue.push_back(index[static_cast<size_t>(i)]);
  for (long long k = 0; k < nDiv; ++k) {
    const int e = queue.front();
    queue.pop_front();
    ++counts[static_cast<size_t>(e)];
    auto at = queue.begin();
    while (at != queue.end() && !(seg(e) >= seg(*at))) ++at;
    queue.insert(at, e);
  }
}

std::vector<double> edgeLengths(const CArray<T_POINT2D>& poly) {
  std::vector<double> len;
  const int n = poly.GetSize();
  for (int i = 0; i < n; ++i) {
    const T_POINT2D& a = poly[i];
    const T_POINT2D& b = poly[(i + 1) % n];
    len.push_back(std::hypot(b.x - a.x, b.y - a.y));
  }
  return len;
}

}  // namespace

TEST(DividePolygonGrowth, SameCountsAsTheWalkedQueue) {
  std::mt19937 rng(20261229);
  struct Case {
    const char* name;
    int edges;
    int kind;  // 0 regular polygon, 1 lattice steps (many equal lengths), 2 random, 3 with repeated vertices
    std::vector<long long> calls;
  } cases[] = {
      {"regular, one division per edge", 400, 0, {400}},
      {"regular, many rounds", 97, 0, {1000}},
      {"lattice steps", 300, 1, {777}},
      {"random lengths", 250, 2, {3000}},
      {"repeated vertices", 120, 3, {500}},
      {"lattice steps, three calls", 200, 1, {150, 1, 333}},
      {"random lengths, two calls", 150, 2, {40, 600}},
  };
  for (const Case& c : cases) {
    CArray<T_POINT2D> poly;
    std::uniform_int_distribution<int> step(-3, 3);
    std::uniform_real_distribution<double> coord(-50.0, 50.0);
    double x = 0, y = 0;
    for (int i = 0; i < c.edges; ++i) {
      if (c.kind == 0) {
        const double t = 2 * 3.141592653589793 * i / c.edges;
        poly.Add(T_POINT2D(10 * std::cos(t), 10 * std::sin(t)));
      } else if (c.kind == 1 || c.kind == 3) {
        poly.Add(T_POINT2D(x, y));
        if (c.kind == 3 && i % 7 == 3) poly.Add(T_POINT2D(x, y));
        x += step(rng);
        y += step(rng);
      } else {
        poly.Add(T_POINT2D(coord(rng), coord(rng)));
      }
    }
    const std::vector<double> len = edgeLengths(poly);
    std::vector<int> expected(len.size(), 1);
    CZyrDividePolygonAutoGen div;
    div.SetPolygon(poly);
    CArray<int> out;
    for (long long d : c.calls) {
      walkedDivisions(len, d, expected);
      ASSERT_EQ(div.DivideEdge(d, out), 1) << c.name;
      ASSERT_EQ(out.GetSize(), static_cast<int>(len.size())) << c.name;
      int differ = 0;
      for (int i = 0; i < out.GetSize(); ++i) differ += out[i] != expected[static_cast<size_t>(i)];
      EXPECT_EQ(differ, 0) << c.name << ", after " << d << " divisions";
    }
  }
}
