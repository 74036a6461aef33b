// The ".m2" and ".ksx" mesh files and the mesh statistics.
#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <sys/stat.h>

#include "tests/support/TestSupport.h"
#include "zyrbase/mesh/Mesher_2D.h"

using mesh_packet_2d::Mesh_Packet_2D;

namespace {

// The unit square split into two triangles.
Mesh_Packet_2D splitSquare() {
  Mesh_Packet_2D p;
  const double xy[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  for (const auto& c : xy) {
    Mesh_Packet_2D::I_Node n;
    n.xy[0] = c[0];
    n.xy[1] = c[1];
    p.nodes.push_back(n);
  }
  p.elements.push_back({{0, 1, 2}});
  p.elements.push_back({{0, 2, 3}});
  return p;
}

const char kSquareM2[] = "4 2\n1 0 0\n2 1 0\n3 1 1\n4 0 1\n1 3 1 2 3 \n2 3 1 3 4 \n";
const char kSquareKsx[] =
    "*VERSION\n4.3.2\n\n*NODE\n1, 0, 0, 0.0\n2, 1, 0, 0.0\n3, 1, 1, 0.0\n4, 0, 1, 0.0\n\n*ELEMENT\n"
    "1, PLATE, 1, 1, 1, 2, 3, 0, 1, 0\n2, PLATE, 1, 1, 1, 3, 4, 0, 1, 0\n";

// Standard error of a call.
template <class F>
std::string stderrOf(F f) {
  std::ostringstream captured;
  std::streambuf* old = std::cerr.rdbuf(captured.rdbuf());
  f();
  std::cerr.rdbuf(old);
  return captured.str();
}

class StatsMesher : public mesher_2d::Mesher_2D {
 public:
  bool generate(Mesh_Packet_2D&, bool (*)()) override { return true; }
};

}  // namespace

TEST(MeshFiles, UnitSquareByteForByte) {
  zyrtest::TempDir dir;
  write_mesh_files(dir.file("plate.dat"), splitSquare());
  EXPECT_EQ(zyrtest::readFile(dir.file("plate.m2")), kSquareM2);
  EXPECT_EQ(zyrtest::readFile(dir.file("plate.ksx")), kSquareKsx);
}

// Coordinates that six significant digits hold are written with them, as a default stream does;
// the others with the fewest digits that read back as the same double (this test once expected
// "0.123457" and "1.23457e+06", which moved those nodes: see the test below).
TEST(MeshFiles, QuadrilateralsNumbersAndAnEmptyPacket) {
  zyrtest::TempDir dir;
  Mesh_Packet_2D p = splitSquare();
  p.nodes[1].xy[0] = 0.1234567;
  p.nodes[2].xy[1] = 2.5;
  p.nodes[3].xy[0] = 1234567.0;
  p.nodes[3].xy[1] = 0.00001;
  p.elements = {{{0, 1, 2, 3}}};
  write_mesh_m2_file(dir.file("q.m2"), p);
  write_mesh_ksx_file(dir.file("q.ksx"), p);
  EXPECT_EQ(zyrtest::readFile(dir.file("q.m2")),
            "4 1\n1 0 0\n2 0.1234567 0\n3 1 2.5\n4 1234567 1e-05\n1 4 1 2 3 4 \n");
  EXPECT_EQ(zyrtest::readFile(dir.file("q.ksx")),
            "*VERSION\n4.3.2\n\n*NODE\n1, 0, 0, 0.0\n2, 0.1234567, 0, 0.0\n3, 1, 2.5, 0.0\n4, 1234567, 1e-05, 0.0\n"
            "\n*ELEMENT\n1, PLATE, 1, 1, 1, 2, 3, 4, 1, 0\n");

  write_mesh_files(dir.file("empty"), Mesh_Packet_2D());
  EXPECT_EQ(zyrtest::readFile(dir.file("empty.m2")), "0 0\n");
  EXPECT_EQ(zyrtest::readFile(dir.file("empty.ksx")), "*VERSION\n4.3.2\n\n*NODE\n\n*ELEMENT\n");
}

// Mend: node coordinates were written with six significant digits, so the nodes of a mesh in
// millimetres a kilometre from the origin merged or moved: 1000000 and 1000004 both "1e+06", an
// 8 mm plate at 1e6 "1.00001e+06" (10 mm thick), 1000.008 "1000.01", 8/25.4 "0.314961". Both
// files now give back every coordinate as the same double.
TEST(MeshFiles, NodeCoordinatesReadBackExactly) {
  zyrtest::TempDir dir;
  Mesh_Packet_2D p;
  const double xy[][2] = {{1000000, 1000004}, {1000008, -1000000.5}, {1000.008, 8 / 25.4}, {0.1 + 0.2, -1e-7 / 3}};
  for (const auto& c : xy) {
    Mesh_Packet_2D::I_Node n;
    n.xy[0] = c[0];
    n.xy[1] = c[1];
    p.nodes.push_back(n);
  }
  p.elements = {{{0, 1, 2, 3}}};
  write_mesh_files(dir.file("far.dat"), p);
  std::istringstream m2(zyrtest::readFile(dir.file("far.m2")));
  std::string ksx = zyrtest::readFile(dir.file("far.ksx"));
  for (char& ch : ksx)
    if (ch == ',') ch = ' ';
  std::istringstream ksxRows(ksx.substr(ksx.find("*NODE\n") + 6));
  int count = 0, elements = 0;
  m2 >> count >> elements;
  ASSERT_EQ(count, 4);
  for (const auto& c : xy) {
    int number = 0;
    std::string x, y, z;
    m2 >> number >> x >> y;
    EXPECT_EQ(std::strtod(x.c_str(), nullptr), c[0]) << x;
    EXPECT_EQ(std::strtod(y.c_str(), nullptr), c[1]) << y;
    ksxRows >> number >> x >> y >> z;
    EXPECT_EQ(std::strtod(x.c_str(), nullptr), c[0]) << x;
    EXPECT_EQ(std::strtod(y.c_str(), nullptr), c[1]) << y;
    EXPECT_EQ(z, "0.0");
  }
}

// Mend: a corner index of INT_MAX was numbered by int arithmetic, which overflowed (written
// as -2147483648, and undefined behaviour). Its number is 2^31.
TEST(MeshFiles, TheLargestCornerIndexIsNumberedWithoutOverflow) {
  zyrtest::TempDir dir;
  Mesh_Packet_2D p = splitSquare();
  p.elements = {{{0, 2147483647, 2}}, {{2147483646, 1, 2, 3}}};
  write_mesh_files(dir.file("big"), p);
  const std::string m2 = zyrtest::readFile(dir.file("big.m2"));
  EXPECT_NE(m2.find("\n1 3 1 2147483648 3 \n2 4 2147483647 2 3 4 \n"), std::string::npos) << m2;
  const std::string ksx = zyrtest::readFile(dir.file("big.ksx"));
  EXPECT_NE(ksx.find("\n1, PLATE, 1, 1, 1, 2147483648, 3, 0, 1, 0\n2, PLATE, 1, 1, 2147483647, 2, 3, 4, 1, 0\n"),
            std::string::npos)
      << ksx;
}

TEST(MeshFiles, ExtensionOfTheLastPathComponentOnly) {
  zyrtest::TempDir dir;
  const std::string folder = dir.file("data.2");
  ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
  write_mesh_files(folder + "/plate", splitSquare());
  EXPECT_EQ(zyrtest::readFile(folder + "/plate.m2"), kSquareM2);
  EXPECT_EQ(zyrtest::readFile(folder + "/plate.ksx"), kSquareKsx);
  write_mesh_files(folder + "/two.dots.txt", splitSquare());
  EXPECT_EQ(zyrtest::readFile(folder + "/two.dots.m2"), kSquareM2);
}

TEST(MeshFiles, UnopenableFilesAreReportedAndTheSecondIsStillTried) {
  zyrtest::TempDir dir;
  const std::string err = stderrOf([&] { write_mesh_files(dir.file("missing/plate.dat"), splitSquare()); });
  EXPECT_EQ(err,
            "* cannot open output file - write_mesh_m2_file()\n"
            "* cannot open output file - write_mesh_ksx_file()\n");
  // A folder where the ".m2" file would go fails that one only.
  ASSERT_EQ(::mkdir(dir.file("blocked.m2").c_str(), 0755), 0);
  const std::string one = stderrOf([&] { write_mesh_files(dir.file("blocked"), splitSquare()); });
  EXPECT_EQ(one, "* cannot open output file - write_mesh_m2_file()\n");
  EXPECT_EQ(zyrtest::readFile(dir.file("blocked.ksx")), kSquareKsx);
  // Empty names write nothing and report nothing.
  EXPECT_EQ(stderrOf([&] {
              write_mesh_files("", splitSquare());
              write_mesh_m2_file("", splitSquare());
              write_mesh_ksx_file("", splitSquare());
            }),
            "");
}

// Mend: the files were emptied in place before the new text went in, so a write that failed
// half way (a full disk) lost the old mesh file. The old files now stay byte for byte.
TEST(MeshFiles, AWriteThatFailsLeavesTheOldFilesWhole) {
  zyrtest::TempDir dir;
  write_mesh_files(dir.file("plate.dat"), splitSquare());
  // A strip of 2,000 triangles: both files run well past the child's size limit.
  Mesh_Packet_2D big;
  for (int i = 0; i < 2002; ++i) {
    Mesh_Packet_2D::I_Node n;
    n.xy[0] = i / 2;
    n.xy[1] = i % 2;
    big.nodes.push_back(n);
  }
  for (int i = 0; i + 2 < 2002; ++i) big.elements.push_back({{i, i + 1, i + 2}});
  const int result = zyrtest::runWithFileSizeLimit(4096, [&]() {
    const std::string err = stderrOf([&] { write_mesh_files(dir.file("plate.dat"), big); });
    return err == "* cannot open output file - write_mesh_m2_file()\n"
                  "* cannot open output file - write_mesh_ksx_file()\n"
               ? 0
               : 1;
  });
  EXPECT_EQ(result, 0);
  EXPECT_TRUE(zyrtest::readFile(dir.file("plate.m2")) == kSquareM2) << "the old .m2 file was lost";
  EXPECT_TRUE(zyrtest::readFile(dir.file("plate.ksx")) == kSquareKsx) << "the old .ksx file was lost";
  // Without the limit the new files take their place.
  write_mesh_files(dir.file("plate.dat"), big);
  EXPECT_GT(zyrtest::readFile(dir.file("plate.m2")).size(), 4096u);
}

// Mend: the statistics left standard output at 3 significant digits, and printed 0/0 as the
// mean of an empty mesh.
TEST(MeshStatistics, EmptyMeshAndTheHostsPrecision) {
  std::ostringstream captured;
  std::streambuf* old = std::cout.rdbuf(captured.rdbuf());
  const std::streamsize before = std::cout.precision(9);
  StatsMesher mesher;
  mesher.print_mesh_statistics();
  std::cout << 3.14159265358979;
  std::cout.precision(before);
  std::cout.rdbuf(old);
  EXPECT_EQ(captured.str(),
            "* N(node)   : 0\n* N(element): 0\n* distortion metric\n  - mean: 0\n  - max : 0\n  - min : 1\n"
            "3.14159265");
}

TEST(MeshStatistics, SpreadOfElementQuality) {
  class Loaded : public mesher_2d::Mesher_2D {
   public:
    bool generate(Mesh_Packet_2D&, bool (*)()) override { return true; }
    void build() {
      const T_MESH_PAIR xy[5] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {2, 0}};
      for (const auto& p : xy) m_nodes.push_back(new data_2d::Node(p, 0, false, 0.0));
      m_elements.push_back(new data_2d::Element(m_nodes[0], m_nodes[1], m_nodes[2], m_nodes[3]));  // 1
      m_elements.push_back(new data_2d::Element(m_nodes[1], m_nodes[4], m_nodes[2]));  // sqrt(3)/2
    }
  } mesher;
  mesher.build();
  std::ostringstream captured;
  std::streambuf* old = std::cout.rdbuf(captured.rdbuf());
  mesher.print_mesh_statistics();
  std::cout.rdbuf(old);
  EXPECT_EQ(captured.str(),
            "* N(node)   : 5\n* N(element): 2\n* distortion metric\n  - mean: 0.933\n  - max : 1\n  - min : 0.866\n");
}
