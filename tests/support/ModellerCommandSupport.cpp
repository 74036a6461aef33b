// Helpers for tests of modeller commands.
#include "tests/support/ModellerCommandSupport.h"

#include <cstdlib>
#include <string>
#include <utility>

#include "tests/support/ModellerSupport.h"

namespace zyrtest {

::testing::AssertionResult RefusedUnchanged(Section_Modeler& doc, const std::function<bool()>& command) {
  // Both values are copied before the command runs, as doc is changed in place and nothing could
  // be compared afterwards.
  const std::string before = DumpModeller(doc);
  const int undo = doc.undo_count;
  if (command()) return ::testing::AssertionFailure() << "the command answered true";
  if (DumpModeller(doc) != before) return ::testing::AssertionFailure() << "the model changed:\n" << DumpModeller(doc);
  if (doc.undo_count != undo) return ::testing::AssertionFailure() << "the journal changed";
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult WalksClosed(const Section_Modeler& doc, int loopId) {
  const Closed_Loop* loop = doc.GetClosedLoop(loopId);
  if (!loop || loop->curve_ids.empty()) return ::testing::AssertionFailure() << "no loop " << loopId;
  // This pass comes first because start and end below dereference the curve and its point list
  // unchecked. Ids in the loop are signed, so lookups take the absolute value.
  for (const int s : loop->curve_ids) {
    const Curve* c = doc.GetCurve(std::abs(s));
    if (!c || c->point_ids.empty()) return ::testing::AssertionFailure() << "no curve " << s;
    int n = 0;
    // Adds 1 for each match, so a curve that lists the loop twice fails just as one that omits it.
    for (const int l : c->closed_loop_ids) n += l == loopId;
    if (n != 1) return ::testing::AssertionFailure() << "curve " << s << " lists the loop " << n << " times";
  }
  // A positive id walks the points front to back, a negative one back to front: with points [1, 2,
  // 3], curve 5 starts at 1 and -5 starts at 3.
  auto start = [&](int s) {
    const Curve* c = doc.GetCurve(std::abs(s));
    return s > 0 ? c->point_ids.front() : c->point_ids.back();
  };
  auto end = [&](int s) {
    const Curve* c = doc.GetCurve(std::abs(s));
    return s > 0 ? c->point_ids.back() : c->point_ids.front();
  };
  for (size_t k = 0; k < loop->curve_ids.size(); ++k) {
    const int s = loop->curve_ids[k];
    // The modulo pairs the last curve with the first. A loop of one curve is compared with itself,
    // so its first and last points must be the same.
    if (end(s) != start(loop->curve_ids[(k + 1) % loop->curve_ids.size()]))
      return ::testing::AssertionFailure() << "break after " << s;
  }
  return ::testing::AssertionSuccess();
}

void AddLineSection(Section_Modeler& doc, int id, const std::vector<int>& curves) {
  Section s;
  s.id = id;
  s.type = 2;
  s.properties_valid = true;
  s.curve_ids = curves;
  doc.AddEntity(s);
  // Sets the back reference from curve to section, so both directions agree. Each curve must
  // already be in the document, since the result is dereferenced unchecked.
  for (const int c : curves) doc.GetCurve(c)->section_id = id;
}

void AddHairpin(Section_Modeler& doc) {
  AddPoint(doc, 0, 0);
  AddPoint(doc, 10, 0);
  AddPoint(doc, 0, 1);
  AddCurve(doc, {1, 2, 3});
}

void ExpectCurveTookPoint(const Section_Modeler& doc, int curve, std::vector<int> before, int point,
                          const std::vector<int>& after, int piece, bool split) {
  // With before [1, 2], point 9 and after [3], a split expects [1, 2, 9] and the piece [9, 3],
  // both holding the point; without a split it expects [1, 2, 9, 3].
  before.push_back(point);
  std::vector<int> rest{point};
  rest.insert(rest.end(), after.begin(), after.end());
  ASSERT_NE(doc.GetCurve(curve), nullptr);
  if (split) {
    EXPECT_EQ(doc.GetCurve(curve)->point_ids, before);
    ASSERT_NE(doc.GetCurve(piece), nullptr);
    EXPECT_EQ(doc.GetCurve(piece)->point_ids, rest);
  } else {
    before.insert(before.end(), after.begin(), after.end());
    EXPECT_EQ(doc.GetCurve(curve)->point_ids, before);
  }
}

void ExpectErrorRefusals(const std::vector<ErrorRefusal>& cases) {
  for (const ErrorRefusal& c : cases) {
    SCOPED_TRACE(c.label);
    RecordingDoc r;
    for (const auto& xy : {std::pair{0.0, 0.0}, {4.0, 0.0}, {4.0, 3.0}}) AddPoint(r.doc, xy.first, xy.second);
    AddCurve(r.doc, {1, 2});
    AddCurve(r.doc, {2, 3});
    EXPECT_TRUE(RefusedUnchanged(r.doc, [&] { return c.run(r.doc); }));
    // The count covers the setup above as well, so building the points and lines must report
    // nothing. A failed ASSERT leaves the whole function, so the remaining cases do not run.
    ASSERT_EQ(r.h.calls().size(), 1u);
    EXPECT_EQ(r.h.calls()[0].hook, "Error");
    EXPECT_EQ(r.h.calls()[0].text, c.text);
  }
}

}  // namespace zyrtest
