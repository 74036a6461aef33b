// The caller's side of the finite-element section model: structured plane meshes, global
// assembly of the torsion element matrices with phi = 0 on the outer boundary and one unknown
// per hole ring, a conjugate-gradient solve, and the model tables for the shear-factor pass.
#pragma once

#include <vector>

#include "tests/support/PolygonIntegrator.h"
#include "zyrbase/analysis/B_Section.h"

namespace zyrtest {

struct FeMesh {
  std::vector<Pt> nodes;
  std::vector<std::vector<int>> elems;  // 3 or 4 node indices, counter-clockwise
  // Per node: -1 free, -2 on the outer boundary (phi = 0), k >= 0 on the ring of hole k.
  std::vector<int> ring;
  std::vector<double> holeArea;
  // The section outline the mesh fills (for the section tables of the shear-factor pass).
  Ring outer;
  std::vector<Ring> holes;
};

// Grid lines over [breaks[i], breaks[i + 1]] in counts[i] equal steps each.
std::vector<double> gridAxis(const std::vector<double>& breaks, const std::vector<int>& counts);

struct Rect {
  double x0, y0, x1, y1;
};

// The cells of the grid xs x ys whose centre lies in one of the rectangles, as quadrilaterals
// or split into two triangles each. A node is on the boundary unless its four cells are all in.
// outer is left to the caller.
FeMesh gridMesh(const std::vector<double>& xs, const std::vector<double>& ys, const std::vector<Rect>& rects,
                bool triangles);

// A disc (r = 0) or a tube about the origin: nRadial rings of elements, nSectors around, as
// triangles. The outline polygons are the mesh's own boundary rings.
FeMesh annulusMesh(double R, double r, int nRadial, int nSectors);

// Assembles and solves the torsion problem; J = 2 x integral of phi + 2 x phi_hole x hole area
// over every hole. phi (optional) receives the nodal values.
double solveTorsionJ(const FeMesh& mesh, std::vector<double>* phi = nullptr);

// Fills the section, node and element tables from the mesh (node ids = index + 1, element
// ids = index + 1, element areas set; triangles only).
void buildShearModel(const FeMesh& mesh, B_Section& section, B_NodeTable& nodes, B_ElementTable& elements);

struct ShearAreas {
  double asy = 0;  // horizontal shear: Izz^2 / integral of shear_factor_y^2
  double asz = 0;  // vertical shear: Iyy^2 / integral of shear_factor_z^2
  AreaProps props;
};

// Runs CalcShearFactors on the mesh with the outline's properties and integrates the squared
// factors (linear over each triangle).
ShearAreas shearAreas(const FeMesh& mesh);

}  // namespace zyrtest
