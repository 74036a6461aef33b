// Helpers for tests of modeller commands: a document with a recording handler, the check
// that a refusal changed nothing, the walk of a closed loop and a line section over curves.
#pragma once

#include <gtest/gtest.h>

#include <functional>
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

// A line section with valid properties owning the curves.
void AddLineSection(Section_Modeler& doc, int id, const std::vector<int>& curves);

}  // namespace zyrtest
