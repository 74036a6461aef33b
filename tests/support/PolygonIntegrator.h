// An independent second method for section properties: Green's-theorem integrals over outline
// polygons built in the test (arcs as many short chords), and the plastic neutral axis found
// by bisection on half-plane clips. Tests check closed-form calculators against it.
#pragma once

#include <vector>

namespace zyrtest {

struct Pt {
  double x;
  double y;
};

using Ring = std::vector<Pt>;

// Builds a closed ring point by point; the closing edge is implied.
class RingBuilder {
 public:
  RingBuilder& to(double x, double y);
  // Arc about (cx, cy) of radius r from angle a0 to a1 (degrees, counter-clockwise positive
  // when a1 > a0), as n chords; a radius of 0 adds the centre once.
  RingBuilder& arc(double cx, double cy, double r, double a0Deg, double a1Deg, int n = 256);
  Ring ring() const { return pts_; }

 private:
  Ring pts_;
};

// Rectangle [x0, x1] x [y0, y1], counter-clockwise.
Ring rectangle(double x0, double y0, double x1, double y1);
// The same rectangle with corners of radius rad, each as n chords (rad 0: square corners).
Ring roundedRectangle(double x0, double y0, double x1, double y1, double rad, int n = 256);
// Circle as an n-gon whose radius is stretched so that its area equals the circle's.
Ring circle(double cx, double cy, double r, int n = 4096);

struct AreaProps {
  double area = 0;   // total, holes subtracted
  double cx = 0;     // centroid
  double cy = 0;
  double ixx = 0;    // about the horizontal centroidal axis (integral of (y - cy)^2)
  double iyy = 0;    // about the vertical centroidal axis (integral of (x - cx)^2)
  double ixy = 0;    // product about the centroid
  double xmin = 0, xmax = 0, ymin = 0, ymax = 0;
};

// Solids and holes: each ring's orientation is ignored; solids add, holes subtract.
AreaProps integrate(const std::vector<Ring>& solids, const std::vector<Ring>& holes = {});

struct PlasticProps {
  double zp = 0;     // plastic modulus for bending about the horizontal axis
  double yNeutral = 0;  // height of the horizontal plastic neutral axis
  double zpVert = 0;    // plastic modulus for bending about the vertical axis
  double xNeutral = 0;  // position of the vertical plastic neutral axis
};

// Plastic moduli: equal-area axes found by bisection, first moments of the two halves.
PlasticProps plastic(const std::vector<Ring>& solids, const std::vector<Ring>& holes = {});

// Perimeter of a ring (closing edge included).
double perimeter(const Ring& r);

}  // namespace zyrtest
