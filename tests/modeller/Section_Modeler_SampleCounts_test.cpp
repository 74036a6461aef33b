// Sample runs of the quadratic and cubic curves worked by hand: where the gaps between the sorted
// abscissae make a run a whole number of samples, the run has that number in every unit of
// length and far from the origin, where the quotient of two differences comes out a hair short.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/support/RecordingMessageHandler.h"
#include "zyrbase/modeller/Section_Modeler.h"

using zyrtest::RecordingMessageHandler;

namespace {

struct Unit {
  const char* name;
  double scale;  // of a millimetre
};

const Unit kUnits[] = {{"mm", 1.0}, {"m", 0.001}, {"in", 1 / 25.4}, {"ft", 1 / 304.8}, {"cm", 0.1}, {"dm", 0.01}};
const double kOffsets[] = {0.0, 123.456, 1e6};  // mm

// The abscissae of the curve's points in curve order (global UCS).
std::vector<double> sampleXs(const Section_Modeler& doc) {
  std::vector<double> xs;
  for (const int id : doc.GetCurve(1)->point_ids) xs.push_back(doc.GetPoint(id)->x);
  return xs;
}

// The samples of runs of the given lengths between the given abscissae: the first run with both
// ends, each later one without its start.
std::vector<double> runsOf(const std::vector<double>& u, const std::vector<int>& runs) {
  std::vector<double> xs;
  for (int i = 0; i < runs[0]; ++i) xs.push_back(u[0] + i * (u[1] - u[0]) / (runs[0] - 1));
  for (size_t k = 1; k < runs.size(); ++k)
    for (int j = 1; j <= runs[k]; ++j) xs.push_back(u[k] + j * (u[k + 1] - u[k]) / runs[k]);
  return xs;
}

void expectRuns(const Section_Modeler& doc, const std::vector<double>& u, const std::vector<int>& runs,
                const char* what) {
  const std::vector<double> got = sampleXs(doc), want = runsOf(u, runs);
  ASSERT_EQ(got.size(), want.size()) << what;
  const double band = 1e-9 * (u.back() - u.front());
  // The first sample off its place tells the case; the rest of a shifted run follows it.
  for (size_t i = 0; i < want.size(); ++i) {
    if (std::fabs(got[i] - want[i]) > band) {
      ADD_FAILURE() << what << ": sample " << i << " at " << got[i] << ", by hand " << want[i];
      return;
    }
  }
}

// Abscissae 100, 200, 400 mm: 21 (100 / 300) = 7 samples up to the middle point, 14 after it.
TEST(ModelerCurveSampleCounts, QuadraticRunsOfWholeShareInEveryUnit) {
  for (const Unit& un : kUnits) {
    for (double off : kOffsets) {
      RecordingMessageHandler rec;
      Section_Modeler doc(1e-6 * un.scale, rec);
      const double s = un.scale, o = off * un.scale;
      const double p1[2] = {o + 200 * s, 50 * s}, p2[2] = {o + 100 * s, 0}, p3[2] = {o + 400 * s, 0};
      ASSERT_TRUE(doc.CreateQuadraticCurve(p1, p2, p3, 1, 0));
      const std::string what = std::string(un.name) + ", " + std::to_string(off) + " mm off";
      expectRuns(doc, {o + 100 * s, o + 200 * s, o + 400 * s}, {7, 14}, what.c_str());
    }
  }
}

// Abscissae 0, 100, 200, 310 mm: 31 (100 / 310) = 10 samples on each of the first two gaps, 11 on
// the last.
TEST(ModelerCurveSampleCounts, CubicRunsOfWholeShareInEveryUnit) {
  for (const Unit& un : kUnits) {
    for (double off : kOffsets) {
      RecordingMessageHandler rec;
      Section_Modeler doc(1e-6 * un.scale, rec);
      const double s = un.scale, o = off * un.scale;
      const double p1[2] = {o, 0}, p2[2] = {o + 100 * s, 60 * s}, p3[2] = {o + 200 * s, -40 * s},
                   p4[2] = {o + 310 * s, 20 * s};
      ASSERT_TRUE(doc.CreateCubicCurve(p1, p2, p3, p4, 1, 0));
      const std::string what = std::string(un.name) + ", " + std::to_string(off) + " mm off";
      expectRuns(doc, {o, o + 100 * s, o + 200 * s, o + 310 * s}, {10, 10, 11}, what.c_str());
    }
  }
}

// Shares just off a whole number keep the run they are: 21 (99 / 300) = 6.93 gives 6 samples,
// 21 (101 / 300) = 7.07 gives 7.
TEST(ModelerCurveSampleCounts, SharesJustOffAWholeNumberKeepTheirRun) {
  const struct {
    double middle;
    std::vector<int> runs;
  } cases[] = {{199, {6, 15}}, {201, {7, 14}}};
  for (const auto& c : cases) {
    RecordingMessageHandler rec;
    Section_Modeler doc(1e-6, rec);
    const double p1[2] = {100, 0}, p2[2] = {c.middle, 50}, p3[2] = {400, 0};
    ASSERT_TRUE(doc.CreateQuadraticCurve(p1, p2, p3, 1, 0));
    expectRuns(doc, {100, c.middle, 400}, c.runs, "just off");
  }
}

}  // namespace
