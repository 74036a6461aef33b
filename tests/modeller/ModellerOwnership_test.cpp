// Ownership of the modeller's entities, section records and journal steps when an allocation
// fails part way through a command, an undo or a redo: each is run with its k-th allocation
// failing, for every k until it completes, and the document is destroyed afterwards. The
// sanitizer build reports what a path leaks or releases twice. The binary's operator new is the
// support allocator, told to fail.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <vector>

#include "tests/support/AllocationCounter.h"
#include "tests/support/RecordingMessageHandler.h"
#include "zyrbase/modeller/Section_Modeler.h"

namespace {

// A rectangle with a circle inside it, drawn as free curves.
std::vector<int> drawRectangleAndCircle(Section_Modeler& doc) {
  const double p1[2] = {0.0, 0.0}, p2[2] = {4.0, 3.0}, centre[2] = {2.0, 1.5};
  doc.CreateRectangle(p1, p2, 1, 0.0);
  doc.CreateCircle(centre, 0.5, 30.0, 1, 0.0, 0.0);
  std::vector<int> ids;
  for (const auto& c : doc.curves) ids.push_back(c.first);
  return ids;
}

int generate(Section_Modeler& doc, const std::vector<int>& ids) {
  const int color[3] = {0, 0, 0};
  return doc.GenerateSection("S", 1, ids, false, 0.0, color, "");
}

enum Step { kDraw, kGenerate, kUndo, kRedo, kDelete, kUndoDelete };

// Runs the step on a document made without failures up to it, with the k-th allocation of the
// step failing, for every k (in growing strides) until it runs through.
void sweep(Step step) {
  {
    zyrtest::RecordingMessageHandler handler;
    std::unique_ptr<Section_Modeler> doc;
    std::vector<int> ids;
    int section = 0;
    const auto prepare = [&] {
      doc = std::make_unique<Section_Modeler>(0.001, handler);
      if (step == kDraw) return;
      ids = drawRectangleAndCircle(*doc);
      if (step == kGenerate) return;
      section = generate(*doc, ids);
      ASSERT_GT(section, 0);
      if (step == kUndo || step == kDelete) return;
      if (step == kRedo) {
        ASSERT_TRUE(doc->Undo(false));
        return;
      }
      ASSERT_TRUE(doc->DeleteSections({section}, true, true, false));
    };
    const std::function<void()> ops[] = {
        [&] { drawRectangleAndCircle(*doc); },
        [&] { generate(*doc, ids); },
        [&] { doc->Undo(false); },
        [&] { doc->Redo(); },
        [&] { doc->DeleteSections({section}, true, true, false); },
        [&] { doc->Undo(false); },
    };
    prepare();
    int failures = 0;
    for (long k = 0;; k += 1 + k / 16) {
      bool failed = false;
      zyrtest::FailAllocationAfter(k);
      try {
        ops[step]();
      } catch (const std::bad_alloc&) {
        failed = true;
      }
      zyrtest::FailAllocationAfter(-1);
      if (!failed) break;
      ++failures;
      prepare();  // the document that failed goes with everything it holds
    }
    EXPECT_GT(failures, 3);
  }
}

}  // namespace

TEST(ModellerOwnership, DrawingWhoseAllocationFails) { sweep(kDraw); }
TEST(ModellerOwnership, GeneratingASectionWhoseAllocationFails) { sweep(kGenerate); }
TEST(ModellerOwnership, UndoWhoseAllocationFails) { sweep(kUndo); }
TEST(ModellerOwnership, RedoWhoseAllocationFails) { sweep(kRedo); }
TEST(ModellerOwnership, DeletingWhoseAllocationFails) { sweep(kDelete); }
TEST(ModellerOwnership, UndoOfADeletionWhoseAllocationFails) { sweep(kUndoDelete); }
