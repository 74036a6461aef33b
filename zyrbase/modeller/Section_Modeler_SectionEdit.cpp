// Section editing commands: redefinition (name, location, colour), translation, rotation and
// deletion of existing sections.
//
// A section id listed twice is taken once, in the order of its first appearance, so that no
// section moves twice and the messages count distinct sections. Every object is looked up
// before the journal step opens; after that the commands work on what they found. The curves
// through a moved point come from the point-to-curves index, so each command is near-linear
// in the sections, curves and points it touches.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "zyrbase/math/math_lib.h"
#include "zyrbase/modeller/Modeler_CountText.h"
#include "zyrbase/modeller/Modeler_Finite.h"
#include "zyrbase/modeller/Modeler_IdLists.h"
#include "zyrbase/modeller/Section_Modeler.h"

namespace {

// The sections of a command, each once, with their curves and the points of those curves.
struct SectionSet {
  std::vector<Section*> sections;
  // Curves in section order.
  std::vector<int> curve_ids;
  // Ascending, each once.
  std::vector<int> point_ids;
};

// Looks up every section, each of its curves and each point of those; false, with the first
// missing object reported and the hook's answer in `answer`, when one is missing.
bool collectSections(Section_Modeler& doc, std::vector<int> ids, SectionSet& out, bool& answer) {
  modeler_ids::KeepFirstOccurrences(ids);
  for (const int id : ids) {
    Section* s = doc.GetSection(id);
    if (!s) {
      answer = doc.message_handler.InvalidSectionId(id);
      return false;
    }
    out.sections.push_back(s);
    for (const int c : s->curve_ids) {
      const Curve* curve = doc.GetCurve(c);
      if (!curve) {
        answer = doc.message_handler.InvalidCurveId(c);
        return false;
      }
      out.curve_ids.push_back(c);
      for (const int p : curve->point_ids) {
        if (!doc.GetPoint(p)) {
          answer = doc.message_handler.InvalidPointId(p);
          return false;
        }
        out.point_ids.push_back(p);
      }
    }
  }
  modeler_ids::SortUnique(out.point_ids);
  return true;
}

void setCountedUndoMessage(Section_Modeler& doc, size_t n, const char* one, const char* many) {
  char text[kModelerMessageBufferSize];
  doc.SetUndoMessage(modeler_text::Counted(text, int(n), one, many));
}

void printCounted(Section_Modeler& doc, size_t n, const char* one, const char* many) {
  char text[kModelerMessageBufferSize];
  doc.message_handler.Print(modeler_text::Counted(text, int(n), one, many), 0);
}

// The first other section whose name key equals the key, or null.
const Section* sectionNamed(Section_Modeler& doc, const std::string& key, int skip) {
  std::string other;
  for (const auto& entry : doc.sections) {
    if (entry.first == skip) continue;
    doc.GetNameKey(entry.second->name, other);
    if (other == key) return entry.second;
  }
  return nullptr;
}

// The first other located section within 1e-6 of the location, or null.
const Section* sectionLocatedAt(const Section_Modeler& doc, double location, int skip) {
  for (const auto& entry : doc.sections) {
    const Section& s = *entry.second;
    if (entry.first != skip && s.has_location && math_lib::is_zero(s.location - location)) return &s;
  }
  return nullptr;
}

}  // namespace

int Section_Modeler::twinPointForCurves(int pointId, const double at[2], const std::vector<int>& curveIds,
                                        std::vector<int>& newPoints) {
  const int twin = obtainPoint(0, at, newPoints);
  for (const int c : curveIds) {
    Curve* curve = GetCurve(c);
    if (!curve) continue;
    RecordOldCurve(curve, false);
    std::vector<int> pts = curve->point_ids;
    std::replace(pts.begin(), pts.end(), pointId, twin);
    SetCurvePointIds(curve, std::move(pts));
  }
  return twin;
}

std::vector<int> Section_Modeler::separateMovedPoints(const std::vector<int>& movedCurveIds, std::vector<int>& pointIds,
                                                      const std::vector<Section*>& movedSections) {
  const std::unordered_set<int> moved(movedCurveIds.begin(), movedCurveIds.end());
  // The centroid points of the sections that stay: a moved curve through one leaves it there.
  std::unordered_set<int> movedIds;
  for (const Section* s : movedSections) movedIds.insert(s->id);
  std::unordered_set<int> staying;
  for (const auto& [point, owner] : centroidPointSections())
    if (!movedIds.count(owner)) staying.insert(point);
  std::vector<int> newPoints;
  for (int& p : pointIds) {
    const std::vector<int>& users = GetCurvesUsingPoint(p);
    if (!staying.count(p) && std::all_of(users.begin(), users.end(), [&](int c) { return moved.count(c) != 0; }))
      continue;
    std::vector<int> movedUsers;
    for (const int c : users)
      if (moved.count(c)) movedUsers.push_back(c);
    const Point* old = GetPoint(p);
    const double at[2] = {old->x, old->y};
    p = twinPointForCurves(p, at, movedUsers, newPoints);
  }
  return newPoints;
}

int Section_Modeler::moveCentroidPoint(Section* section, const double d[2], int movedWith,
                                      std::vector<int>& newPoints) {
  Point* centroid = GetPoint(section->centroid_point_id);
  if (!centroid) return 0;
  if (movedWith == 0) {
    if (GetCurvesUsingPoint(centroid->id).empty()) {
      RecordOldPoint(centroid, false);
      MovePoint(centroid, centroid->x + d[0], centroid->y + d[1]);
      return centroid->id;
    }
    const double at[2] = {centroid->x + d[0], centroid->y + d[1]};
    movedWith = obtainPoint(0, at, newPoints);
  }
  section->centroid_point_id = movedWith;
  return movedWith;
}

bool Section_Modeler::RedefineSection(int id, std::string name, bool setLocation, double location, bool setColor,
                                      const int* color) {
  // Without colour values there is no colour to set.
  if (!color) setColor = false;
  if (name.empty() && !setLocation && !setColor) return false;
  Section* section = GetSection(id);
  if (!section) return message_handler.InvalidSectionId(id);

  char text[kModelerMessageBufferSize];
  bool rename = !name.empty();
  if (rename) {
    std::string key;
    GetNameKey(name, key);
    if (const Section* other = sectionNamed(*this, key, id)) {
      PrintfToBuffer(text, "Name \"%s\" is already used by the section [%s].\n\nRename the section [%s] anyway?",
                     name.c_str(), other->name.c_str(), section->name.c_str());
      if (message_handler.Ask(text, 2) == 2) rename = false;
    }
  }
  bool relocate = setLocation;
  if (relocate) {
    if (const Section* other = sectionLocatedAt(*this, location, id)) {
      PrintfToBuffer(text,
                     "Location %.3lf is already assigned to the section [%s].\n\nRelocate the section [%s] to the same "
                     "location anyway?",
                     location, other->name.c_str(), section->name.c_str());
      if (message_handler.Ask(text, 2) == 2) relocate = false;
    }
  }
  if (!rename && !relocate && !setColor) return false;

  RecordOldSection(section, true);
  PrintfToBuffer(text, "Redefine section [%s]", section->name.c_str());
  SetUndoMessage(text);
  if (rename) section->name = name;
  if (relocate) {
    section->has_location = true;
    section->location = location;
  }
  if (setColor) std::copy(color, color + 3, section->color_rgb);
  PrintfToBuffer(text, "Section [%s] is redefined.", section->name.c_str());
  message_handler.Print(text, 0);
  return true;
}

namespace {

// Every point, vertex and mesh node of the sections has a finite place after the move (a far
// section moved farther, or turned about a far centre, can overflow to inf or NaN).
template <class Move>
bool movesFinite(const Section_Modeler& doc, const SectionSet& set, Move move) {
  const auto finite = [&](double x, double y) {
    double g[2] = {x, y};
    move(g);
    return std::isfinite(g[0]) && std::isfinite(g[1]);
  };
  for (const int p : set.point_ids)
    if (const Point* point = doc.GetPoint(p); !finite(point->x, point->y)) return false;
  for (const Section* s : set.sections) {
    for (const auto& v : s->vertices)
      if (!finite(v.second->x, v.second->y)) return false;
    for (const auto& n : s->nodes)
      if (!finite(n.second->x, n.second->y)) return false;
  }
  return true;
}

}  // namespace

bool Section_Modeler::TranslateSections(const std::vector<int>& ids, double dx, double dy) {
  if (const char* refusal = modeler_finite::IntervalRefusal(dx, dy, tolerance)) return message_handler.Error(refusal);
  SectionSet set;
  bool answer = false;
  if (!collectSections(*this, ids, set, answer)) return answer;
  double move[2] = {dx, dy};
  math_lib::rotate_2d(move, GetCurrentUCS()->gcs_angle);
  if (!movesFinite(*this, set, [&](double* g) { math_lib::translate_2d(g, move[0], move[1]); }))
    return message_handler.Error("Interval should be greater than 0.");

  BeginUndoStep();
  setCountedUndoMessage(*this, set.sections.size(), "Translate 1 section", "Translate %d sections");
  const std::vector<int> before = set.point_ids;
  std::vector<int> newPoints = separateMovedPoints(set.curve_ids, set.point_ids, set.sections);
  std::map<int, int> twins;
  for (size_t k = 0; k < before.size(); ++k)
    if (set.point_ids[k] != before[k]) twins[before[k]] = set.point_ids[k];

  // A vector is turned with the UCS, not shifted with its origin.
  double d[2] = {dx, dy};
  math_lib::rotate_2d(d, GetCurrentUCS()->gcs_angle);
  // Points moved once only: a centroid that is also a curve point moves with the curves.
  std::unordered_set<int> moved(set.point_ids.begin(), set.point_ids.end());
  for (Section* s : set.sections) {
    RecordOldSection(s, false);
    for (auto& v : s->vertices) math_lib::translate_2d(v.second->x, v.second->y, d[0], d[1]);
    if (s->properties_valid) {
      const int c = s->centroid_point_id;
      const auto twin = twins.find(c);
      const int movedWith = twin != twins.end() ? twin->second : moved.count(c) ? c : 0;
      moved.insert(moveCentroidPoint(s, d, movedWith, newPoints));
    }
    for (auto& n : s->nodes) math_lib::translate_2d(n.second->x, n.second->y, d[0], d[1]);
  }
  for (const int p : set.point_ids) {
    Point* point = GetPoint(p);
    RecordOldPoint(point, false);
    MovePoint(point, point->x + d[0], point->y + d[1]);
  }
  if (!newPoints.empty()) SelectPoints(newPoints, true);
  printCounted(*this, set.sections.size(), "1 section is moved by translation.", "%d sections are moved by translation.");
  return true;
}

bool Section_Modeler::RotateSections(std::vector<int> ids, const double* centre, double angle) {
  if (!centre) return message_handler.Error("The position is missing.");
  // An angle or a centre that is no finite number would turn every point into NaN.
  if (!modeler_finite::RotationAngle(angle))
    return message_handler.Error("Rotation angle cannot be 0.");
  if (!std::isfinite(centre[0]) || !std::isfinite(centre[1])) return message_handler.Error("The position is missing.");
  SectionSet set;
  bool answer = false;
  if (!collectSections(*this, std::move(ids), set, answer)) return answer;
  double turn[2];
  GetCurrentUCS()->ToGlobal(centre, turn);
  if (!movesFinite(*this, set, [&](double* g) { math_lib::rotate_2d(g, turn, angle); }))
    return message_handler.Error("The position is missing.");
  size_t invalidated = 0;
  for (const Section* s : set.sections) invalidated += s->properties_valid ? 1 : 0;

  BeginUndoStep();
  setCountedUndoMessage(*this, set.sections.size(), "Rotate 1 section", "Rotate %d sections");
  const std::vector<int> newPoints = separateMovedPoints(set.curve_ids, set.point_ids, set.sections);

  double c[2];
  GetCurrentUCS()->ToGlobal(centre, c);
  for (Section* s : set.sections) {
    RecordOldSection(s, false);
    for (auto& v : s->vertices) {
      double xy[2] = {v.second->x, v.second->y};
      math_lib::rotate_2d(xy, c, angle);
      v.second->x = xy[0];
      v.second->y = xy[1];
    }
    // The mesh and the centroid do not survive a rotation.
    if (s->properties_valid) InvalidateSectionProperties(s);
  }
  for (const int p : set.point_ids) {
    Point* point = GetPoint(p);
    RecordOldPoint(point, false);
    double xy[2] = {point->x, point->y};
    math_lib::rotate_2d(xy, c, angle);
    MovePoint(point, xy[0], xy[1]);
  }
  if (invalidated > 0) {
    char text[kModelerMessageBufferSize];
    message_handler.Warning(modeler_text::Counted(
        text, int(invalidated),
        "The properties of 1 section are invalidated.\n\nRe-calculate the properties using [Properties]-[Calculate].",
        "The properties of %d sections are invalidated.\n\nRe-calculate the properties using "
        "[Properties]-[Calculate]."));
  }
  if (!newPoints.empty()) SelectPoints(newPoints, true);
  printCounted(*this, set.sections.size(), "1 section is moved by rotation.", "%d sections are moved by rotation.");
  return true;
}

bool Section_Modeler::DeleteSections(const std::vector<int>& ids, bool deleteCurves, bool newUndoStep, bool report) {
  SectionSet set;
  bool answer = false;
  if (!collectSections(*this, ids, set, answer)) return answer;
  std::vector<int> curveIds = set.curve_ids;
  modeler_ids::SortUnique(curveIds);

  if (newUndoStep) {
    BeginUndoStep();
    setCountedUndoMessage(*this, set.sections.size(), "Delete 1 section", "Delete %d sections");
  }
  for (Section* s : set.sections) {
    RecordOldSection(s, false);
    // A centroid point that a curve uses stays: a surviving curve keeps it, and with the curves
    // deleted the unused-point pass below deletes it when nothing uses it any more.
    if (s->properties_valid) {
      Point* centroid = GetPoint(s->centroid_point_id);
      if (centroid && GetCurvesUsingPoint(centroid->id).empty()) {
        RecordOldPoint(centroid, false);
        DeleteEntity<Point>(centroid->id);
      }
    }
    DeleteEntity<Section>(s->id);
  }
  const size_t deleted = set.sections.size();
  set.sections.clear();

  if (!deleteCurves) {
    for (const int c : curveIds) {
      Curve* curve = GetCurve(c);
      RecordOldCurve(curve, false);
      curve->section_id = 0;
    }
  } else {
    std::vector<int> pointIds;
    std::vector<int> loopIds;
    std::unordered_set<int> seenLoops;
    for (const int c : curveIds) {
      Curve* curve = GetCurve(c);
      RecordOldCurve(curve, false);
      pointIds.insert(pointIds.end(), curve->point_ids.begin(), curve->point_ids.end());
      for (const int l : curve->closed_loop_ids)
        if (seenLoops.insert(l).second) loopIds.push_back(l);
      DeleteEntity<Curve>(c);
    }
    deleteClosedLoops(loopIds);
    modeler_ids::SortUnique(pointIds);
    // A point of the deleted curves that is the centroid point of a section that stays keeps
    // marking that section's properties.
    const std::unordered_map<int, int> centroids = centroidPointSections();
    for (const int p : pointIds) {
      if (!GetCurvesUsingPoint(p).empty() || centroids.count(p)) continue;
      Point* point = GetPoint(p);
      if (!point) continue;
      RecordOldPoint(point, false);
      DeleteEntity<Point>(p);
    }
  }
  if (report) printCounted(*this, deleted, "1 section is deleted.", "%d sections are deleted.");
  return true;
}
