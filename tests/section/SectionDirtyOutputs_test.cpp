// Outputs a host reuses from call to call: every facade entry is called once on fresh outputs
// and once on outputs that already hold something (junk polygons, lines, kinds, bars, a
// property record of sentinels). A call that answers, and a refusal of a record the entry
// handles, must leave exactly what the fresh call leaves: nothing of the junk survives, and no
// index or count starts from it. A refusal of a record of another type leaves every output as
// the caller had it.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/section/BuiltUpSupport.h"
#include "tests/section/ColumnBarSupport.h"
#include "tests/support/RandomDimensions.h"
#include "zyrbase/section/ZyrBase_SectTool.h"
#include "zyrbase/section/ZyrBase_Tool.h"

namespace {

using Tool = CZyrBase_Tool;
using zyrtest::record;

// What a call may leave in outputs that held something before it.
enum class Expect { AsFresh, Untouched };

// ---- Property records ----

constexpr int kStiffnessFields = sizeof(ZYR_SECT_STIFFNESS) / sizeof(double);

// Views the record as a plain run of doubles, so it relies on every field being a double. The
// parameter is a non-const reference because sentinelRecord() writes through the pointer.
double* fields(ZYR_SECT_STIFFNESS& r) { return reinterpret_cast<double*>(&r); }

// Each field a sentinel of its own, so a field left behind shows which one it is.
ZYR_SECT_STIFFNESS sentinelRecord() {
  ZYR_SECT_STIFFNESS r;
  // Field i gets 12345 + i, so a 12350 in a failed comparison is field 5, still holding what it
  // held before the call.
  for (int i = 0; i < kStiffnessFields; ++i) fields(r)[i] = 12345.0 + i;
  return r;
}

// Takes the record by value because fields() needs something it may write to. The vector gives an
// exact field by field comparison, in which a NaN differs even from itself, so a record with a NaN
// in it fails the test.
std::vector<double> values(ZYR_SECT_STIFFNESS r) {
  return std::vector<double>(fields(r), fields(r) + kStiffnessFields);
}

ZYR_GSEC_POLYGON rect(double x1, double y1, double x2, double y2) {
  ZYR_GSEC_POLYGON p;
  CZyrBase_SectTool::MakePolygon_Rect(x1, y1, x2, y2, p);
  return p;
}

// One call to try. The test runs it twice, on a fresh record and on a dirty one, so run must keep
// nothing between calls. For that reason the lambdas own copies of their inputs.
struct PropertyCase {
  std::string label;
  std::function<int(ZYR_SECT_STIFFNESS&)> run;
  Expect expect;
};

std::vector<PropertyCase> propertyCases() {
  std::vector<PropertyCase> cases;
  for (const zyrtest::SoundShape& s : zyrtest::kSoundShapes) {
    // The eight dimensions are copied into a vector that the lambda captures, so the case owns
    // them for as long as the list lives.
    const std::vector<double> d(s.base, s.base + 8);
    cases.push_back({std::string(s.code) + " sound",
                     [d, code = s.code](ZYR_SECT_STIFFNESS& r) {
                       return Tool::Calc_SectRegular(CString(code), d.data(), r, CString(""));
                     },
                     Expect::AsFresh});
  }
  // Builds a case from a code and a short list of dimensions. The calculator gets a bare pointer
  // with no length, so the list is filled up with zeros to eight entries; this also makes the d[0]
  // of the label valid for an empty list. The label shows the first dimension alone.
  auto regular = [](const char* code, std::vector<double> d, Expect e) {
    d.resize(8, 0.0);
    return PropertyCase{
        std::string(code) + " {" + std::to_string(d[0]) + ", ...}",
        [code, d](ZYR_SECT_STIFFNESS& r) { return Tool::Calc_SectRegular(CString(code), d.data(), r, CString("")); },
        e};
  };
  // The zero-size guards clear the record and write the centroid alone.
  cases.push_back(regular("T", {0, 200, 10, 15}, Expect::AsFresh));
  // Here no dimension given is zero: 50 long against 100 deep would leave a straight length of 50
  // - 100 = -50 between the round ends.
  cases.push_back(regular("TRK", {100, 50, 10}, Expect::AsFresh));
  cases.push_back(regular("OCT", {0, 0, 0, 0, 0}, Expect::AsFresh));
  cases.push_back(regular("H", {0, 0, 0, 0}, Expect::AsFresh));
  // Shapes without a calculator, and the stiffened shapes, leave the record as it was.
  cases.push_back(regular("BSTF", {500, 400, 12, 14, 50, 80, 10, 60}, Expect::Untouched));
  cases.push_back(regular("ROCT", {300, 200, 40, 60, 10, 10}, Expect::Untouched));
  cases.push_back(regular("NONE", {300, 200}, Expect::Untouched));

  using Polys = CArray<ZYR_GSEC_POLYGON, ZYR_GSEC_POLYGON&>;
  // Builds a case from outer and inner polygons. The arrays are made anew inside the lambda, so
  // the second run starts from the same input as the first. The loops copy each polygon because
  // Add takes a non-const reference, while the captured vectors are const there.
  auto general = [](std::string label, std::vector<ZYR_GSEC_POLYGON> out, std::vector<ZYR_GSEC_POLYGON> in) {
    return PropertyCase{"general " + label,
                        [out, in](ZYR_SECT_STIFFNESS& r) {
                          Polys o, i;
                          for (ZYR_GSEC_POLYGON p : out) o.Add(p);
                          for (ZYR_GSEC_POLYGON p : in) i.Add(p);
                          return Tool::Calc_SectGeneral(o, i, r, 1, 10, 20);
                        },
                        Expect::AsFresh};
  };
  // The 400 x 600 rectangle less its 200 x 400 hole leaves an area of 160000, so this case has a
  // real section to compute.
  cases.push_back(general("box", {rect(0, 0, 400, 600)}, {rect(100, 100, 300, 500)}));
  // Refusals clear the record.
  cases.push_back(general("without polygons", {}, {}));
  // Both y values are 0, so the rectangle collapses onto a line. Unlike the case before it, a
  // polygon is present and only its area is missing.
  ZYR_GSEC_POLYGON flat = rect(0, 0, 400, 0);
  cases.push_back(general("of no area", {flat}, {}));
  return cases;
}

TEST(SectionDirtyOutputs, PropertyRecordIsWrittenWholeOrLeftAsItWas) {
  for (const PropertyCase& c : propertyCases()) {
    ZYR_SECT_STIFFNESS fresh, dirty = sentinelRecord();
    // A copy taken before either run. An Untouched case is compared with this one, and its fresh
    // record is then not looked at.
    const ZYR_SECT_STIFFNESS before = dirty;
    const int r1 = c.run(fresh);
    const int r2 = c.run(dirty);
    // The answer is compared as well: whether a call computes or refuses must not depend on what
    // the record held.
    EXPECT_EQ(r1, r2) << c.label;
    // No tolerance is allowed. Both runs get the same input, so a difference in the last bit
    // already means that the old contents had a part in the result.
    EXPECT_EQ(values(dirty), values(c.expect == Expect::AsFresh ? fresh : before)) << c.label << ", answer " << r1;
  }
}

// ---- Outlines, bars, edge lines and cores ----

using PolygonArray = Tool::PolygonArray;
using LineArray = Tool::LineArray;
using VertexLineArray = Tool::VertexLineArray;
using KindArray = Tool::KindArray;
using BarArray = CArray<ZYR_GSEC_MBAR_GEN, ZYR_GSEC_MBAR_GEN&>;

// Every output any entry takes. A call reaches the ones it uses through the accessors, which
// note them; only those are compared.
class Outputs {
 public:
  // Each accessor notes its bit through the comma operator and then yields the output. Bit 0 is
  // the kinds, 1 to 5 the polygons, 6 and 7 the lines, 8 to 10 the vertex lines, 11 the bars, 12
  // and 13 the positions, 14 the flags. text() reads the same layout, so a change in the number of
  // arrays must be made in both. An index has to stay within its own group, since the next bit
  // belongs to the next group.
  KindArray& K() { return use(0), kinds; }
  PolygonArray& P(int i) { return use(1 + i), poly[i]; }
  LineArray& L(int i) { return use(6 + i), lines[i]; }
  VertexLineArray& V(int i) { return use(8 + i), vlines[i]; }
  BarArray& B() { return use(11), bars; }
  // Hands out a bare pointer to six doubles, so an entry has room for six positions and no more.
  double* Pos(int i) { return use(12 + i), pos[i]; }
  ST_SECT_SECTBASE_D& Flags() { return use(14), base; }
  unsigned used() const { return m_used; }

  // Three entries in each: polygons of five vertices, lines, kinds, bars, flags; the position
  // arrays hold 1 to 6 either way.
  void fillWithJunk() {
    // Fills the members directly and not through the accessors, so m_used stays 0 and later shows
    // only what a call was given. The values are fixed, so two filled objects hold the same junk
    // and one can serve as the reference for the other.
    for (int k = 0; k < 3; ++k) {
      kinds.Add(4242);
      // Made anew in each round: a polygon kept across rounds would grow to 10 and then 15
      // vertices. Round k puts its vertices at x 777 to 781 and y -777 - k.
      ZYR_GSEC_POLYGON p;
      for (int j = 0; j < 5; ++j) {
        ZYR_GSEC_VERTEX v(777.0 + j, -777.0 - k);
        p.arVertex.Add(v);
      }
      for (PolygonArray& a : poly) a.Add(p);
      ZYR_GSEC_LINE l{7, 8, 9.0, 1, {0, 0}};
      for (LineArray& a : lines) a.Add(l);
      ZYR_GSEC_VERTEXLINE v;
      v.Start.Set(555.0, 555.0);
      v.dThick = 99.0;
      for (VertexLineArray& a : vlines) a.Add(v);
      ZYR_GSEC_MBAR_GEN b;
      b.dX = 999.0 + k, b.dY = -999.0, b.dDia = 1.0, b.dArea = 2.0;
      bars.Add(b);
      base.arCalcFlag.Add(77);
    }
  }

  // The outputs of the mask, to the last bit.
  std::string text(unsigned mask) const {
    std::string s;
    char buf[96];
    // Seventeen significant digits are enough to tell any two different doubles apart, so equal
    // text means equal values. Integers go through the same path, since a double holds an int
    // exactly. At about 25 characters a number fits the buffer easily.
    auto num = [&](double v) {
      std::snprintf(buf, sizeof buf, " %.17g", v);
      s += buf;
    };
    // Writes the heading of an output in the mask and says whether its contents should follow. An
    // empty array still leaves its heading, so the text shows that it was compared and found
    // empty.
    auto part = [&](int bit, const char* name) {
      if (!(mask & (1u << bit))) return false;
      s += "\n";
      s += name;
      return true;
    };
    if (part(0, "kinds"))
      for (int i = 0; i < kinds.GetSize(); ++i) num(kinds[i]);
    for (int k = 0; k < 5; ++k) {
      if (!part(1 + k, "polygons")) continue;
      const PolygonArray& a = poly[k];
      for (int i = 0; i < a.GetSize(); ++i) {
        // The brackets keep polygons apart: without them two triangles and one outline of six
        // vertices would read the same.
        s += " [";
        for (int j = 0; j < a[i].arVertex.GetSize(); ++j) num(a[i].arVertex[j].dX), num(a[i].arVertex[j].dY);
        s += "]";
      }
    }
    for (int k = 0; k < 2; ++k) {
      if (!part(6 + k, "lines")) continue;
      const LineArray& a = lines[k];
      // Four fields of a line are compared; the pair that closes its initialiser elsewhere in this
      // file is not among them.
      for (int i = 0; i < a.GetSize(); ++i) num(a[i].nStart), num(a[i].nEnd), num(a[i].dThick), num(a[i].nPlateSide);
    }
    for (int k = 0; k < 3; ++k) {
      if (!part(8 + k, "vertex lines")) continue;
      const VertexLineArray& a = vlines[k];
      for (int i = 0; i < a.GetSize(); ++i)
        num(a[i].Start.dX), num(a[i].Start.dY), num(a[i].End.dX), num(a[i].End.dY), num(a[i].dThick);
    }
    if (part(11, "bars"))
      for (int i = 0; i < bars.GetSize(); ++i) num(bars[i].dX), num(bars[i].dY), num(bars[i].dDia), num(bars[i].dArea);
    for (int k = 0; k < 2; ++k)
      if (part(12 + k, "positions"))
        for (double v : pos[k]) num(v);
    if (part(14, "flags"))
      for (int i = 0; i < base.arCalcFlag.GetSize(); ++i) num(base.arCalcFlag[i]);
    return s;
  }

 private:
  // Bits are only ever added, so the order in which a call's arguments are evaluated makes no
  // difference to the mask.
  void use(int bit) { m_used |= 1u << bit; }

  KindArray kinds;
  PolygonArray poly[5];
  LineArray lines[2];
  VertexLineArray vlines[3];
  BarArray bars;
  // Both the fresh and the dirty object start from the same six values, so a position that an
  // entry does not write still compares equal.
  double pos[2][6] = {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}};
  ST_SECT_SECTBASE_D base;
  unsigned m_used = 0;
};

// A record to draw and what its refusal (if it is one) leaves.
struct RecordRow {
  std::string label;
  ZYR_GSEC_SHAPE_D shape;
  // The default lets a table leave the third entry out when all its rows are expected to come out
  // as fresh.
  Expect expect = Expect::AsFresh;
};

// The counterpart of PropertyCase for calls with many outputs. An output counts in the comparison
// only if run reaches it through an accessor of Outputs; anything held in a local of the lambda
// stays out of it.
struct OutlineCase {
  std::string label;
  std::function<int(Outputs&)> run;
  Expect expect;
};

// A rectangle with two plate lines, the first from vertex 0 to 1 and the second from 1 to nEnd.
// With nEnd 2 the second ends on a corner of the outline; with 9 it points past the vertices.
ZYR_GSEC_SHAPE_D generalWithLines(int nEnd) {
  ZYR_GSEC_SHAPE_D s = zyrtest::regularSection("GEN", {}, 0, 0);
  ZYR_GSEC_POLYGON outline = rect(0, 0, 400, 600);
  s.arOutPoly.Add(outline);
  ZYR_GSEC_LINE a{0, 1, 12.0, 0, {0, 0}}, b{1, nEnd, 8.0, 1, {0, 0}};
  s.arLine.Add(a);
  s.arLine.Add(b);
  return s;
}

ZYR_GSEC_SHAPE_D girderI() {
  ZYR_GSEC_SHAPE_D s = record(11, "PSCI", {});
  // Forty different positive sizes, 100 to 490 in steps of 10. The loop needs dSize to have at
  // least forty places.
  for (int i = 0; i < 40; ++i) s.dSize[i] = 100 + 10 * i;
  return s;
}

ZYR_GSEC_REBAR_COLUMN columnBars(bool bLayers) {
  // Without layers the record still gets its user bar and the two lengths below, so the case tests
  // missing layers and not an empty record.
  ZYR_GSEC_REBAR_COLUMN rc =
      bLayers ? zyrtest::columnRebar({zyrtest::columnLayer(50, 3, 2, 2)}) : zyrtest::columnRebar({});
  ZYR_GSEC_MBAR_GEN user;
  // The area belongs to the diameter: pi x 20^2 / 4 = 314.159.
  user.dX = 100, user.dY = 120, user.dDia = 20, user.dArea = 314.159;
  rc.arUserBar.Add(user);
  rc.StBar.dLength[0] = 30;
  rc.StBar.dLength[1] = 10;
  return rc;
}

ZYR_GSEC_REBAR_BEAM beamBars() {
  // The braces zero the fields that are not set here, such as the later places of dDia and dArea,
  // so both runs read the same input.
  ZYR_GSEC_REBAR_BEAM rb{};
  ZYR_GSEC_MBAR_BEAM layer{};
  layer.dNum = 3, layer.dDist = 50, layer.dDia[0] = 20, layer.dArea[0] = 314.159;
  rb.arTopBar.Add(layer);
  rb.arBotBar.Add(layer);
  return rb;
}

std::vector<OutlineCase> outlineCases() {
  std::vector<OutlineCase> cases;
  const Expect kFresh = Expect::AsFresh, kUntouched = Expect::Untouched;

  // Regular outlines by index: drawn, and refused (no generator, the stiffened shapes with
  // eight dimensions, an index past the table): both arrays empty.
  const double h[8] = {400, 200, 8, 13, 220, 15, 16, 4};
  // In order, these are the four situations named above. Index 19 returns in the next case with
  // sixteen dimensions, and is drawn there.
  for (int index : {2, 17, 19, 53}) {
    cases.push_back({"regular outline " + std::to_string(index),
                     [index, h](Outputs& o) {
                       return Tool::Get_SectionPolygonData(index, h, o.P(0), o.P(1), o.Pos(0), 5, 7, 0, 1);
                     },
                     kFresh});
  }
  cases.push_back({"stiffened box outline",
                   [](Outputs& o) {
                     // Ten dimensions are given and the other six are zero, which fills the
                     // sixteen that this form takes.
                     const double d[16] = {500, 400, 12, 14, 50, 80, 10, 60, 70, 8};
                     return Tool::Get_SectionPolygonData16(19, d, o.P(0), o.P(1), o.Pos(0), 5, 7, 0, 2, 1);
                   },
                   kFresh});

  // The record forms. The simple form refuses a type it does not draw with nothing touched;
  // the full form empties every output first.
  const ZYR_GSEC_SHAPE_D regularH = zyrtest::regularSection("H", {400, 200, 8, 13, 220, 15, 16, 4}, 0, 0);
  const ZYR_GSEC_SHAPE_D srcBox = record(2, "RBC", {300, 200, 10, 12, 190, 12}, {500, 400});
  const ZYR_GSEC_SHAPE_D compositeI = record(12, "CP_I", {100, 2, 40, 3, 50, 4}, {200, 20, 5});
  const ZYR_GSEC_SHAPE_D box17 = record(17, "", {200, 1000, 200, 300, 800, 300, 1000, 20, 20, 10, 10});
  // The code H is one the regular records use, so it is the type 99 that gets this record refused,
  // not the code.
  const ZYR_GSEC_SHAPE_D other = record(99, "H", {100, 100});
  for (const RecordRow& row :
       std::vector<RecordRow>{{"H", regularH, kFresh},
                              {"combined 2H", record(4, "2H", {300, 200, 10, 15}, {250, 150, 8, 12}), kFresh},
                              {"girder", girderI(), kFresh},
                              {"of another type", other, kUntouched}}) {
    cases.push_back({"simple record form, " + row.label,
                     [shape = row.shape](Outputs& o) {
                       return Tool::Get_SectionPolygonData(shape, o.P(0), o.P(1), o.Pos(0), 5, 7);
                     },
                     row.expect});
  }
  // No row gives an expectation, since the case below uses kFresh for all of them. That includes
  // the record of another type, which the simple form above leaves untouched and this form answers
  // with emptied outputs.
  for (const RecordRow& row :
       std::vector<RecordRow>{{"H", regularH},
                              {"thin-walled general", generalWithLines(2)},
                              {"thin-walled general with a line past its polygon", generalWithLines(9)},
                              {"SRC", srcBox},
                              {"composite", compositeI},
                              {"general composite", zyrtest::generalComposite()},
                              {"stiffened box", box17},
                              {"of another type", other}}) {
    for (int bPlate : {0, 1}) {
      cases.push_back({"full record form, " + row.label + (bPlate ? ", plates" : ""),
                       [shape = row.shape, bPlate](Outputs& o) {
                         // These arguments note bits 0 to 6, 8 and 12, so the comparison covers
                         // the kinds, all five polygon arrays, one array of each sort of line and
                         // one of positions.
                         return Tool::Get_SectionPolygonData(shape, o.K(), o.P(0), o.P(1), o.P(2), o.P(3), o.L(0),
                                                             o.V(0), o.P(4), o.Pos(0), 5, 7, bPlate);
                       },
                       kFresh});
    }
  }

  // The built-up entries: drawn, refused for the code (outputs empty), refused for the type.
  for (const RecordRow& row : std::vector<RecordRow>{{"RBC", srcBox, kFresh},
                                                     {"of an unknown code", record(2, "XX", {300, 200}), kFresh},
                                                     {"of another type", regularH, kUntouched}}) {
    cases.push_back({"SRC entry, " + row.label,
                     [shape = row.shape](Outputs& o) {
                       return Tool::Get_SectionPolygonData_SRC(shape, o.P(0), o.P(1), o.P(2), o.P(3), o.Pos(0),
                                                               o.Pos(1), 5, 7);
                     },
                     row.expect});
  }
  // srcBox is a record the SRC entry draws; here it stands for the wrong type. An unknown code
  // within the right type empties the outputs, while a wrong type leaves them alone.
  for (const RecordRow& row : std::vector<RecordRow>{{"CP_I", compositeI, kFresh},
                                                     {"CP_G", zyrtest::generalComposite(), kFresh},
                                                     {"of an unknown code", record(12, "XX", {100, 2}), kFresh},
                                                     {"of another type", srcBox, kUntouched}}) {
    cases.push_back({"composite entry, " + row.label,
                     [shape = row.shape](Outputs& o) {
                       return Tool::Get_SectionPolygonData_Composite(shape, o.P(0), o.P(1), o.P(2), o.P(3), o.L(0),
                                                                     o.L(1), o.V(0), o.V(1), o.Pos(0), o.Pos(1), 5, 7);
                     },
                     row.expect});
    cases.push_back({"short composite entry, " + row.label,
                     [shape = row.shape](Outputs& o) {
                       // This form takes no vertex lines, so V is not called and the junk in them
                       // stays out of the comparison.
                       return Tool::Get_SectionPolygonData_Composite(shape, o.P(0), o.P(1), o.P(2), o.P(3), o.L(0),
                                                                     o.L(1), o.Pos(0), o.Pos(1), 5, 7);
                     },
                     row.expect});
  }
  for (const RecordRow& row :
       std::vector<RecordRow>{{"box", box17, kFresh},
                              {"I", record(18, "", {100, 100, 50, 50, 400, 10, 12, 8}, {0, 50}), kFresh},
                              {"of another type", regularH, kUntouched}}) {
    cases.push_back({"stiffened entry, " + row.label,
                     [shape = row.shape](Outputs& o) {
                       return Tool::Get_SectionPolygonData_SOD(shape, o.K(), o.P(0), o.P(1), o.L(0), o.V(0), o.Pos(0),
                                                               5, 7);
                     },
                     row.expect});
    cases.push_back(
        {"stiffener flags, " + row.label,
         [shape = row.shape](Outputs& o) { return Tool::Get_SectionPolygonDataIsCalcStiffSOD(shape, o.Flags()); },
         row.expect});
  }

  // Bars: laid out, and refused (no layers, a code without a layout): the list is empty.
  const ZYR_GSEC_SHAPE_D column = zyrtest::regularSection("SB", {600, 400}, 10, 20);
  ZYR_GSEC_SHAPE_D generalColumn = zyrtest::regularSection("GEN", {}, 10, 20);
  // The general column was made without dimensions, so its outline has to come from this polygon.
  ZYR_GSEC_POLYGON columnOutline = rect(0, 0, 400, 600);
  generalColumn.arOutPoly.Add(columnOutline);
  struct ColumnRow {
    std::string label;
    ZYR_GSEC_SHAPE_D shape;
    bool bLayers;
  };
  for (const ColumnRow& row : std::vector<ColumnRow>{
           {"solid bar", column, true},
           {"octagon", zyrtest::regularSection("SOCT", {600, 400, 40, 60}, 0, 0), true},
           {"general", generalColumn, true},
           {"without layers", column, false},
           {"of a code without a layout", zyrtest::regularSection("L", {600, 400, 40, 60}, 0, 0), true}}) {
    cases.push_back({"column bars, " + row.label,
                     [shape = row.shape, bLayers = row.bLayers](Outputs& o) {
                       // Built inside the lambda, so each run gets bars of its own and nothing
                       // done to them in the first can reach the second.
                       ZYR_GSEC_REBAR_COLUMN rc = columnBars(bLayers);
                       return Tool::Get_RebarPosiData_Column(shape, rc, o.B(), 3, 4);
                     },
                     kFresh});
    cases.push_back({"confined core, " + row.label,
                     [shape = row.shape, bLayers = row.bLayers](Outputs& o) {
                       ZYR_GSEC_REBAR_COLUMN rc = columnBars(bLayers);
                       return Tool::Get_ConfinedConcretePolygonData_Column(shape, rc, o.P(0), o.P(1), 3, 4);
                     },
                     kFresh});
  }
  for (const char* code : {"T", "SB", "H"}) {
    cases.push_back({std::string("beam bars, ") + code,
                     [code](Outputs& o) {
                       ZYR_GSEC_SHAPE_D s = zyrtest::regularSection(code, {600, 400, 40, 60}, 0, 0);
                       ZYR_GSEC_REBAR_BEAM rb = beamBars();
                       return Tool::Get_RebarPosiData_Beam(s, rb, o.B(), 3, 4);
                     },
                     kFresh});
  }
  for (const RecordRow& row :
       std::vector<RecordRow>{{"PSCI", girderI()}, {"of an unknown code", record(11, "ZZZZ", {})}}) {
    cases.push_back({"girder bars, " + row.label,
                     [shape = row.shape](Outputs& o) {
                       ZYR_GSEC_REBAR_PSC rp;
                       // Inside the lambda this name means the bar layer. The table row of the
                       // same name is not needed here, its shape having been captured already.
                       ZYR_GSEC_MBAR_PSC row;
                       row.nNum = 3, row.dSpace = 50, row.dDist = 60, row.dDia = 20, row.dArea = 314.159;
                       rp.arMBar.Add(row);
                       return Tool::Get_RebarPosiData_PSC(shape, rp, o.B(), 3, 4);
                     },
                     kFresh});
  }

  // Edge lines of an outline: replaced, or left untouched on a refusal.
  for (const std::pair<const char*, Expect>& row :
       std::vector<std::pair<const char*, Expect>>{{"H", kFresh}, {"B", kFresh}, {"L", kUntouched}}) {
    const char* code = row.first;
    cases.push_back({std::string("edge lines, ") + code,
                     [code](Outputs& o) {
                       const double d[8] = {400, 200, 8, 13, 0, 0, 0, 0};
                       // The outline is only input to the conversion, so it is kept in locals.
                       // Taken from o.P it would join the comparison, and the arrays would start
                       // out holding junk in the dirty run. Only the vertex lines of V(2) are
                       // compared.
                       PolygonArray out, in;
                       double pos[6];
                       Tool::Get_SectionPolygonData(CString(code), d, out, in, pos, 0, 0, 0, 1);
                       return Tool::Get_ConvertPolygonToLine(CString(code), out, in, o.V(2));
                     },
                     row.second});
  }
  return cases;
}

TEST(SectionDirtyOutputs, EntriesReplaceWhatTheOutputsHeld) {
  for (const OutlineCase& c : outlineCases()) {
    // Dirty and junk start out alike, but only dirty is passed to a call. Junk keeps the state
    // from before it, which is what an Untouched case must still show.
    Outputs fresh, dirty, junk;
    dirty.fillWithJunk();
    junk.fillWithJunk();
    const int r1 = c.run(fresh);
    const int r2 = c.run(dirty);
    // The mask of the fresh run serves for all three objects: the junk one is never passed to a
    // call, so its own mask is empty and would compare nothing.
    const unsigned mask = fresh.used();
    EXPECT_EQ(r1, r2) << c.label;
    EXPECT_EQ(dirty.text(mask), (c.expect == Expect::AsFresh ? fresh : junk).text(mask))
        << c.label << ", answer " << r1;
  }
}

}  // namespace
