// Helpers for tests of modeller commands: a document with a recording handler, the check
// that a refusal changed nothing, the walk of a closed loop and a line section over curves.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

#include "tests/support/RecordingMessageHandler.h"
#include "zyrbase/modeller/Section_Modeler.h"

namespace zyrtest {

// A document of tolerance 0.001 whose hooks record.
struct RecordingDoc {
  RecordingMessageHandler h;
  Section_Modeler doc{0.001, h};
};

// The command answers false, and neither the state dump nor the journal changes.
::testing::AssertionResult RefusedUnchanged(Section_Modeler& doc, const std::function<bool()>& command);

// The loop's signed curves walk through shared points: each ends where the next starts, the
// last where the first starts, and every curve lists the loop exactly once.
::testing::AssertionResult WalksClosed(const Section_Modeler& doc, int loopId);

// One command run on a fresh document and the error text its refusal must give.
struct ErrorRefusal {
  const char* label;
  std::function<bool(Section_Modeler&)> run;
  const char* text;
};

// Each case on a fresh document of points 1 (0, 0), 2 (4, 0), 3 (4, 3) and lines 1 [1, 2] and
// 2 [2, 3]: the command answers false through one Error call with the case's text, and neither
// the state dump nor the journal changes.
void ExpectErrorRefusals(const std::vector<ErrorRefusal>& cases);

// Arguments for the tables of non-finite input: finite positions, and positions with a NaN or
// an infinite coordinate.
namespace nonfinite {
inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
inline constexpr double kInf = std::numeric_limits<double>::infinity();
inline constexpr double o[2] = {0.0, 0.0}, p[2] = {1.0, 2.0}, q[2] = {3.0, -1.0}, r[2] = {5.0, 4.0};
inline constexpr double nanX[2] = {kNaN, 1.0}, infY[2] = {1.0, kInf};
}  // namespace nonfinite

// A line section with valid properties owning the curves.
void AddLineSection(Section_Modeler& doc, int id, const std::vector<int>& curves);

// The hairpin (0, 0), (10, 0), (0, 1) as curve 1 over points 1 to 3 of a fresh document: a
// sharp bend, seen from near which the first segment's ends lie at a nearly straight angle.
void AddHairpin(Section_Modeler& doc);

// The curve, once `before` then `after`, took the point between them: as one curve, or split
// there with the piece from the point on as the curve `piece`.
void ExpectCurveTookPoint(const Section_Modeler& doc, int curve, std::vector<int> before, int point,
                          const std::vector<int>& after, int piece, bool split);

}  // namespace zyrtest
