// Mesh-domain maker on areas with holes near the corners of their outlines, and on holes with
// islands: the domains are checked against the nesting of the drawn rectangles, worked out here
// from their coordinates, with the outline and hole areas of each domain.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <random>
#include <string>
#include <vector>

#include "tests/mesh/PacketSupport.h"
#include "tests/support/TestSupport.h"
#include "zyrbase/mesh/domain_maker.h"

using domain_maker::Domain_Maker;
using mesh_packet_2d::Mesh_Packet_2D;

namespace {

struct Rect {
  double x0, y0, x1, y1;
  int segments = 1;  // seed segments per side
  bool ccw = true;
  double area() const { return (x1 - x0) * (y1 - y0); }
  bool inside(const Rect& o) const { return x0 > o.x0 && x1 < o.x1 && y0 > o.y0 && y1 < o.y1; }
};

// A domain as areas: its outline and its holes, smallest hole first.
struct Areas {
  double outline;
  std::vector<double> holes;
  bool operator<(const Areas& o) const { return outline != o.outline ? outline < o.outline : holes < o.holes; }
};

// The domains the rectangles must give, from their nesting: every outermost rectangle with the
// rectangles directly inside it as holes. Inner domains are kept as domains of their own only
// when asked and when no rectangle lies two deep (then the maker warns and drops them).
std::vector<Areas> expectedDomains(const std::vector<Rect>& rects, bool keepInner, int& depthOut) {
  const size_t n = rects.size();
  std::vector<int> parent(n, -1);
  for (size_t i = 0; i < n; ++i)
    for (size_t j = 0; j < n; ++j)
      if (i != j && rects[i].inside(rects[j]) &&
          (parent[i] < 0 || rects[j].area() < rects[static_cast<size_t>(parent[i])].area()))
        parent[i] = static_cast<int>(j);
  std::vector<int> depth(n, 0);
  depthOut = 0;
  for (size_t i = 0; i < n; ++i) {
    for (int p = parent[i]; p >= 0; p = parent[static_cast<size_t>(p)]) ++depth[i];
    depthOut = std::max(depthOut, depth[i]);
  }
  const bool keepAll = keepInner && depthOut < 2;
  std::vector<Areas> out;
  for (size_t i = 0; i < n; ++i) {
    if (depth[i] > (keepAll ? 1 : 0)) continue;
    Areas a{rects[i].area(), {}};
    for (size_t j = 0; j < n; ++j)
      if (parent[j] == static_cast<int>(i)) a.holes.push_back(rects[j].area());
    std::sort(a.holes.begin(), a.holes.end());
    out.push_back(a);
  }
  std::sort(out.begin(), out.end());
  return out;
}

// The domains of a packet as areas: outline and holes (open lines left out).
std::vector<Areas> packetDomains(const Mesh_Packet_2D& p) {
  std::vector<Areas> out;
  for (const Mesh_Packet_2D::I_Domain& d : p.domains) {
    Areas a{0.0, {}};
    for (int w : d.wires) {
      const int type = p.chains[static_cast<size_t>(w)].type;
      if (type == 1) a.outline += packettest::ChainArea(p, w);
      if (type == 2) a.holes.push_back(-packettest::ChainArea(p, w));
    }
    std::sort(a.holes.begin(), a.holes.end());
    out.push_back(a);
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::string describe(const std::vector<Areas>& domains) {
  std::string s = std::to_string(domains.size()) + " domains:";
  for (const Areas& a : domains) {
    s += " [" + std::to_string(a.outline);
    for (double h : a.holes) s += " -" + std::to_string(h);
    s += "]";
  }
  return s;
}

// Runs the maker on the rectangles (in their order) and checks the domains against their
// nesting; every outline must run counter-clockwise and every hole clockwise.
void expectNesting(const std::vector<Rect>& rects, bool keepInner) {
  Mesh_Packet_2D packet;
  for (const Rect& r : rects) packettest::AddRectangle(packet, r.x0, r.y0, r.x1, r.y1, r.segments, r.ccw);
  int depth = 0;
  const std::vector<Areas> want = expectedDomains(rects, keepInner, depth);
  zyrtest::MessageBoxRecorder box;
  std::vector<int> freeChains, outside;
  Domain_Maker maker;
  try {
    maker.make_domains(packet, freeChains, outside, keepInner, false, nullptr);
  } catch (const std::exception& e) {
    ADD_FAILURE() << "refused: " << e.what();
    return;
  }
  EXPECT_EQ(box.shown().size(), keepInner && depth >= 2 ? 1u : 0u);
  const std::vector<Areas> got = packetDomains(packet);
  // Shoelace sums over coordinates of up to a few hundred: good to far better than 1e-8.
  bool same = got.size() == want.size();
  for (size_t k = 0; same && k < got.size(); ++k) {
    same = std::fabs(got[k].outline - want[k].outline) < 1e-8 && got[k].holes.size() == want[k].holes.size();
    for (size_t h = 0; same && h < got[k].holes.size(); ++h)
      same = std::fabs(got[k].holes[h] - want[k].holes[h]) < 1e-8;
  }
  EXPECT_TRUE(same) << "want " << describe(want) << "\n got " << describe(got);
  EXPECT_TRUE(freeChains.empty());
}

}  // namespace

// The point that stands for an outline when the holes are sorted lies a twentieth of the way
// from a corner to the middle of its corner's triangle: a sixtieth of the side in from the
// corner of a square drawn in one seed segment a side. A hole there held that point, each of
// the two was taken to lie in the other, and both were dropped: a square of 62 with a unit hole
// at (1, 1) gave no domain at all, answered as done.
TEST(DomainMakerManyHoles, HolesNearACornerOfTheOutlineAreItsHoles) {
  struct Case {
    const char* name;
    std::vector<Rect> rects;
  };
  std::vector<Case> cases = {
      {"one unit hole at (1, 1)", {{0, 0, 62, 62}, {1, 1, 2, 2}}},
      {"the hole drawn before the outline", {{1, 1, 2, 2}, {0, 0, 62, 62}}},
      {"a hole near every corner, the outline drawn clockwise",
       {{0, 0, 62, 62, 1, false}, {1, 1, 2, 2}, {60, 1, 61, 2}, {60, 60, 61, 61}, {1, 60, 2, 61, 1, false}}},
      {"a long outline, a hole at its corner", {{0, 0, 600, 60}, {0.5, 0.5, 20.5, 1.5}}},
      {"the outline seeded finely, its point nearer the corner than the hole", {{0, 0, 62, 62, 31}, {1, 1, 2, 2}}},
  };
  Case grid = {"a 5 x 5 grid of unit holes from (1, 1), 3 apart", {{0, 0, 62, 62}}};
  for (int i = 0; i < 5; ++i)
    for (int j = 0; j < 5; ++j) grid.rects.push_back({1.0 + 3 * i, 1.0 + 3 * j, 2.0 + 3 * i, 2.0 + 3 * j});
  cases.push_back(grid);
  for (const Case& c : cases)
    for (bool keepInner : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.name << (keepInner ? ", inner domains kept" : ""));
      expectNesting(c.rects, keepInner);
    }
}

// An island near the corner of its hole holds the hole's point: the hole was taken to lie
// inside its own island and was no hole of the area (a square of 100 with a hole [40, 70]^2 and
// an island [40.25, 41.25]^2 in it gave the area 10000 for 9100).
TEST(DomainMakerManyHoles, AnIslandNearACornerOfItsHoleLeavesTheHoleInPlace) {
  const Rect outline = {0, 0, 100, 100, 10};
  const Rect hole = {40, 40, 70, 70};
  const Rect island = {40.25, 40.25, 41.25, 41.25};
  const std::vector<std::vector<Rect>> orders = {
      {outline, hole, island}, {outline, island, hole}, {island, hole, outline}, {hole, outline, island}};
  for (size_t k = 0; k < orders.size(); ++k)
    for (bool keepInner : {false, true}) {
      SCOPED_TRACE(testing::Message() << "order " << k << (keepInner ? ", inner domains kept" : ""));
      expectNesting(orders[k], keepInner);
    }
}

// Random rectangles, nested or apart, many of them near a corner of another one, drawn either
// way round in one to three seed segments a side (fixed seed).
TEST(DomainMakerManyHoles, RectanglesNearEachOthersCornersGiveTheirNesting) {
  std::mt19937 rng(20261230);
  const auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
  for (int run = 0; run < 40; ++run) {
    std::vector<Rect> rects;
    const size_t wanted = 2 + rng() % 8;
    for (int attempt = 0; attempt < 200 && rects.size() < wanted; ++attempt) {
      Rect r;
      if (!rects.empty() && rng() % 4 != 0) {
        // Near a corner of a rectangle drawn before, inside it.
        const Rect& q = rects[rng() % rects.size()];
        const double w = q.x1 - q.x0, h = q.y1 - q.y0;
        const double f = uniform(0.002, 0.02), s = std::min(w, h) * uniform(0.01, 0.3);
        const unsigned corner = rng() % 4;
        const double x = corner % 2 ? q.x1 - f * w - s : q.x0 + f * w;
        const double y = corner / 2 ? q.y1 - f * h - s : q.y0 + f * h;
        r = {x, y, x + s, y + s};
      } else {
        const double w = std::max(0.25, std::round(std::pow(10.0, uniform(-0.5, 2.0)) * 4) / 4);
        r.x0 = std::round(uniform(0, 100) * 4) / 4;
        r.y0 = std::round(uniform(0, 100) * 4) / 4;
        r.x1 = r.x0 + w;
        r.y1 = r.y0 + std::max(0.25, std::round(w * uniform(0.5, 2.0) * 4) / 4);
      }
      bool fits = true;
      for (const Rect& q : rects) {
        const bool apart = r.x1 < q.x0 || q.x1 < r.x0 || r.y1 < q.y0 || q.y1 < r.y0;
        fits = fits && (apart || r.inside(q) || q.inside(r));
      }
      if (!fits) continue;
      r.segments = 1 + static_cast<int>(rng() % 3);
      r.ccw = rng() % 2 == 0;
      rects.push_back(r);
    }
    for (bool keepInner : {false, true}) {
      SCOPED_TRACE(testing::Message() << "run " << run << (keepInner ? ", inner domains kept" : ""));
      expectNesting(rects, keepInner);
    }
  }
}
