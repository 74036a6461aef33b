// CSectPropFem: model tables of a short member and the command-file writer.
#include "zyrbase/analysis/SectPropFem.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string>

#include "zyrbase/platform/CLocaleFormat.h"
#include "zyrbase/platform/OutputDir.h"
#include "zyrbase/platform/PlainFile.h"

namespace {

// Prepares the tables of a layered model from a plane section mesh, and separately turns such
// tables into a text command file. CalcSectProp measures the section, derives the table sizes,
// fills the support, link, load and result tables, and frees everything again before it returns;
// it does not call the writer. WriteModelFile takes its tables from its caller and reads the row
// layouts that the Make functions produce. The table builders agree on one numbering: copies of
// the mesh come first, layer by layer, and the k master nodes take the last k numbers. No state is
// kept in the object between calls.
constexpr const char* kModelFile = "brdg-section-3d-fem.kcx";
// Row stride of the element table. The writer reads columns 2 to 9 as node numbers and takes the
// element number from the row's position.
constexpr int kElemColumns = 11;
// The open range of doubles that truncate to an int.
constexpr double kIntBelow = static_cast<double>(std::numeric_limits<int>::min()) - 1.0;
// Both bounds are exact as doubles, so strict comparisons admit 2147483647.9, which truncates to
// 2147483647, and refuse 2147483648. NaN fails them too.
constexpr double kIntAbove = static_cast<double>(std::numeric_limits<int>::max()) + 1.0;

// A double as a default stream writes it: six significant digits, no trailing zeros.
std::string num(double v) { return zyr::format("%g", v); }

// A node coordinate: six significant digits when they read back as the same double, else the
// fewest that do. Six digits moved the nodes of a section far from the origin: in millimetres a
// kilometre off, the faces 1000000 and 1000004 of a 4 mm plate were both "1e+06".
std::string coordinate(double v) { return zyr::formatExact(v, 6); }

// A load row's node number: every digit of a whole number in the int range (six significant
// digits made node 1000001 "1e+06", another node); anything else as the other doubles.
std::string nodeNumber(double v) {
  // The range test stands before the cast because converting a double outside the int range is
  // undefined.
  if (v > kIntBelow && v < kIntAbove && v == std::trunc(v)) return std::to_string(static_cast<int>(v));
  return num(v);
}

// calloc of count x size bytes; null for a count that does not fit.
void* allocTable(size_t count, size_t size) {
  // A zero count gives null, which CalcSectProp treats like a failed allocation.
  if (count == 0) return nullptr;
  // Dividing the limit avoids a product that could wrap around; size must not be 0.
  if (count > std::numeric_limits<size_t>::max() / size) return nullptr;
  return std::calloc(count, size);
}

}  // namespace

CSectPropFem::CSectPropFem() = default;
CSectPropFem::~CSectPropFem() = default;

void CSectPropFem::SetAnalysisOption(int bSolid, int* pISTRESS_OPTION, int* pIPRINT_OPTION, int* pISTRESS_GLOBAL,
                                     int* pIREACTION_OPTION) {
  if (pISTRESS_OPTION) *pISTRESS_OPTION = bSolid ? 1 : 0;
  if (pIPRINT_OPTION) *pIPRINT_OPTION = 0;
  if (pISTRESS_GLOBAL) *pISTRESS_GLOBAL = 0;
  if (pIREACTION_OPTION) *pIREACTION_OPTION = 0;
}

// Starts from the bounding box of the nodes and widens it by the four plate corners of each plate
// line. A line from (0,0) to (10,0) with thickness 2 and offset 3 has its plate between y = -4 and
// y = -2; with the nodes at y = 0 the height is 4 and the width 10.
void CSectPropFem::GetSectionExtent(const CArray<T_NODE_D, T_NODE_D&>& arNode,
                                    const CArray<T_ELEM_D, T_ELEM_D&>& arElem, double* pWidth, double* pHeight) {
  const int n = arNode.GetSize();
  if (n == 0) {
    if (pWidth) *pWidth = 0.0;
    if (pHeight) *pHeight = 0.0;
    return;
  }
  // Seeded from the first node, not from zero, so that a section away from the origin does not
  // stretch to include it.
  double minx = arNode[0].dX, maxx = minx, miny = arNode[0].dY, maxy = miny;
  auto take = [&](double x, double y) {
    minx = std::min(minx, x);
    maxx = std::max(maxx, x);
    miny = std::min(miny, y);
    maxy = std::max(maxy, y);
  };
  for (int i = 0; i < n; ++i) take(arNode[i].dX, arNode[i].dY);
  for (int i = 0; i < arElem.GetSize(); ++i) {
    const T_ELEM_D& e = arElem[i];
    // An element with a third node adds nothing beyond its nodes, which are already counted.
    if (e.nNode[2] != 0) continue;
    // A line must name two existing nodes and have a length to have a plate.
    if (e.nNode[0] < 1 || e.nNode[0] > n || e.nNode[1] < 1 || e.nNode[1] > n) continue;
    const T_NODE_D& p1 = arNode[e.nNode[0] - 1];
    const T_NODE_D& p2 = arNode[e.nNode[1] - 1];
    const double dx = p2.dX - p1.dX, dy = p2.dY - p1.dY;
    const double l = std::sqrt(dx * dx + dy * dy);
    // Written as a negation so that a NaN length is skipped as well as a zero one; the next step
    // divides by l.
    if (!(l > 0.0)) continue;
    // Unit normal to the right of the direction from first to second node: direction (1,0) gives
    // (0,-1). A positive offset therefore moves the plate to the right.
    const double ux = dy / l, uy = -dx / l;
    const double h = e.dThick * 0.5;
    const double ox = e.dOffset * ux, oy = e.dOffset * uy;
    take(p1.dX - h * ux + ox, p1.dY - h * uy + oy);
    take(p2.dX - h * ux + ox, p2.dY - h * uy + oy);
    take(p2.dX + h * ux + ox, p2.dY + h * uy + oy);
    take(p1.dX + h * ux + ox, p1.dY + h * uy + oy);
  }
  if (pWidth) *pWidth = maxx - minx;
  if (pHeight) *pHeight = maxy - miny;
}

void CSectPropFem::Make3DModel(const CArray<T_NODE_D, T_NODE_D&>&, const CArray<T_ELEM_D, T_ELEM_D&>&, int, int,
                               double*, double*, double, double, double*, int*, int*, double*, int*, double*, int) {}

void CSectPropFem::SetMaterialRecord(double* pRow, double dValue1, double dValue2) {
  pRow[0] = dValue1;
  pRow[1] = dValue2;
  pRow[2] = 0.0;
  pRow[3] = 0.0;
}

void CSectPropFem::MakeMaterialTable(int nCount, const double* pMat1, const double* pMat2, double* pTable) {
  for (int i = 0; i < nCount; ++i) SetMaterialRecord(pTable + 4 * i, pMat1[i], pMat2[i]);
}

// Clears all flags first, then fixes the first layer of each copy and part of each master. With n
// = 4, L = 1, k = 2 there are N = 18 nodes: 1 to 4 and 9 to 12 are fully fixed, 17 and 18 are the
// masters.
void CSectPropFem::MakeSupportTable(int* pTable, int N, int k, int n, int L) {
  for (int i = 0; i < N; ++i) {
    int* row = pTable + 7 * i;
    row[0] = i + 1;
    for (int f = 1; f < 7; ++f) row[f] = 0;
  }
  for (int g = 0; g < k; ++g)
    for (int j = 0; j < n; ++j)
      for (int f = 1; f < 7; ++f) pTable[7 * (g * n * (L + 1) + j) + f] = 1;
  for (int g = 0; g < k; ++g) {
    int* row = pTable + 7 * (N - k + g);
    // Flags 4 and 5 are Rx and Ry. A master keeps Dx, Dy, Dz and Rz free, which the FX, FY and MZ
    // load cases need.
    row[4] = 1;
    row[5] = 1;
  }
}

// Ties every node of the last layer to its own copy's master. With n = 4, L = 1, k = 2 and N = 18
// the first row is (5, 17) and the first row of the second copy is (13, 18).
void CSectPropFem::MakeRigidLinkTable(int* pTable, int N, int k, int n, int L) {
  int r = 0;
  for (int g = 0; g < k; ++g)
    for (int j = 0; j < n; ++j, ++r) {
      pTable[2 * r] = g * n * (L + 1) + L * n + j + 1;
      pTable[2 * r + 1] = N - k + g + 1;
    }
}

// The case is the outer loop, so rows of one case stay together; WriteModelFile opens a new load
// block whenever the case number changes. With N = 18, k = 2 and c = 3, the third row is node 17,
// case 2, with dValue in FX.
void CSectPropFem::MakeNodalLoadTable(double* pTable, int N, int c, int k, double dValue) {
  int r = 0;
  for (int s = 1; s <= c; ++s)
    for (int g = 0; g < k; ++g, ++r) {
      double* row = pTable + 8 * r;
      row[0] = N - k + g + 1;
      row[1] = s;
      for (int f = 2; f < 8; ++f) row[f] = 0.0;
      if (s == 1) row[7] = dValue;  // MZ
      if (s == 2) row[2] = dValue;  // FX
      if (s == 3) row[3] = dValue;  // FY
    }
}

// Here the master node is the outer loop, the reverse of the load table: (17,1), (17,2), (17,3),
// then (18,1).
void CSectPropFem::MakeResultNodeTable(int* pTable, int N, int k, int c) {
  int r = 0;
  for (int g = 0; g < k; ++g)
    for (int s = 1; s <= c; ++s, ++r) {
      pTable[2 * r] = N - k + g + 1;
      pTable[2 * r + 1] = s;
    }
}

// The pointers arrive by value, so the caller's copies still hold the old addresses afterwards and
// must not be used or freed again.
void CSectPropFem::FreeArrays(void* p1, void* p2, void* p3, void* p4, void* p5, void* p6, void* p7, void* p8,
                              void* p9, void* p10, void* p11, void* p12, void* p13, void* p14, void* p15,
                              void* p16, void* p17) {
  for (void* p : {p1, p2, p3, p4, p5, p6, p7, p8, p9, p10, p11, p12, p13, p14, p15, p16, p17})
    if (p) std::free(p);
}

int CSectPropFem::CalcSectProp(const CArray<T_NODE_D, T_NODE_D&>& arNode, const CArray<T_ELEM_D, T_ELEM_D&>& arElem,
                               double, int, int bSolid, const double* pMat1, const double* pMat2, double* pResult1,
                               double* pResult2, double* pResult3) {
  // Cleared before the first early return, so every exit leaves zeros; a null result pointer is
  // allowed.
  for (double* p : {pResult1, pResult2, pResult3})
    if (p) *p = 0.0;
  if (arNode.GetSize() < 2 || arElem.GetSize() == 0) return 0;
  const CArray<T_NODE_D, T_NODE_D&> aNodePlane(arNode);
  const CArray<T_ELEM_D, T_ELEM_D&> aElemPlane(arElem);
  const int n = aNodePlane.GetSize(), e = aElemPlane.GetSize();

  const int L = bSolid ? 2 : 1, k = bSolid ? 1 : 2, c = bSolid ? 1 : 3;
  int iStress = 0, iPrint = 0, iStressGlobal = 0, iReaction = 0;
  SetAnalysisOption(bSolid, &iStress, &iPrint, &iStressGlobal, &iReaction);
  double dWidth = 0.0, dHeight = 0.0;
  GetSectionExtent(aNodePlane, aElemPlane, &dWidth, &dHeight);

  // A plate model more than five times as long one way as the other gets two passes, one per
  // dimension. 1200 by 200 runs with length 1200 and then 200; 600 by 200 runs once with 600. A
  // ratio of exactly 5 stays at one pass.
  const bool twoPasses = !bSolid && (dWidth > 5.0 * dHeight || dWidth < dHeight / 5.0);
  const double extent = std::max(dWidth, dHeight);
  // Counted in 64 bits so that the products can be compared with the int limit before narrowing.
  // Ten plane nodes in a plate model give 10 * 2 * 2 + 2 = 42.
  const long long bigN = static_cast<long long>(n) * (L + 1) * k + k;
  const long long bigE = static_cast<long long>(e) * L * k;
  if (bigN > std::numeric_limits<int>::max() || bigE > std::numeric_limits<int>::max()) return 0;
  const int N = static_cast<int>(bigN), E = static_cast<int>(bigE);

  for (int pass = 0; pass < (twoPasses ? 2 : 1); ++pass) {
    const double length = twoPasses ? (pass == 0 ? dWidth : dHeight) : extent;
    // Widened to size_t before the factor, since N * 3 could overflow an int even when N fits.
    double* nodeTable = static_cast<double*>(allocTable(static_cast<size_t>(N) * 3, sizeof(double)));
    int* elemTable = static_cast<int*>(allocTable(static_cast<size_t>(E) * kElemColumns, sizeof(int)));
    double* shellThick = static_cast<double*>(allocTable(static_cast<size_t>(E) * 3, sizeof(double)));
    double* shellOffs = static_cast<double*>(allocTable(static_cast<size_t>(E) * 2, sizeof(double)));
    int* support = static_cast<int*>(allocTable(static_cast<size_t>(N) * 7, sizeof(int)));
    int* rigid = static_cast<int*>(allocTable(static_cast<size_t>(n) * k * 2, sizeof(int)));
    double* load = static_cast<double*>(allocTable(static_cast<size_t>(c) * k * 8, sizeof(double)));
    // A solid model has no result table, so null here means failure only for a plate model.
    int* result = bSolid ? nullptr : static_cast<int*>(allocTable(static_cast<size_t>(k) * c * 2, sizeof(int)));
    if (!nodeTable || !elemTable || !shellThick || !shellOffs || !support || !rigid || !load || (!bSolid && !result)) {
      // Some of these may have been allocated before another failed; the null ones are skipped.
      FreeArrays(nodeTable, elemTable, shellThick, shellOffs, support, rigid, load, result);
      return 0;
    }
    double centroidY = 0.0, centroidZ = 0.0;
    int nShellThick = 0, nShellOffs = 0;
    // Leaves its outputs alone, so the node and element tables keep the zeros from calloc.
    Make3DModel(aNodePlane, aElemPlane, k, L, &centroidY, &centroidZ, length, extent, nodeTable, elemTable,
                &nShellThick, shellThick, &nShellOffs, shellOffs, 1);
    // With a count of 0 no row is written, so the null table and the two material pointers are not
    // dereferenced.
    MakeMaterialTable(0, pMat1, pMat2, nullptr);
    MakeSupportTable(support, N, k, n, L);
    MakeRigidLinkTable(rigid, N, k, n, L);
    MakeNodalLoadTable(load, N, c, k, 1.0);
    if (result) MakeResultNodeTable(result, N, k, c);
    FreeArrays(nodeTable, elemTable, shellThick, shellOffs, support, rigid, load, result);
  }
  // Nothing solves the model, so there are no results to report.
  return 0;
}

// Builds the whole text in memory and writes it in one go at the end. A section whose count is 0
// or less is left out, while the version, unit and end lines are always present. Node and element
// numbers are row positions plus 1, so the node numbers in the other tables must follow the node
// table's order.
int CSectPropFem::WriteModelFile(int nNode, int nElem, int nLoadCase, int nLoadRow, int nSupport, int nRigidLink,
                                 const double* pNodeTable, const int* pElemTable, const double* pLoadTable,
                                 const int* pSupportTable, const int* pRigidLinkTable) {
  // A table that is announced must be there; checked before the file is touched.
  if ((nNode > 0 && !pNodeTable) || (nElem > 0 && !pElemTable) || (nLoadCase > 0 && nLoadRow > 0 && !pLoadTable) ||
      (nSupport > 0 && !pSupportTable) || (nRigidLink > 0 && !pRigidLinkTable))
    return 0;
  // Load-case numbers are written truncated to an int: one that is not a number or lies
  // beyond the int range has no such value (and converting it would be undefined).
  if (nLoadCase > 0)
    for (int i = 0; i < nLoadRow; ++i)
      if (!(pLoadTable[8 * i + 1] > kIntBelow && pLoadTable[8 * i + 1] < kIntAbove)) return 0;
  std::string t = "*VERSION\n   6.6.0\n\n*UNIT\n; FORCE, LENGTH\nN, M\n\n";
  if (nNode > 0) {
    t += "*NODE\n; iNO, X, Y, Z\n";
    for (int i = 0; i < nNode; ++i) {
      const double* r = pNodeTable + 3 * i;
      t += std::to_string(i + 1) + ", " + coordinate(r[0]) + ", " + coordinate(r[1]) + ", " + coordinate(r[2]) + "\n";
    }
    t += "\n";
  }
  if (nElem > 0) {
    t += "*ELEMENT\n; iEL, TYPE, iMAT, iPRO, iN1, iN2, iN3, iN4, iSUB, iWID          ; Planar B_Element\n";
    for (int i = 0; i < nElem; ++i) {
      const int* r = pElemTable + kElemColumns * i;
      t += std::to_string(i + 1);
      // Column 6 holds the fifth node number. Nonzero means a solid with eight nodes in columns 2
      // to 9; zero means a plate with four nodes in columns 2 to 5.
      if (r[6] != 0) {
        t += ", SOLID, 1, 0";
        for (int m = 2; m < 10; ++m) t += ", " + std::to_string(r[m]);
      } else {
        t += ", PLATE, 1, 1";
        for (int m = 2; m < 6; ++m) t += ", " + std::to_string(r[m]);
        t += ", 1";
      }
      t += "\n";
    }
    t += "\n";
  }
  if (nSupport > 0) {
    t += "*CONSTRAINT    ; Supports\n; NODE_LIST, CONST(Dx,Dy,Dz,Rx,Ry,Rz), GROUP\n";
    for (int i = 0; i < nSupport; ++i) {
      const int* r = pSupportTable + 7 * i;
      t += "   " + std::to_string(r[0]) + ", ";
      // The six flags are joined without separators: a fixed node reads 111111 and a master from
      // MakeSupportTable 000110.
      for (int f = 1; f < 7; ++f) t += std::to_string(r[f]);
      t += ", \n";
    }
    t += "\n";
  }
  if (nRigidLink > 0) {
    t += "*RIGIDLINK    ; Rigid Link\n; M-NODE, DOF, S-NODE LIST, GROUP\n";
    for (int i = 0; i < nRigidLink; ++i) {
      const int* r = pRigidLinkTable + 2 * i;
      // The table stores slave then master, but the command wants the master first. In the order
      // of the support flags, 110001 couples Dx, Dy and Rz.
      t += "   " + std::to_string(r[1]) + ", 110001, " + std::to_string(r[0]) + ", \n";
    }
    t += "\n";
  }
  if (nLoadCase > 0) {
    t += "*STLDCASE    ; Static Load Cases\n; LCNAME, LCTYPE, DESC\n";
    // Every case up to nLoadCase is declared, even one that no load row uses.
    for (int s = 1; s <= nLoadCase; ++s) t += "   case" + std::to_string(s) + ", USER, \n";
    t += "\n";
    // Starts at 0 so that a first row of case 1 opens its block.
    int current = 0;
    for (int i = 0; i < nLoadRow; ++i) {
      const double* r = pLoadTable + 8 * i;
      // Rows must be grouped by case: 1, 1, 2, 2 gives two blocks, whereas 1, 2, 1 would open case
      // 1 twice.
      if (r[1] != current) {
        current = static_cast<int>(r[1]);
        if (i > 0) t += "\n";
        t += "*USE-STLD, case" + std::to_string(current) + "\n\n*CONLOAD    ; Nodal Loads\n";
        t += "; NODE_LIST, FX, FY, FZ, MX, MY, MZ, GROUP\n";
      }
      t += "   " + nodeNumber(r[0]);
      // Column 1, the case, is left out here because the block heading carries it.
      for (int f = 2; f < 8; ++f) t += ", " + num(r[f]);
      t += ", \n";
    }
    if (nLoadRow > 0) t += "\n";
  }
  t += "*ENDDATA\n";

  const std::string path = (std::filesystem::path(ZyrOutputFolder()) / kModelFile).string();
  // The item size is 1, so fwrite returns bytes, and a short write makes the callback report
  // failure.
  const BOOL ok = ZyrReplaceFileWith(path.c_str(), [&t](FILE* fp) {
    return std::fwrite(t.data(), 1, t.size(), fp) == t.size();
  });
  return ok ? 1 : 0;
}
