// Modeller helpers for tests: a state dump and a point builder.
//
// DumpModeller: a text dump of a modeller document: every field of every entity in ascending id
// order, section records included, doubles written with %a (exact), and the settings. Left
// out are what the journal does not restore or what commands change unrecorded: work marks,
// the traced maps of sections, the document's id counters, the current UCS, the last
// reported point and the selection lists. Undo tests compare dumps byte for byte.
#pragma once

#include <string>

class Point;
class Section_Modeler;

namespace zyrtest {

std::string DumpModeller(const Section_Modeler& doc);

// Adds a point at global (x, y) under the document's next point id.
Point* AddPoint(Section_Modeler& doc, double x, double y);

}  // namespace zyrtest
