// Mesh records and the mesh utilities CMeshUtil and CMeshGeomUtil.
#include "zyrbase/mesh/Mesh_GeomUtil.h"

#include <climits>
#include <cmath>

#include "zyrbase/base/Profiler.h"
#include "zyrbase/math/MathFunc.h"
#include "zyrbase/mesh/TriEngine.h"
#include "zyrbase/platform/KeyPoll.h"

// ---- T_MESH_NODE_D

T_MESH_NODE_D::T_MESH_NODE_D() { Initialize(); }

// The members hold nothing defined until the assignment writes them, so a field added to the
// struct must be added to operator= as well.
T_MESH_NODE_D::T_MESH_NODE_D(const T_MESH_NODE_D& other) { *this = other; }

// No self-check is needed: every member is a plain number, and copying one onto itself changes
// nothing.
T_MESH_NODE_D& T_MESH_NODE_D::operator=(const T_MESH_NODE_D& other) {
  x = other.x;
  y = other.y;
  z = other.z;
  nAttr = other.nAttr;
  for (int i = 0; i < 3; ++i) nReserve[i] = other.nReserve[i];
  return *this;
}

void T_MESH_NODE_D::Initialize() {
  x = y = z = 0.0;
  nAttr = 1;
  for (int& n : nReserve) n = 0;
}

// ---- T_MESH_ELEM_D

// The ints get the values of Initialize rather than staying undefined.
T_MESH_ELEM_D::T_MESH_ELEM_D() { Initialize(); }

T_MESH_ELEM_D::T_MESH_ELEM_D(int type) {
  Initialize();
  // Set after Initialize, which puts nType back to 0 and would wipe the argument.
  nType = type;
}

T_MESH_ELEM_D::T_MESH_ELEM_D(const T_MESH_ELEM_D& other) { *this = other; }

T_MESH_ELEM_D::~T_MESH_ELEM_D() {}

T_MESH_ELEM_D& T_MESH_ELEM_D::operator=(const T_MESH_ELEM_D& other) {
  // Returns before either list could be copied onto itself.
  if (this == &other) return *this;
  nType = other.nType;
  for (int i = 0; i < 5; ++i) nReserve[i] = other.nReserve[i];
  aNodes.Copy(other.aNodes);
  aSubNodes.Copy(other.aSubNodes);
  nAttr[0] = other.nAttr[0];
  nAttr[1] = other.nAttr[1];
  return *this;
}

void T_MESH_ELEM_D::Initialize() {
  nType = 0;
  for (int& n : nReserve) n = 0;
  aNodes.RemoveAll();
  aSubNodes.RemoveAll();
  nAttr[0] = 1;
  nAttr[1] = 0;
}

namespace {

// Order counts: 1, 2, 3 and 2, 3, 1 differ here although they name the same corners. The size test
// comes first so that b[i] stays within b.
bool sameList(const CArray<unsigned int, unsigned int>& a, const CArray<unsigned int, unsigned int>& b) {
  if (a.GetSize() != b.GetSize()) return false;
  for (int i = 0; i < a.GetSize(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}

}  // namespace

int T_MESH_ELEM_D::IsEqualElem(const T_MESH_ELEM_D& other) const {
  if (nType != other.nType) return 0;
  for (int i = 0; i < 5; ++i)
    if (nReserve[i] != other.nReserve[i]) return 0;
  if (!sameList(aNodes, other.aNodes) || !sameList(aSubNodes, other.aSubNodes)) return 0;
  return nAttr[0] == other.nAttr[0] && nAttr[1] == other.nAttr[1] ? 1 : 0;
}

// ---- MESHSIZEINFO

MESHSIZEINFO::MESHSIZEINFO()
    : nUse(1),
      nMethod(0),
      nDivision(0),
      dElemSize(0.0),
      nReserve{0, 0, 0},
      dReserve{0.0, 0.0},
      nReserve2(0),
      dReserve2{0.0, 0.0} {}

// Passing the record by value to the ratio functions comes through here, so a member left out of
// operator= would reach them undefined.
MESHSIZEINFO::MESHSIZEINFO(const MESHSIZEINFO& other) { *this = other; }

MESHSIZEINFO::~MESHSIZEINFO() {}

MESHSIZEINFO& MESHSIZEINFO::operator=(const MESHSIZEINFO& other) {
  if (this == &other) return *this;
  nUse = other.nUse;
  nMethod = other.nMethod;
  nDivision = other.nDivision;
  dElemSize = other.dElemSize;
  for (int i = 0; i < 3; ++i) nReserve[i] = other.nReserve[i];
  dReserve[0] = other.dReserve[0];
  dReserve[1] = other.dReserve[1];
  nReserve2 = other.nReserve2;
  dReserve2[0] = other.dReserve2[0];
  dReserve2[1] = other.dReserve2[1];
  aRatio.Copy(other.aRatio);
  return *this;
}

// ---- CMeshUtil

CMeshUtil::CMeshUtil() {}
// The class has no data members, so a copy has nothing to carry over.
CMeshUtil::CMeshUtil(const CMeshUtil&) {}
CMeshUtil& CMeshUtil::operator=(const CMeshUtil&) { return *this; }
CMeshUtil::~CMeshUtil() {}

// Each coordinate is read before it is written, so mid may be a or b itself. Its nAttr and
// nReserve keep their values.
int CMeshUtil::GetMidNode(const T_MESH_NODE_D& a, const T_MESH_NODE_D& b, T_MESH_NODE_D& mid) {
  mid.x = (a.x + b.x) / 2.0;
  mid.y = (a.y + b.y) / 2.0;
  mid.z = (a.z + b.z) / 2.0;
  return 1;
}

bool CMeshUtil::checkESC_interruption() { return ZyrPollKeyDown() == VK_ESCAPE; }

// ---- CMeshGeomUtil

CMeshGeomUtil::CMeshGeomUtil() {}
CMeshGeomUtil::~CMeshGeomUtil() {}
CMeshGeomUtil& CMeshGeomUtil::operator=(const CMeshGeomUtil&) { return *this; }

T_POINT3D CMeshGeomUtil::FirstVertexPnt(const T_LINE_G& line) { return line.p1; }

T_POINT3D CMeshGeomUtil::LastVertexPnt(const T_LINE_G& line) { return line.p2; }

bool CMeshGeomUtil::make_RatioArray(CArray<double, double>& ratios, const T_LINE_G& line, MESHSIZEINFO info) {
  CProfiler profiler("Mesh_GeomUtil.cpp", __LINE__, "'bool CMeshGeomUtil::make_RatioArray()'");
  ratios.RemoveAll();
  // Other methods must not be passed on: make_RatioArray_Linear answers false for them, whereas
  // here an edge without seeds is a success.
  if (info.nMethod == 0 || info.nMethod == 1) return make_RatioArray_Linear(ratios, line, info, 1);
  return true;
}

namespace {

// Number of segments of the element size: the integer part of the ratio, one more unless the
// ratio is an integer within 1e-5 (or lies within 1e-6 below one), at least 1.
int countBySize(double q) {
  const int n = CMathFunc::RealToInt(q, 1e-6);
  int count = 0;
  // Keeps rounding noise from adding a segment: with n = 3, a ratio of 3.000004 gives 3 segments,
  // not 4.
  if (std::fabs(q - n) < 1e-5) {
    count = n < 1 ? 1 : n;
  } else {
    // Rounds up so that no segment exceeds the element size: 3.4 has the whole part 3 and a
    // remainder, giving 4 segments of 0.85 sizes each.
    const double t = q + 1e-6;
    const double whole = std::floor(t);
    count = static_cast<int>(whole) + (t - whole > 1e-8 ? 1 : 0);
  }
  // A line of no length has the ratio 0 and still gets one segment.
  return count < 1 ? 1 : count;
}

}  // namespace

bool CMeshGeomUtil::make_RatioArray_Linear(CArray<double, double>& ratios, const T_LINE_G& line,
                                           MESHSIZEINFO info, int /*nUnused*/) {
  CProfiler profiler("Mesh_GeomUtil.cpp", __LINE__, "'bool CMeshGeomUtil::make_RatioArray_Linear()'");
  // Emptied before the checks, so that a refusal leaves no ratios of an earlier call behind.
  ratios.RemoveAll();
  int count = 0;
  if (info.nMethod == 0) {
    // A size of 0 or less has no division; a ratio beyond int has no count of segments.
    if (!(info.dElemSize > 0.0)) return false;
    const double q = line.GetLineLength() / info.dElemSize;
    // The negated comparison also catches NaN. The upper bound leaves room for countBySize to
    // round up by one within an int.
    if (!(q >= 0.0) || q >= static_cast<double>(INT_MAX) - 1.0) return false;
    count = countBySize(q);
  } else if (info.nMethod == 1) {
    // INT_MAX is refused because the array below needs count + 1 entries.
    if (info.nDivision < 0 || info.nDivision == INT_MAX) return false;
    count = info.nDivision;
  } else {
    return false;
  }

  // A line of more seeds than the mesher's element limit (n seeds, at least n - 2 triangles)
  // can never be meshed: refused before billions of ratios are made.
  if (count + 1.0 > tri_engine::kMaxElements + 2.0) return false;

  // Four segments give a step of 0.25 and the five ratios 0, 0.25, 0.5, 0.75 and 1.
  const double step = 1.0 / count;
  ratios.SetSize(count + 1);
  for (int i = 0; i < count; ++i) ratios[i] = i * step;
  // Written as exactly 1 because count * step can round to just below it, as 49 * (1.0 / 49) does.
  ratios[count] = 1.0;
  return true;
}

// Does not look for an existing node at the point, so putting the same point twice gives two
// nodes.
void CMeshGeomUtil::putNode(CArray<T_MESH_NODE_D, T_MESH_NODE_D&>& nodes, const T_POINT3D& point) {
  CProfiler profiler("Mesh_GeomUtil.cpp", __LINE__, "_T('void CMeshGeomUtil::putNode()')");
  T_MESH_NODE_D node;
  node.x = point.x;
  node.y = point.y;
  node.z = point.z;
  // The array takes its argument by non-const reference, hence the named local rather than a
  // temporary.
  nodes.Add(node);
}
