// Mesh-domain maker on outlines whose point that stands for them lies outside them, in a notch
// that reaches close to the corner the point is taken at, and on a domain lying in that notch:
// the domains are checked against the nesting worked out here from the drawn polygons.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <vector>

#include "tests/mesh/PacketSupport.h"
#include "tests/support/TestSupport.h"
#include "zyrbase/mesh/domain_maker.h"

using domain_maker::Domain_Maker;
using mesh_packet_2d::Mesh_Packet_2D;

namespace {

using Ring = std::vector<std::array<double, 2>>;

double ringArea(const Ring& r) {
  double a = 0.0;
  for (size_t k = 0; k < r.size(); ++k) {
    const auto& p = r[k];
    const auto& q = r[(k + 1) % r.size()];
    a += p[0] * q[1] - q[0] * p[1];
  }
  return std::fabs(a) / 2.0;
}

// One edge of one seed segment per side.
void addRing(Mesh_Packet_2D& p, const Ring& r) {
  for (size_t k = 0; k < r.size(); ++k) {
    const auto& a = r[k];
    const auto& b = r[(k + 1) % r.size()];
    packettest::AddLine(p, a[0], a[1], b[0], b[1], 1);
  }
}

// The right triangle (0, 0), (200, 0), (0, 100) with a channel 0.8 wide cut in from its long
// side along the direction (1, 1), its tip near the right angle. The right angle is the corner
// nearest a right angle, and the point a twentieth of the way from it to the middle of its
// triangle, (3.33, 1.67), lies in the channel.
const Ring kNotched = {{0, 0},          {200, 0},     {68.15, 65.92}, {2.783, 0.550},
                       {2.217, 1.116},  {67.40, 66.30}, {0, 100}};
// A square of 0.2 in the channel round that point, and an outline round everything.
const Ring kInChannel = {{3.233, 1.567}, {3.433, 1.567}, {3.433, 1.767}, {3.233, 1.767}};
const Ring kOutline = {{-10, -10}, {210, -10}, {210, 110}, {-10, 110}};

}  // namespace

TEST(DomainMakerNesting, ADomainInTheNotchOfItsNeighbourIsNoMotherOfIt) {
  const double a = ringArea(kOutline), d = ringArea(kNotched), x = ringArea(kInChannel);
  // Drawn in either order, the outline first or last.
  const std::vector<std::vector<const Ring*>> orders = {
      {&kNotched, &kInChannel, &kOutline}, {&kInChannel, &kNotched, &kOutline}, {&kOutline, &kNotched, &kInChannel}};
  for (size_t o = 0; o < orders.size(); ++o) {
    for (const bool keepInner : {false, true}) {
      SCOPED_TRACE(::testing::Message() << "order " << o << (keepInner ? ", inner domains kept" : ""));
      Mesh_Packet_2D packet;
      for (const Ring* r : orders[o]) addRing(packet, *r);
      zyrtest::MessageBoxRecorder box;
      std::vector<int> freeChains, outside;
      Domain_Maker maker;
      try {
        maker.make_domains(packet, freeChains, outside, keepInner, false, nullptr);
      } catch (const std::exception& e) {
        ADD_FAILURE() << "refused: " << e.what();
        continue;
      }
      // The outline with both as holes; kept, both as domains of their own as well.
      std::vector<double> want = {a - d - x};
      if (keepInner) {
        want.push_back(d);
        want.push_back(x);
      }
      std::sort(want.begin(), want.end());
      const std::vector<double> got = packettest::SortedDomainAreas(packet);
      ASSERT_EQ(got.size(), want.size());
      for (size_t k = 0; k < got.size(); ++k) EXPECT_NEAR(got[k], want[k], 1e-6) << k;
      EXPECT_TRUE(box.shown().empty());
    }
  }
}
