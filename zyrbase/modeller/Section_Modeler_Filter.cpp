// Section queries: the selection filters (name, type, location, no location, a calculated
// property above or below a value), each one pass over the sections in ascending id, and the
// report of one section. None of them changes the model or the journal.
#include <string>
#include <unordered_set>
#include <vector>

#include "zyrbase/math/math_lib.h"
#include "zyrbase/modeller/Section_Modeler.h"

namespace {

// Runs the pass shared by all the selection queries. The output list is cleared first, so a query
// replaces what the caller had in it, and no match leaves it empty. The predicate receives the
// dereferenced section, so a map entry must never hold null.
template <class Match>
void selectSections(const Section_Modeler& doc, std::vector<int>& out, Match match) {
  out.clear();
  for (const auto& entry : doc.sections)
    if (match(*entry.second)) out.push_back(entry.first);
}

// A calculated property compared strictly; sections without valid properties never match.
template <class Compare>
void selectByProperty(const Section_Modeler& doc, std::vector<int>& out, double Section::*property, Compare compare) {
  // The validity flag is tested before the property is read, so numbers left from an earlier state
  // are not compared. The pointer to member lets one helper serve every calculated property.
  selectSections(doc, out, [&](const Section& s) { return s.properties_valid && compare(s.*property); });
}

// "[id:name]" of a material, or "[id:NOT DEFINED]" when no material has the id.
std::string materialTag(const Section_Modeler& doc, int id) {
  char text[kModelerMessageBufferSize];
  if (const Material* m = doc.GetMaterial(id))
    PrintfToBuffer(text, "[%d:%s]", id, m->name.c_str());
  else
    PrintfToBuffer(text, "[%d:NOT DEFINED]", id);
  // The return builds a std::string from the local buffer, so the text outlives it.
  return text;
}

}  // namespace

void Section_Modeler::SelectSectionsByName(std::string name, std::vector<int>& out) {
  // The key of the wanted name is built once, while the second string is scratch space reused for
  // each section. This relies on GetNameKey replacing its output rather than appending to it. Both
  // names pass through it, so keys are compared, not raw names.
  std::string key, other;
  GetNameKey(std::move(name), key);
  selectSections(*this, out, [&](const Section& s) {
    GetNameKey(s.name, other);
    return other == key;
  });
}

// Matches the exact integer; ReportSection prints type 1 as PLANE and collects closed loops for
// type 2.
void Section_Modeler::SelectSectionsByType(int type, std::vector<int>& out) {
  selectSections(*this, out, [&](const Section& s) { return s.type == type; });
}

void Section_Modeler::SelectSectionsByLocation(double location, std::vector<int>& out) {
  // The flag comes first because a section without a location must not match through whatever
  // number the field holds. The difference is tested with is_zero instead of comparing the two
  // doubles with ==.
  selectSections(*this, out,
                 [&](const Section& s) { return s.has_location && math_lib::is_zero(s.location - location); });
}

void Section_Modeler::SelectSectionsWithoutLocation(std::vector<int>& out) {
  selectSections(*this, out, [](const Section& s) { return !s.has_location; });
}

// With a value of 10, an area of 10.5 matches and an area of exactly 10 does not. A section equal
// to the limit is therefore in neither the above nor the below selection.
void Section_Modeler::SelectSectionsByAreaAbove(double value, std::vector<int>& out) {
  selectByProperty(*this, out, &Section::area, [&](double v) { return v > value; });
}
void Section_Modeler::SelectSectionsByAreaBelow(double value, std::vector<int>& out) {
  selectByProperty(*this, out, &Section::area, [&](double v) { return v < value; });
}
void Section_Modeler::SelectSectionsByIxxAbove(double value, std::vector<int>& out) {
  selectByProperty(*this, out, &Section::ixx, [&](double v) { return v > value; });
}
void Section_Modeler::SelectSectionsByIxxBelow(double value, std::vector<int>& out) {
  selectByProperty(*this, out, &Section::ixx, [&](double v) { return v < value; });
}
void Section_Modeler::SelectSectionsByIyyAbove(double value, std::vector<int>& out) {
  selectByProperty(*this, out, &Section::iyy, [&](double v) { return v > value; });
}
void Section_Modeler::SelectSectionsByIyyBelow(double value, std::vector<int>& out) {
  selectByProperty(*this, out, &Section::iyy, [&](double v) { return v < value; });
}
// The sign counts, not the magnitude: for a value of 2, an Ixy of -5 is not above it but is found
// by the below query.
void Section_Modeler::SelectSectionsByIxyAbove(double value, std::vector<int>& out) {
  selectByProperty(*this, out, &Section::ixy, [&](double v) { return v > value; });
}
void Section_Modeler::SelectSectionsByIxyBelow(double value, std::vector<int>& out) {
  selectByProperty(*this, out, &Section::ixy, [&](double v) { return v < value; });
}
void Section_Modeler::SelectSectionsByJAbove(double value, std::vector<int>& out) {
  selectByProperty(*this, out, &Section::torsion_constant, [&](double v) { return v > value; });
}
void Section_Modeler::SelectSectionsByJBelow(double value, std::vector<int>& out) {
  selectByProperty(*this, out, &Section::torsion_constant, [&](double v) { return v < value; });
}

bool Section_Modeler::ReportSection(int id) {
  const Section* s = GetSection(id);
  // An unknown id ends the report before anything is printed, and the handler's result becomes the
  // return value.
  if (!s) return message_handler.InvalidSectionId(id);
  char text[kModelerMessageBufferSize];

  // The registered closed loops through the curves of a line section, each once.
  std::vector<int> loops;
  if (s->type == 2) {
    // Curves can share a loop, so the set decides what is new: curves with loops {1, 2} and {2, 3}
    // give a count of 3. Curve ids that GetCurve does not resolve are skipped.
    std::unordered_set<int> seen;
    for (const int c : s->curve_ids)
      if (const Curve* curve = GetCurve(c))
        for (const int l : curve->closed_loop_ids)
          if (seen.insert(l).second) loops.push_back(l);
  }

  // Header: the optional parts make the eight forms of the line.
  std::string header;
  // The buffer is overwritten by each formatted piece, so every piece is appended to the header
  // before the next one is formatted.
  PrintfToBuffer(text, "Section [%s] - \"%s\"", s->name.c_str(), s->type == 1 ? "PLANE" : "LINE");
  header += text;
  if (s->has_location) {
    PrintfToBuffer(text, ", Location: %.3lf", s->location);
    header += text;
  }
  if (!loops.empty()) {
    PrintfToBuffer(text, ", N(Closed loop): %d", int(loops.size()));
    header += text;
  }
  // Counts the listed ids, including those that GetCurve would not resolve.
  PrintfToBuffer(text, ", N(Curve): %d", int(s->curve_ids.size()));
  header += text;
  if (!s->elements.empty()) {
    PrintfToBuffer(text, ", N(Element): %d", int(s->elements.size()));
    header += text;
  }
  // The header goes in as an argument of "%s", so a percent sign in the section name is not read
  // as a format.
  PrintfToBuffer(text, "%s", header.c_str());
  message_handler.Print(text, 0);

  // Materials of the area domains, each once, in order of first appearance.
  std::vector<int> materialIds;
  std::unordered_set<int> seenMaterials;
  for (const auto& entry : s->domains) {
    const Section::Domain& d = *entry.second;
    // The insert comes last, so inactive domains and material id 0 never enter the set. Active
    // domains with materials 3, 0, 5, 3 give 3, 5.
    if (d.active && d.material_id != 0 && seenMaterials.insert(d.material_id).second)
      materialIds.push_back(d.material_id);
  }
  if (!materialIds.empty()) {
    std::string line = "> Domain material: ";
    for (size_t k = 0; k < materialIds.size(); ++k) {
      if (k) line += ", ";
      line += materialTag(*this, materialIds[k]);
    }
    message_handler.Print(line, 0);
  }

  // The material the properties were calculated with stands for the base material.
  const int base = s->properties_valid && s->property_material_id != 0 ? s->property_material_id : s->base_material_id;
  // Id 0 means no material and drops the line. With property material 4 and base material 7, the
  // line shows 4 while the properties are valid and 7 once they are not.
  if (base != 0) message_handler.Print("* Base material: " + materialTag(*this, base), 0);
  // Missing properties are not a failure: the report just ends here, since all that follows
  // depends on the calculated values.
  if (!s->properties_valid) return true;

  // %g keeps six significant digits, so 1234567 prints as 1.23457e+06.
  PrintfToBuffer(text, "> A: %g, Ixx: %g, Iyy: %g, Ixy: %g, J: %g", s->area, s->ixx, s->iyy, s->ixy,
                 s->torsion_constant);
  message_handler.Print(text, 0);
  // If the centroid point cannot be found, only this line is left out and the report still
  // succeeds.
  if (const Point* centroid = GetPoint(s->centroid_point_id)) {
    const UCS* ucs = GetCurrentUCS();
    const double g[2] = {centroid->x, centroid->y};
    // A current UCS with id 0 is treated as the global system, so one pair of coordinates is
    // enough. Otherwise the global pair is converted into a separate array, because both pairs are
    // printed.
    if (ucs->id != 0) {
      double local[2];
      ucs->ToLocal(g, local);
      PrintfToBuffer(text, "> Centroid point [%d] - UCS: (%.3lf, %.3lf), GCS: (%.3lf, %.3lf)", centroid->id, local[0],
                     local[1], g[0], g[1]);
    } else {
      PrintfToBuffer(text, "> Centroid point [%d] - (%.3lf, %.3lf)", centroid->id, g[0], g[1]);
    }
    message_handler.Print(text, 0);
  }
  return true;
}
