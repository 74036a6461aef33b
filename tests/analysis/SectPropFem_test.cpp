// CSectPropFem: the model tables of the worked examples (plate and solid models of a 10-node,
// 4-element mesh), the section extent, the answer of the unsolved model and the command file
// line by line, written to the output folder without following a link.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "tests/support/TestSupport.h"
#include "zyrbase/analysis/SectPropFem.h"

namespace {

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start < text.size()) {
    const size_t end = text.find('\n', start);
    out.push_back(text.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return out;
}

std::string supportCode(const std::vector<int>& table, int row) {
  std::string s;
  for (int f = 1; f < 7; ++f) s += std::to_string(table[7 * row + f]);
  return s;
}

}  // namespace

TEST(SectPropFem, PlateModelTablesOfTenNodesAndFourElements) {
  CSectPropFem fem;
  const int n = 10, e = 4, L = 1, k = 2, c = 3;
  const int N = n * (L + 1) * k + k, E = e * L * k;
  EXPECT_EQ(N, 42);
  EXPECT_EQ(E, 8);
  std::vector<int> support(7 * N);
  fem.MakeSupportTable(support.data(), N, k, n, L);
  for (int i = 0; i < N; ++i) {
    EXPECT_EQ(support[7 * i], i + 1);
    const bool firstLayer = i < 10 || (i >= 20 && i < 30);
    const char* code = i >= 40 ? "000110" : firstLayer ? "111111" : "000000";
    EXPECT_EQ(supportCode(support, i), code) << "node " << i + 1;
  }
  std::vector<int> links(2 * n * k);
  fem.MakeRigidLinkTable(links.data(), N, k, n, L);
  for (int r = 0; r < 20; ++r) {
    EXPECT_EQ(links[2 * r], r < 10 ? 11 + r : 31 + (r - 10));
    EXPECT_EQ(links[2 * r + 1], r < 10 ? 41 : 42);
  }
  std::vector<double> loads(8 * c * k);
  fem.MakeNodalLoadTable(loads.data(), N, c, k, 1.0);
  const double expected[6][8] = {{41, 1, 0, 0, 0, 0, 0, 1}, {42, 1, 0, 0, 0, 0, 0, 1}, {41, 2, 1, 0, 0, 0, 0, 0},
                                 {42, 2, 1, 0, 0, 0, 0, 0}, {41, 3, 0, 1, 0, 0, 0, 0}, {42, 3, 0, 1, 0, 0, 0, 0}};
  for (int r = 0; r < 6; ++r)
    for (int f = 0; f < 8; ++f) EXPECT_EQ(loads[8 * r + f], expected[r][f]) << r << "," << f;
  std::vector<int> results(2 * k * c);
  fem.MakeResultNodeTable(results.data(), N, k, c);
  EXPECT_EQ(results, (std::vector<int>{41, 1, 41, 2, 41, 3, 42, 1, 42, 2, 42, 3}));
}

TEST(SectPropFem, SolidModelTablesOfTheSameMesh) {
  CSectPropFem fem;
  const int n = 10, L = 2, k = 1, c = 1;
  const int N = n * (L + 1) * k + k;
  EXPECT_EQ(N, 31);
  std::vector<int> support(7 * N);
  fem.MakeSupportTable(support.data(), N, k, n, L);
  for (int i = 0; i < N; ++i)
    EXPECT_EQ(supportCode(support, i), i == 30 ? "000110" : i < 10 ? "111111" : "000000") << i + 1;
  std::vector<int> links(2 * n * k);
  fem.MakeRigidLinkTable(links.data(), N, k, n, L);
  for (int r = 0; r < 10; ++r) {
    EXPECT_EQ(links[2 * r], 21 + r);
    EXPECT_EQ(links[2 * r + 1], 31);
  }
  std::vector<double> loads(8 * c * k);
  fem.MakeNodalLoadTable(loads.data(), N, c, k, 1.0);
  EXPECT_EQ(loads, (std::vector<double>{31, 1, 0, 0, 0, 0, 0, 1}));
  int stress = -1, print = -1, global = -1, reaction = -1;
  fem.SetAnalysisOption(1, &stress, &print, &global, &reaction);
  EXPECT_EQ(stress, 1);
  EXPECT_EQ(print + global + reaction, 0);
  fem.SetAnalysisOption(0, &stress, &print, &global, &reaction);
  EXPECT_EQ(stress, 0);
}

TEST(SectPropFem, MaterialRowsCarryTheTwoValues) {
  CSectPropFem fem;
  const double e[2] = {2.05e5, 2.1e5}, nu[2] = {0.3, 0.2};
  double table[8];
  fem.MakeMaterialTable(2, e, nu, table);
  EXPECT_EQ(std::vector<double>(table, table + 8), (std::vector<double>{2.05e5, 0.3, 0, 0, 2.1e5, 0.2, 0, 0}));
}

TEST(SectPropFem, SectionExtentTakesInThePlatesOfPlateLines) {
  CSectPropFem fem;
  CArray<T_NODE_D, T_NODE_D&> nodes;
  T_NODE_D a(0, 0), b(1, 0);
  nodes.Add(a);
  nodes.Add(b);
  CArray<T_ELEM_D, T_ELEM_D&> elems;
  T_ELEM_D line;
  line.nNode[0] = 1;
  line.nNode[1] = 2;
  line.dThick = 0.2;
  elems.Add(line);
  double w = -1, h = -1;
  fem.GetSectionExtent(nodes, elems, &w, &h);
  EXPECT_DOUBLE_EQ(w, 1);
  EXPECT_DOUBLE_EQ(h, 0.2);
  // An offset of 3 moves the corners by (0, -3): the box runs from y = -3.1 to the nodes' 0.
  elems[0].dOffset = 3;
  fem.GetSectionExtent(nodes, elems, &w, &h);
  EXPECT_DOUBLE_EQ(h, 3.1);
  // Lines of no length and lines naming nodes beyond the array add nothing (no NaN, no read).
  elems[0].dOffset = 0;
  elems[0].nNode[1] = 1;
  T_ELEM_D beyond = line;
  beyond.nNode[1] = 99;
  T_ELEM_D none = line;
  none.nNode[0] = 0;
  elems.Add(beyond);
  elems.Add(none);
  fem.GetSectionExtent(nodes, elems, &w, &h);
  EXPECT_DOUBLE_EQ(w, 1);
  EXPECT_DOUBLE_EQ(h, 0);
}

TEST(SectPropFem, SectionExtentOfASlopedOffsetPlate) {
  // A plate line from (1, 2) to (4, 6), 10 thick: d = (3, 4), l = 5, u = (0.8, -0.6) and
  // h u = (4, -3), so the corners are p1 - h u = (-3, 5), p2 - h u = (0, 9), p2 + h u = (8, 3),
  // p1 + h u = (5, -1). An offset o moves them all by o u: by (16, -12) for o = 20, by (-16, 12)
  // for o = -20. A third node (2, 4) on the line lies inside every box and only checks that the
  // plate is taken from the element's own nodes.
  CSectPropFem fem;
  CArray<T_NODE_D, T_NODE_D&> nodes;
  for (const auto& [x, y] : {std::pair{1.0, 2.0}, {4.0, 6.0}, {2.0, 4.0}}) {
    T_NODE_D p(x, y);
    nodes.Add(p);
  }
  CArray<T_ELEM_D, T_ELEM_D&> elems;
  T_ELEM_D line;
  line.nNode[0] = 1;
  line.nNode[1] = 2;
  line.dThick = 10;
  elems.Add(line);
  struct Case {
    double offset, width, height;
  };
  const Case cases[] = {
      {0, 8 - -3, 9 - -1},     // the corners alone: x -3 .. 8, y -1 .. 9
      {20, 24 - 1, 6 - -13},   // corners x 13 .. 24, y -13 .. -3, with the nodes
      {-20, 4 - -19, 21 - 2},  // corners x -19 .. -8, y 11 .. 21, with the nodes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "offset " << c.offset);
    elems[0].dOffset = c.offset;
    double w = -1, h = -1;
    fem.GetSectionExtent(nodes, elems, &w, &h);
    EXPECT_NEAR(w, c.width, 1e-12);
    EXPECT_NEAR(h, c.height, 1e-12);
  }
}

TEST(SectPropFem, CalcSectPropAnswersZeroSinceNothingSolvesTheModel) {
  CSectPropFem fem;
  CArray<T_NODE_D, T_NODE_D&> nodes;
  CArray<T_ELEM_D, T_ELEM_D&> elems;
  for (int i = 0; i < 10; ++i) {
    T_NODE_D p(i % 5, i / 5);
    nodes.Add(p);
  }
  for (int i = 0; i < 4; ++i) {
    T_ELEM_D q;
    const int base[4] = {i + 1, i + 2, i + 7, i + 6};
    for (int m = 0; m < 4; ++m) q.nNode[m] = base[m];
    elems.Add(q);
  }
  for (int solid : {0, 1}) {
    double r1 = 9, r2 = 9, r3 = 9;
    EXPECT_EQ(fem.CalcSectProp(nodes, elems, 0.0, 0, solid, nullptr, nullptr, &r1, &r2, &r3), 0);
    EXPECT_EQ(r1 + r2 + r3, 0.0);
  }
  // Too small: one node, or no element.
  CArray<T_NODE_D, T_NODE_D&> one;
  one.Add(nodes[0]);
  CArray<T_ELEM_D, T_ELEM_D&> noElems;
  double r1 = 9, r2 = 9, r3 = 9;
  EXPECT_EQ(fem.CalcSectProp(one, elems, 0.0, 0, 0, nullptr, nullptr, &r1, &r2, &r3), 0);
  EXPECT_EQ(fem.CalcSectProp(nodes, noElems, 0.0, 0, 0, nullptr, nullptr, &r1, &r2, &r3), 0);
  EXPECT_EQ(r1 + r2 + r3, 0.0);
}

namespace {

// Two plane nodes in one copy with a master node, one plate and one solid element, two load
// cases: every block of the command file.
struct SmallModel {
  double nodes[9] = {0, 0, 0, 1.5, 0, 0, 0.5, 0.25, 1e-5};
  int elems[22] = {0, 0, 1, 2, 3, 4, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 0};
  double loads[24] = {3, 1, 0, 0, 0, 0, 0, 1, 3, 2, 1, 0, 0, 0, 0, 0, 3, 2, -2.5, 0, 0, 0, 0, 1234567};
  int supports[14] = {1, 1, 1, 1, 1, 1, 1, 3, 0, 0, 0, 1, 1, 0};
  int links[2] = {2, 3};
};

const char* const kSmallModelFile[] = {
    "*VERSION", "   6.6.0", "",
    "*UNIT", "; FORCE, LENGTH", "N, M", "",
    "*NODE", "; iNO, X, Y, Z", "1, 0, 0, 0", "2, 1.5, 0, 0", "3, 0.5, 0.25, 1e-05", "",
    "*ELEMENT", "; iEL, TYPE, iMAT, iPRO, iN1, iN2, iN3, iN4, iSUB, iWID          ; Planar B_Element",
    "1, PLATE, 1, 1, 1, 2, 3, 4, 1", "2, SOLID, 1, 0, 1, 2, 3, 4, 5, 6, 7, 8", "",
    "*CONSTRAINT    ; Supports", "; NODE_LIST, CONST(Dx,Dy,Dz,Rx,Ry,Rz), GROUP", "   1, 111111, ",
    "   3, 000110, ", "",
    "*RIGIDLINK    ; Rigid Link", "; M-NODE, DOF, S-NODE LIST, GROUP", "   3, 110001, 2, ", "",
    "*STLDCASE    ; Static Load Cases", "; LCNAME, LCTYPE, DESC", "   case1, USER, ", "   case2, USER, ", "",
    "*USE-STLD, case1", "", "*CONLOAD    ; Nodal Loads", "; NODE_LIST, FX, FY, FZ, MX, MY, MZ, GROUP",
    "   3, 0, 0, 0, 0, 0, 1, ", "",
    "*USE-STLD, case2", "", "*CONLOAD    ; Nodal Loads", "; NODE_LIST, FX, FY, FZ, MX, MY, MZ, GROUP",
    "   3, 1, 0, 0, 0, 0, 0, ", "   3, -2.5, 0, 0, 0, 0, 1.23457e+06, ", "",
    "*ENDDATA"};

}  // namespace

TEST(SectPropFem, CommandFileLineByLineInTheOutputFolder) {
  zyrtest::TempDir dir;
  zyrtest::ScopedEnv env("ZYRBASE_OUTPUT_DIR", dir.path().c_str());
  const std::string path = dir.file("brdg-section-3d-fem.kcx");
  zyrtest::writeFile(path, "an older model that is replaced\n");
  SmallModel m;
  CSectPropFem fem;
  ASSERT_EQ(fem.WriteModelFile(3, 2, 2, 3, 2, 1, m.nodes, m.elems, m.loads, m.supports, m.links), 1);
  const std::vector<std::string> got = lines(zyrtest::readFile(path));
  const std::vector<std::string> want(std::begin(kSmallModelFile), std::end(kSmallModelFile));
  EXPECT_EQ(got, want);

  // No load cases and no links: the file ends with *ENDDATA after the supports' block.
  ASSERT_EQ(fem.WriteModelFile(0, 0, 0, 3, 2, 0, nullptr, nullptr, m.loads, m.supports, nullptr), 1);
  const std::vector<std::string> tail = lines(zyrtest::readFile(path));
  ASSERT_GE(tail.size(), 3u);
  EXPECT_EQ(tail[tail.size() - 3], "   3, 000110, ");
  EXPECT_EQ(tail[tail.size() - 2], "");
  EXPECT_EQ(tail.back(), "*ENDDATA");
  // Empty tables write no block at all, not even a heading.
  const std::string text = zyrtest::readFile(path);
  EXPECT_EQ(text.find("*NODE"), std::string::npos);
  EXPECT_EQ(text.find("*ELEMENT"), std::string::npos);
  EXPECT_EQ(text.find("*RIGIDLINK"), std::string::npos);
  EXPECT_EQ(text.find("*STLDCASE"), std::string::npos);

  // Load cases announced with no load rows: the case list, and no blank line for the rows.
  ASSERT_EQ(fem.WriteModelFile(0, 0, 1, 0, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr), 1);
  const std::vector<std::string> cases = lines(zyrtest::readFile(path));
  const std::vector<std::string> caseList = {"*VERSION", "   6.6.0", "", "*UNIT", "; FORCE, LENGTH", "N, M", "",
                                             "*STLDCASE    ; Static Load Cases", "; LCNAME, LCTYPE, DESC",
                                             "   case1, USER, ", "", "*ENDDATA"};
  EXPECT_EQ(cases, caseList);
}

TEST(SectPropFem, LoadRowsKeepEveryDigitOfTheirNodeNumbers) {
  // The plate model of a 250 000-node plane mesh has its master nodes at 1 000 001 and
  // 1 000 002: both once came out as "1e+06", a layer node, with six significant digits.
  zyrtest::TempDir dir;
  zyrtest::ScopedEnv env("ZYRBASE_OUTPUT_DIR", dir.path().c_str());
  CSectPropFem fem;
  const int N = 250000 * 2 * 2 + 2;
  std::vector<double> loads(3 * 8, 0.0);
  fem.MakeNodalLoadTable(loads.data(), N, 1, 2, 1.0);
  loads[16] = 2.5;  // a node number that is not whole is written as the other doubles
  loads[17] = 1;
  ASSERT_EQ(fem.WriteModelFile(0, 0, 1, 3, 0, 0, nullptr, nullptr, loads.data(), nullptr, nullptr), 1);
  const std::vector<std::string> got = lines(zyrtest::readFile(dir.file("brdg-section-3d-fem.kcx")));
  const std::vector<std::string> rows(got.end() - 5, got.end() - 2);
  const std::vector<std::string> want = {"   1000001, 0, 0, 0, 0, 0, 1, ", "   1000002, 0, 0, 0, 0, 0, 1, ",
                                         "   2.5, 0, 0, 0, 0, 0, 0, "};
  EXPECT_EQ(rows, want);
}

TEST(SectPropFem, NodeCoordinatesReadBackAsTheirTable) {
  // 8 mm and 4 mm plates a kilometre off in millimetres, the 8 mm plate in metres (1 m and 1 km
  // off) and in inches: with six significant digits the first came out 10 mm thick ("1e+06" and
  // "1.00001e+06"), the second with its faces on one another ("1e+06" twice), and the others
  // moved by up to half a unit of the sixth digit. Every coordinate now reads back as the double
  // in the table; the ones six digits hold exactly keep that form (as in the line-by-line file).
  zyrtest::TempDir dir;
  zyrtest::ScopedEnv env("ZYRBASE_OUTPUT_DIR", dir.path().c_str());
  const std::vector<double> nodes = {1e6,        0,        0,      1000008, 0,    250.5,     //
                                     1.234,      0.008,    12.5,   1000.008, -0.3, 0.1 + 0.2,  //
                                     1e6 / 25.4, 8 / 25.4, 0.0125, 0.5,      1e-5, -7,         //
                                     1000004,    1e6,      0};
  const int n = static_cast<int>(nodes.size() / 3);
  CSectPropFem fem;
  ASSERT_EQ(fem.WriteModelFile(n, 0, 0, 0, 0, 0, nodes.data(), nullptr, nullptr, nullptr, nullptr), 1);
  const std::vector<std::string> got = lines(zyrtest::readFile(dir.file("brdg-section-3d-fem.kcx")));
  const auto first = std::find(got.begin(), got.end(), "; iNO, X, Y, Z");
  ASSERT_NE(first, got.end());
  ASSERT_GT(got.end() - first, n);
  for (int i = 0; i < n; ++i) {
    const std::string& row = *(first + 1 + i);
    SCOPED_TRACE(row);
    std::vector<double> read;
    const char* p = row.c_str();
    char* end = nullptr;
    ASSERT_EQ(std::strtol(p, &end, 10), i + 1);
    for (int c = 0; c < 3; ++c) {
      ASSERT_EQ(std::string(end, 2), ", ");
      p = end + 2;
      read.push_back(std::strtod(p, &end));
      ASSERT_NE(end, p);
    }
    EXPECT_EQ(*end, '\0');
    for (int c = 0; c < 3; ++c) EXPECT_EQ(read[c], nodes[3 * i + c]) << "coordinate " << c;
  }
  EXPECT_EQ(*(first + 1), "1, 1e+06, 0, 0");
  EXPECT_EQ(*(first + 2), "2, 1000008, 0, 250.5");
  EXPECT_EQ(*(first + 6), "6, 0.5, 1e-05, -7");
  EXPECT_EQ(*(first + 7), "7, 1000004, 1e+06, 0");
}

TEST(SectPropFem, CommandFileFailuresAnswerZero) {
  SmallModel m;
  CSectPropFem fem;
  {
    // A link planted at the name is not followed: the call answers 0, the target keeps its bytes.
    zyrtest::TempDir dir;
    zyrtest::ScopedEnv env("ZYRBASE_OUTPUT_DIR", dir.path().c_str());
    const std::string target = dir.file("target.txt");
    zyrtest::writeFile(target, "keep me");
    ASSERT_EQ(::symlink(target.c_str(), dir.file("brdg-section-3d-fem.kcx").c_str()), 0);
    EXPECT_EQ(fem.WriteModelFile(3, 2, 2, 3, 2, 1, m.nodes, m.elems, m.loads, m.supports, m.links), 0);
    EXPECT_EQ(zyrtest::readFile(target), "keep me");
  }
  {
    // An output folder that does not exist.
    zyrtest::TempDir dir;
    const std::string missing = dir.file("no-such-folder");
    zyrtest::ScopedEnv env("ZYRBASE_OUTPUT_DIR", missing.c_str());
    EXPECT_EQ(fem.WriteModelFile(3, 2, 2, 3, 2, 1, m.nodes, m.elems, m.loads, m.supports, m.links), 0);
  }
  {
    // A table announced but not given: refused before the file is touched.
    zyrtest::TempDir dir;
    zyrtest::ScopedEnv env("ZYRBASE_OUTPUT_DIR", dir.path().c_str());
    const std::string path = dir.file("brdg-section-3d-fem.kcx");
    zyrtest::writeFile(path, "old");
    EXPECT_EQ(fem.WriteModelFile(3, 2, 2, 3, 2, 1, nullptr, m.elems, m.loads, m.supports, m.links), 0);
    EXPECT_EQ(zyrtest::readFile(path), "old");
    // A load-case number with no int value: refused before the file is touched too.
    for (double bad : {std::nan(""), 1e30, -3e9, 2147483648.0, -2147483649.0}) {
      SCOPED_TRACE(bad);
      double loads[8] = {3, bad, 0, 0, 0, 0, 0, 1};
      EXPECT_EQ(fem.WriteModelFile(3, 2, 2, 1, 2, 1, m.nodes, m.elems, loads, m.supports, m.links), 0);
      EXPECT_EQ(zyrtest::readFile(path), "old");
    }
    // The ends of the int range are written, truncated.
    double loads[16] = {3, 2147483647.5, 0, 0, 0, 0, 0, 1, 3, -2147483648.5, 0, 0, 0, 0, 0, 1};
    ASSERT_EQ(fem.WriteModelFile(3, 2, 2, 2, 2, 1, m.nodes, m.elems, loads, m.supports, m.links), 1);
    const std::string text = zyrtest::readFile(path);
    EXPECT_NE(text.find("*USE-STLD, case2147483647\n"), std::string::npos);
    EXPECT_NE(text.find("*USE-STLD, case-2147483648\n"), std::string::npos);
  }
}
