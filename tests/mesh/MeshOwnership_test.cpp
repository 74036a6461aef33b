// Ownership of the domain maker's and the meshers' nodes, edges, wires, domains and elements on
// every way out of a run: a stop at each poll in turn, and input refused at a later step. The
// sanitizer build reports what a path leaks or releases twice.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/mesh/MeshToolFixture.h"
#include "tests/mesh/PacketSupport.h"
#include "zyrbase/mesh/BaseMeshTool.h"
#include "zyrbase/mesh/Mesh_Packet_2D.h"
#include "zyrbase/mesh/domain_maker.h"

using mesh_packet_2d::Mesh_Packet_2D;

namespace {

int g_pollsLeft = 0;
bool stopAtCount() { return g_pollsLeft-- <= 0; }

struct Area {
  Mesh_Packet_2D packet;

  int node(double x, double y, bool free = false) {
    const int index = packettest::AddNode(packet, x, y);
    packet.nodes.back().free_node = free;
    return index;
  }
  // A straight edge in m seed segments; type 1 (a boundary edge) unless told.
  void line(double ax, double ay, double bx, double by, int m = 2, int type = 1) {
    packettest::AddLine(packet, ax, ay, bx, by, m);
    packet.chains.back().type = type;
  }
  void square(double x0, double y0, double side, int m = 2) {
    const double c[4][2] = {{x0, y0}, {x0 + side, y0}, {x0 + side, y0 + side}, {x0, y0 + side}};
    for (int k = 0; k < 4; ++k) line(c[k][0], c[k][1], c[(k + 1) % 4][0], c[(k + 1) % 4][1], m);
  }
};

// An outline with two squares inside (holes, or inner domains when kept), one of them with a
// square inside it again, an open line, a free point inside and one outside, and a line
// outside every area.
Area richArea() {
  Area a;
  a.square(0, 0, 8, 4);
  a.square(1, 1, 3, 3);
  a.square(2, 2, 1, 2);
  a.square(5, 5, 2, 2);
  a.line(5, 1, 7, 3, 3, 3);
  a.node(6, 2.5, true);
  a.node(20, 20, true);
  a.line(10, 0, 12, 0, 2, 3);
  return a;
}

// The domain packet of a square of side 2 with n segments per side, with a square hole and an
// open line into the area from its bottom side, and a free node.
Mesh_Packet_2D domainWithHole(int n) {
  Mesh_Packet_2D p;
  p.mesh_size = 2.0 / n;
  const auto add = [&p](double x, double y, bool free = false) {
    Mesh_Packet_2D::I_Node node;
    node.fixed = true;
    node.free_node = free;
    node.xy[0] = x;
    node.xy[1] = y;
    p.nodes.push_back(node);
    return static_cast<int>(p.nodes.size()) - 1;
  };
  const auto ring = [&](double x0, double y0, double side, int m, int type, bool ccw) {
    Mesh_Packet_2D::I_Node_Chain w;
    w.type = type;
    const double c[4][2] = {{x0, y0}, {x0 + side, y0}, {x0 + side, y0 + side}, {x0, y0 + side}};
    for (int s = 0; s < 4; ++s) {
      const int from = ccw ? s : (4 - s) % 4, to = ccw ? (s + 1) % 4 : (3 - s + 4) % 4;
      for (int k = 0; k < m; ++k) {
        const double t = static_cast<double>(k) / m;
        w.nodes.push_back(add(c[from][0] + t * (c[to][0] - c[from][0]), c[from][1] + t * (c[to][1] - c[from][1])));
      }
    }
    w.nodes.push_back(w.nodes.front());
    p.chains.push_back(w);
    return w.nodes.front();
  };
  const int corner = ring(0, 0, 2, n, 1, true);
  ring(1.2, 1.2, 0.5, 2, 2, false);
  Mesh_Packet_2D::I_Node_Chain line;
  line.type = 3;
  line.nodes.push_back(corner + 1);  // the second node of the bottom side
  line.nodes.push_back(add(p.nodes[static_cast<size_t>(corner + 1)].xy[0], 0.4));
  line.nodes.push_back(add(p.nodes[static_cast<size_t>(corner + 1)].xy[0], 0.8));
  p.chains.push_back(line);
  add(0.5, 1.5, true);
  return p;
}

class MeshOwnership : public meshtooltest::MessageBoxTest {};

}  // namespace

TEST_F(MeshOwnership, DomainMakerStoppedAtEachPoll) {
  for (bool keepInner : {false, true})
    for (bool skipAttaching : {false, true}) {
      SCOPED_TRACE(testing::Message() << "keep " << keepInner << " skip " << skipAttaching);
      const Area area = richArea();
      int stops = 0;
      for (int k = 0;; k += 1 + k / 8) {
        Mesh_Packet_2D packet = area.packet;
        std::vector<int> freeChains, outside;
        g_pollsLeft = k;
        domain_maker::Domain_Maker maker;
        try {
          maker.make_domains(packet, freeChains, outside, keepInner, skipAttaching, &stopAtCount);
        } catch (const domain_maker::interrupt_exception&) {
          ++stops;
          EXPECT_TRUE(packet.domains.empty());
          continue;
        }
        // Nested inner areas are not kept: the outline with its holes is the one domain.
        EXPECT_EQ(packet.domains.size(), 1u);
        break;
      }
      EXPECT_GT(stops, 10);
    }
}

TEST_F(MeshOwnership, DomainMakerRefusedAtALaterStep) {
  // Each area passes the index check and fails after nodes, edges, wires or domains are made.
  std::vector<Area> areas;
  Area crossing;  // two segments crossing away from their nodes
  crossing.square(0, 0, 2);
  crossing.line(-1, 0.7, 3, 0.7, 1, 1);
  areas.push_back(crossing);
  Area duplicate;  // an edge drawn twice
  duplicate.square(0, 0, 2);
  duplicate.line(0, 0, 2, 0, 2, 1);
  areas.push_back(duplicate);
  Area noArea;  // open lines only
  noArea.line(0, 0, 2, 0);
  noArea.line(0, 1, 2, 1);
  areas.push_back(noArea);
  Area zero;  // a seed segment of no length, after good ones
  zero.square(0, 0, 2);
  zero.line(3, 3, 3, 3, 1, 3);
  areas.push_back(zero);
  for (size_t i = 0; i < areas.size(); ++i) {
    Mesh_Packet_2D packet = areas[i].packet;
    std::vector<int> freeChains, outside;
    domain_maker::Domain_Maker maker;
    EXPECT_THROW(maker.make_domains(packet, freeChains, outside, false, false, nullptr), std::runtime_error) << i;
  }
}

TEST_F(MeshOwnership, MeshGeneratorStoppedAtEachPoll) {
  for (int mesher : {0, 1, 2})
    for (int type : {0, 1, 2}) {
      SCOPED_TRACE(testing::Message() << "mesher " << mesher << " type " << type);
      int stops = 0;
      for (int k = 0;; k += 1 + k / 4) {
        Mesh_Packet_2D p = domainWithHole(4);
        CArray<T_MESH_ELEM_D, T_MESH_ELEM_D&> elems;
        CArray<unsigned int, unsigned int> failed;
        g_pollsLeft = k;
        const int r = CBaseMeshTool::MeshGenerator2D(p, elems, mesher, type, &stopAtCount, failed);
        if (g_pollsLeft < 0) {
          ++stops;
          continue;
        }
        EXPECT_GT(r, 0);
        EXPECT_GT(elems.GetSize(), 0);
        break;
      }
      EXPECT_GT(stops, 0);
    }
}
