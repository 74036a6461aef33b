// mesher_2d::InHouseMesher: the library's concrete 2D mesher. It triangulates a domain with
// the triangle engine and, for the quadrilateral options, carries the triangles through the
// merging, clean-up, topology and smoothing stages of the mesher base. One pipeline serves a
// mesh packet (generate) and the node and segment lists of the mesh tool (mesh_lists).
#pragma once

#include <string>
#include <vector>

#include "zyrbase/mesh/Mesher_2D.h"
#include "zyrbase/platform/Export.h"

namespace mesher_2d {

class ZYRBASE_API InHouseMesher : public Mesher_2D {
 public:
  // Element-type options of the packet.
  enum Option : int { kTriangles = 1, kQuadDominant = 2, kAllQuad = 3 };

  // What mesh_lists hands back.
  struct Lists {
    int code = 0;                // 0 meshed, else the triangle engine's code (-10 stopped)
    std::string text1, text2;    // what failed and where
    std::vector<double> xy;      // every node: the input nodes in order, then the new ones
    std::vector<unsigned> quad;  // 4 indices per element; a triangle's fourth is kNoNode
    bool allQuad = false;        // only quadrilaterals were made
  };
  static constexpr unsigned kNoNode = ~0u;
  // The code of a mesh whose elements do not add up to the domain.
  static constexpr int kNotCovered = -200;

  InHouseMesher();
  ~InHouseMesher() override;

  // Loads the packet, meshes it for its element-type option (3 all quadrilaterals, 2
  // quad-dominant, anything else triangles), checks that the element areas add up to the
  // domain's and stores the mesh into the packet. Throws interrupt_exception on a stop and a
  // std::runtime_error with the message text on a failure.
  bool generate(mesh_packet_2d::Mesh_Packet_2D& packet, bool (*interrupt)()) override;

  // The same pipeline on plain lists: node i at (xy[2i], xy[2i+1]); segment k from node
  // seg[2k] to seg[2k+1] (a closed wire once, an open line both ways); hard nodes with their
  // sizes. The input nodes keep their numbers and positions.
  static void mesh_lists(const std::vector<double>& xy, const std::vector<unsigned>& seg,
                         const std::vector<unsigned>& hard, const std::vector<double>& hardSize, double size,
                         int option, bool (*interrupt)(), Lists& out);

  // True when the last run made only quadrilaterals.
  bool all_quadrilaterals() const { return m_allQuad; }

 private:
  // For the all-quadrilateral option first tries all_quad; otherwise (or when it does not fit)
  // triangulates the nodes and segments at the size, the nodes made by the engine joining the
  // node list unfixed. Returns the engine's code.
  // While it lives, the positions and lengths of the mesher are multiplied by a power of two
  // that brings a model smaller than 1 to a span of about 1 (see the source).
  class UnitScale {
   public:
    explicit UnitScale(InHouseMesher& m);
    ~UnitScale();
    UnitScale(const UnitScale&) = delete;
    UnitScale& operator=(const UnitScale&) = delete;

   private:
    void apply(double f);
    InHouseMesher& m_mesher;
    double m_factor = 1.0;
  };

  int mesh(const std::vector<unsigned>& seg, const std::vector<unsigned>& hard, const std::vector<double>& hardSize,
           double size, int option, std::string& text1, std::string& text2);
  void quad_dominant();
  // False when no coarse boundary fits, a given point lies outside it (in a dropped corner)
  // or a split element would be inverted; the mesh is then left as it was.
  bool all_quad(const std::vector<unsigned>& seg, const std::vector<unsigned>& hard,
                const std::vector<double>& hardSize, double size);
  // Every element counter-clockwise with real area and the areas adding up to the domain's.
  bool covers(double area) const;
  double element_area_sum() const;

  bool m_allQuad = false;
};

}  // namespace mesher_2d
