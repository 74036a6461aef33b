// Structured meshes, global torsion assembly and solve, and shear areas from the node factors.
#include "tests/support/TorsionFe.h"

#include <cmath>
#include <map>

#include "zyrbase/analysis/B_TorsionElement.h"

namespace zyrtest {

namespace {

// Compressed rows of the symmetric global matrix.
struct Sparse {
  // One map per row, from column to value. Both triangles of the matrix are stored, and a column
  // appears only once something has been added to it. The caller sizes rows before the first add.
  std::vector<std::map<int, double>> rows;
  // A column not seen yet starts at zero through operator[], so contributions of elements sharing
  // a pair of unknowns simply accumulate.
  void add(int i, int j, double v) { rows[i][j] += v; }
  // Overwrites y, which must already have one entry per row and must not be the same vector as x.
  void multiply(const std::vector<double>& x, std::vector<double>& y) const {
    for (size_t i = 0; i < rows.size(); ++i) {
      double s = 0;
      for (const auto& [j, v] : rows[i]) s += v * x[j];
      y[i] = s;
    }
  }
};

// Jacobi-preconditioned conjugate gradients to a relative residual of 1e-12.
std::vector<double> solveCg(const Sparse& k, const std::vector<double>& b) {
  const size_t n = b.size();
  std::vector<double> x(n, 0.0), r = b, z(n), p(n), q(n), diag(n, 1.0);
  // An absent or non-positive diagonal entry leaves the scale at 1, so the divisions by diag below
  // are always defined.
  for (size_t i = 0; i < n; ++i) {
    auto it = k.rows[i].find(static_cast<int>(i));
    if (it != k.rows[i].end() && it->second > 0) diag[i] = it->second;
  }
  double bnorm = 0;
  for (double v : b) bnorm += v * v;
  bnorm = std::sqrt(bnorm);
  // With no load the answer is zero, and going on would make the first alpha 0 / 0.
  if (bnorm == 0) return x;
  for (size_t i = 0; i < n; ++i) z[i] = r[i] / diag[i];
  p = z;
  double rz = 0;
  for (size_t i = 0; i < n; ++i) rz += r[i] * z[i];
  // In exact arithmetic n steps would do; the larger cap leaves room for rounding. Reaching it
  // returns the current x without any signal.
  for (size_t it = 0; it < 20 * n + 100; ++it) {
    k.multiply(p, q);
    double pq = 0;
    for (size_t i = 0; i < n; ++i) pq += p[i] * q[i];
    const double alpha = rz / pq;
    double rr = 0;
    for (size_t i = 0; i < n; ++i) {
      x[i] += alpha * p[i];
      r[i] -= alpha * q[i];
      rr += r[i] * r[i];
    }
    // Tested before the next direction is built: a residual of exactly zero would make rz zero and
    // the next alpha 0 / 0.
    if (std::sqrt(rr) < 1e-12 * bnorm) break;
    double rzNew = 0;
    for (size_t i = 0; i < n; ++i) {
      z[i] = r[i] / diag[i];
      rzNew += r[i] * z[i];
    }
    // Needs the old rz in the denominator, so rz is replaced only afterwards.
    for (size_t i = 0; i < n; ++i) p[i] = z[i] + rzNew / rz * p[i];
    rz = rzNew;
  }
  return x;
}

}  // namespace

// Each interval adds its points from s = 1 on, so a shared break appears once: breaks {0, 2, 3}
// with counts {2, 1} give 0, 1, 2, 3. breaks must not be empty, and counts needs an entry for each
// interval.
std::vector<double> gridAxis(const std::vector<double>& breaks, const std::vector<int>& counts) {
  std::vector<double> xs{breaks.front()};
  for (size_t i = 0; i + 1 < breaks.size(); ++i)
    for (int s = 1; s <= counts[i]; ++s) xs.push_back(breaks[i] + (breaks[i + 1] - breaks[i]) * s / counts[i]);
  return xs;
}

FeMesh gridMesh(const std::vector<double>& xs, const std::vector<double>& ys, const std::vector<Rect>& rects,
                bool triangles) {
  const int nx = static_cast<int>(xs.size()) - 1, ny = static_cast<int>(ys.size()) - 1;
  // Cells beyond the grid count as out, which puts nodes on the grid's rim on the boundary without
  // a special case. Overlapping rectangles do no harm, as the first match decides.
  auto cellIn = [&](int i, int j) {
    if (i < 0 || j < 0 || i >= nx || j >= ny) return false;
    const double cx = (xs[i] + xs[i + 1]) / 2, cy = (ys[j] + ys[j + 1]) / 2;
    for (const Rect& r : rects)
      if (cx > r.x0 && cx < r.x1 && cy > r.y0 && cy < r.y1) return true;
    return false;
  };
  FeMesh m;
  std::vector<int> index((nx + 1) * (ny + 1), -1);
  for (int j = 0; j <= ny; ++j)
    for (int i = 0; i <= nx; ++i) {
      // The four bools add up to 0 to 4. At the re-entrant corner of an L the sum is 3, so that
      // node is on the boundary too; at 0 the node belongs to no cell and is not created.
      const int around = cellIn(i - 1, j - 1) + cellIn(i, j - 1) + cellIn(i - 1, j) + cellIn(i, j);
      if (around == 0) continue;
      index[j * (nx + 1) + i] = static_cast<int>(m.nodes.size());
      m.nodes.push_back({xs[i], ys[j]});
      m.ring.push_back(around == 4 ? -1 : -2);
    }
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) {
      if (!cellIn(i, j)) continue;
      // Every corner of a cell that is in has at least that cell around it, so none of these
      // indices is -1. With ascending axes a, b, c, d run counter-clockwise.
      const int a = index[j * (nx + 1) + i], b = index[j * (nx + 1) + i + 1];
      const int c = index[(j + 1) * (nx + 1) + i + 1], d = index[(j + 1) * (nx + 1) + i];
      if (triangles) {
        m.elems.push_back({a, b, c});
        m.elems.push_back({a, c, d});
      } else {
        m.elems.push_back({a, b, c, d});
      }
    }
  return m;
}

FeMesh annulusMesh(double R, double r, int nRadial, int nSectors) {
  const double pi = std::acos(-1.0);
  FeMesh m;
  const bool disc = r <= 0;
  if (disc) {
    m.nodes.push_back({0, 0});
    m.ring.push_back(-1);
  }
  // Ring i of nodes (i = 0 is the inner ring of a tube, the first ring about the centre of a disc).
  auto node = [&](int i, int j) { return (disc ? 1 : 0) + i * nSectors + (j % nSectors); };
  // A disc's centre is a node of its own outside the ring count. With nRadial = 3, a disc of R = 9
  // has rings at 3, 6 and 9, while a tube from 4 to 10 has four, at 4, 6, 8 and 10.
  const int rings = disc ? nRadial : nRadial + 1;
  for (int i = 0; i < rings; ++i) {
    const double rad = disc ? R * (i + 1) / nRadial : r + (R - r) * i / nRadial;
    for (int j = 0; j < nSectors; ++j) {
      const double a = 2 * pi * j / nSectors;
      m.nodes.push_back({rad * std::cos(a), rad * std::sin(a)});
      m.ring.push_back(i == rings - 1 ? -2 : (!disc && i == 0 ? 0 : -1));
    }
  }
  for (int j = 0; j < nSectors; ++j) {
    // The innermost sector of a disc is a single triangle fanning from the centre, node 0.
    if (disc) m.elems.push_back({0, node(0, j), node(0, j + 1)});
    for (int i = 0; i + 1 < rings; ++i) {
      const int a = node(i, j), b = node(i, j + 1), c = node(i + 1, j + 1), d = node(i + 1, j);
      m.elems.push_back({a, d, c});
      m.elems.push_back({a, c, b});
    }
  }
  for (int j = 0; j < nSectors; ++j) m.outer.push_back(m.nodes[node(rings - 1, j)]);
  if (!disc) {
    Ring hole;
    for (int j = 0; j < nSectors; ++j) hole.push_back(m.nodes[node(0, j)]);
    m.holes.push_back(hole);
    // The area of the polygon the mesh leaves open, not of the circle: with r = 1 and 4 sectors it
    // is 2, not pi. Load and hole term in solveTorsionJ thus match the mesh.
    m.holeArea.push_back(integrate({hole}).area);
  }
  return m;
}

double solveTorsionJ(const FeMesh& mesh, std::vector<double>* phiOut) {
  const int nHoles = static_cast<int>(mesh.holeArea.size());
  // All nodes of one hole ring share an unknown, which forces phi to be constant around the hole.
  // Nodes on the outer boundary keep -1 and have no equation.
  std::vector<int> dof(mesh.nodes.size(), -1);
  int n = nHoles;  // dofs 0 .. nHoles - 1 are the hole rings
  for (size_t i = 0; i < mesh.nodes.size(); ++i) {
    if (mesh.ring[i] == -1) dof[i] = n++;
    else if (mesh.ring[i] >= 0) dof[i] = mesh.ring[i];
  }
  Sparse k;
  k.rows.resize(n);
  std::vector<double> f(n, 0.0);
  // The boundary integral around each hole loads its ring with twice the hole's area.
  for (int h = 0; h < nHoles; ++h) f[h] += 2 * mesh.holeArea[h];
  for (const std::vector<int>& e : mesh.elems) {
    const size_t m = e.size();
    double p[4][2];
    for (size_t a = 0; a < m; ++a) {
      p[a][0] = mesh.nodes[e[a]].x;
      p[a][1] = mesh.nodes[e[a]].y;
    }
    double ke[4][4], fe[4];
    if (m == 3) {
      double k3[3][3];
      TriangleTorsionMatrix(p[0], p[1], p[2], k3, fe);
      for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b) ke[a][b] = k3[a][b];
    } else {
      QuadTorsionMatrix(p[0], p[1], p[2], p[3], ke, fe);
    }
    for (size_t a = 0; a < m; ++a) {
      const int da = dof[e[a]];
      // Rows and columns of fixed nodes are dropped outright; as phi is zero there, nothing has to
      // move to the load side.
      if (da < 0) continue;
      f[da] += fe[a];
      for (size_t b = 0; b < m; ++b)
        if (dof[e[b]] >= 0) k.add(da, dof[e[b]], ke[a][b]);
    }
  }
  const std::vector<double> x = solveCg(k, f);
  std::vector<double> phi(mesh.nodes.size(), 0.0);
  for (size_t i = 0; i < mesh.nodes.size(); ++i)
    if (dof[i] >= 0) phi[i] = x[dof[i]];
  double J = 0;
  for (const std::vector<int>& e : mesh.elems) {
    double p[4][2], v[5] = {0, 0, 0, 0, 0};
    for (size_t a = 0; a < e.size(); ++a) {
      p[a][0] = mesh.nodes[e[a]].x;
      p[a][1] = mesh.nodes[e[a]].y;
      v[a] = phi[e[a]];
    }
    J += e.size() == 3 ? TriangleTorsionConstant(p[0], p[1], p[2], v[0], v[1], v[2], 1, 1)
                       : QuadTorsionConstant(p[0], p[1], p[2], p[3], v, 1, 1);
  }
  // Over a hole phi keeps its ring's value, so its integral there is that value times the hole's
  // area.
  for (int h = 0; h < nHoles; ++h) J += 2 * x[h] * mesh.holeArea[h];
  if (phiOut) *phiOut = phi;
  return J;
}

// Expects empty tables, since ids restart at 1 and entries already present would mix with the new
// ones. mesh.outer must be filled, which gridMesh does not do.
void buildShearModel(const FeMesh& mesh, B_Section& section, B_NodeTable& nodes, B_ElementTable& elements) {
  int vertexId = 0, edgeId = 0, loopId = 0;
  auto addLoop = [&](const Ring& ring, int kind) {
    auto loop = std::make_unique<B_Section::Loop>();
    loop->kind = kind;
    // Vertex ids run on across loops, so each ring needs its own start. A first ring of four
    // points gets edges (1,2), (2,3), (3,4), (4,1), and the next ring starts at vertex 5.
    const int first = vertexId + 1;
    for (const Pt& p : ring) {
      auto v = std::make_unique<B_Section::Vertex>();
      v->x = p.x;
      v->y = p.y;
      section.vertices[++vertexId] = std::move(v);
    }
    for (size_t i = 0; i < ring.size(); ++i) {
      auto e = std::make_unique<B_Section::Edge>();
      const int a = first + static_cast<int>(i);
      const int b = first + static_cast<int>((i + 1) % ring.size());
      e->vertex_ids = {a, b};
      section.edges[++edgeId] = std::move(e);
      loop->edge_ids.push_back(edgeId);
    }
    section.loops[++loopId] = std::move(loop);
  };
  addLoop(mesh.outer, 1);
  for (const Ring& h : mesh.holes) addLoop(h, 2);
  for (size_t i = 0; i < mesh.nodes.size(); ++i) {
    auto n = std::make_unique<B_Node>();
    n->id = static_cast<int>(i) + 1;
    n->x = mesh.nodes[i].x;
    n->y = mesh.nodes[i].y;
    nodes[n->id] = std::move(n);
  }
  for (size_t i = 0; i < mesh.elems.size(); ++i) {
    auto e = std::make_unique<B_Element>();
    const std::vector<int>& t = mesh.elems[i];
    for (int a : t) e->node_ids.push_back(a + 1);
    const Pt &p = mesh.nodes[t[0]], &q = mesh.nodes[t[1]], &r = mesh.nodes[t[2]];
    // Half the cross product of two sides; fabs makes it independent of the node order. Only the
    // first three nodes enter, hence the limit to triangles.
    e->area = std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) / 2;
    elements[static_cast<int>(i) + 1] = std::move(e);
  }
}

ShearAreas shearAreas(const FeMesh& mesh) {
  ShearAreas out;
  out.props = integrate({mesh.outer}, mesh.holes);
  B_Section section;
  B_NodeTable nodes;
  B_ElementTable elements;
  buildShearModel(mesh, section, nodes, elements);
  // Index 2 is a filler that CalcShearFactors does not read; it takes the inertias from 3 and 4.
  const double props[5] = {out.props.cx, out.props.cy, 0, out.props.ixx, out.props.iyy};
  CalcShearFactors(section, nodes, elements, props);
  double sy = 0, sz = 0;
  for (const auto& entry : elements) {
    const B_Element* e = entry.second.get();
    const double area = e->area;
    const B_Node* n[3] = {GetNode(nodes, e->node_ids[0]), GetNode(nodes, e->node_ids[1]),
                          GetNode(nodes, e->node_ids[2])};
    // Integral of the square of a linear field over a triangle.
    auto sq = [area](double a, double b, double c) {
      // Exact for linear fields: corner values 2, 2, 2 give area / 6 * 24 = 4 * area.
      return area / 6 * (a * a + b * b + c * c + a * b + b * c + c * a);
    };
    sy += sq(n[0]->shear_factor_y, n[1]->shear_factor_y, n[2]->shear_factor_y);
    sz += sq(n[0]->shear_factor_z, n[1]->shear_factor_z, n[2]->shear_factor_z);
  }
  // shear_factor_y comes from moments about the vertical axis and so pairs with iyy,
  // shear_factor_z with ixx. With exact factors a solid rectangle would give 5/6 of its area.
  out.asy = out.props.iyy * out.props.iyy / sy;
  out.asz = out.props.ixx * out.props.ixx / sz;
  return out;
}

}  // namespace zyrtest
