// Modeller helpers for tests: a state dump, point and curve builders and the journal round trip.
//
// DumpModeller: a text dump of a modeller document: every field of every entity in ascending id
// order, section records included, doubles written with %a (exact), and the settings. Left
// out are what the journal does not restore or what commands change unrecorded: work marks,
// the traced maps of sections, the document's id counters, the current UCS, the last
// reported point and the selection lists. Undo tests compare dumps byte for byte.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

class Curve;
class Point;
class Section_Modeler;
class UCS;

namespace zyrtest {

std::string DumpModeller(const Section_Modeler& doc);

// Adds a point at global (x, y) under the document's next point id.
Point* AddPoint(Section_Modeler& doc, double x, double y);
// Adds a curve through the point ids under the document's next curve id.
Curve* AddCurve(Section_Modeler& doc, std::vector<int> point_ids);
// Adds a UCS with origin (x, y) and angle (degrees) under the next UCS id; answers its id.
int AddUCS(Section_Modeler& doc, double x, double y, double angle);
// The global coordinates of a position in the UCS, worked out here (rotation, then the
// shift; UCS 0 copies) so that tests do not lean on UCS::ToGlobal.
void UcsToGlobal(const UCS& ucs, const double local[2], double global[2]);

// Runs the command (which must answer true) and checks the journal round trip: Undo gives
// back the dump from before, byte for byte, Redo the dump from after, and a second
// Undo/Redo pair does the same again. The document is left as the command made it.
::testing::AssertionResult UndoRedoRoundTrip(Section_Modeler& doc, const std::function<bool()>& command);

}  // namespace zyrtest
