// Section arrangement in a matrix of equal cells, and the assignment of a material to domains
// of sections with the invalidation of the properties that the change makes out of date.
//
// The arrangement orders its sections with one sort (by name, or by value and then id), and
// computes every bounding box before the journal step opens; each box is written, moved with
// its section, only after the section is recorded, so one undo gives back the model exactly.
#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "zyrbase/math/math_lib.h"
#include "zyrbase/modeller/Modeler_CountText.h"
#include "zyrbase/modeller/Modeler_IdLists.h"
#include "zyrbase/modeller/Section_Modeler.h"

namespace {

constexpr double kEmptyBoxMin = 1e35;
constexpr double kEmptyBoxMax = -1e35;

// A section of the arrangement with the box of its curves (global; x min, y min, x max, y max).
struct Placed {
  Section* section = nullptr;
  double box[4] = {kEmptyBoxMin, kEmptyBoxMin, kEmptyBoxMax, kEmptyBoxMax};
};

void widen(double box[4], const double p[2]) {
  box[0] = std::min(box[0], p[0]);
  box[1] = std::min(box[1], p[1]);
  box[2] = std::max(box[2], p[0]);
  box[3] = std::max(box[3], p[1]);
}

// The box of the section's curves: the points of a plane section, the width rectangles of the
// segments of a line section. False, with the missing object reported, when one is missing.
bool sectionBox(Section_Modeler& doc, Placed& placed, bool& answer) {
  const Section& s = *placed.section;
  for (const int c : s.curve_ids) {
    const Curve* curve = doc.GetCurve(c);
    if (!curve) {
      answer = doc.message_handler.InvalidCurveId(c);
      return false;
    }
    const Point* previous = nullptr;
    for (const int p : curve->point_ids) {
      const Point* point = doc.GetPoint(p);
      if (!point) {
        answer = doc.message_handler.InvalidPointId(p);
        return false;
      }
      const double xy[2] = {point->x, point->y};
      if (s.type == 1) {
        widen(placed.box, xy);
      } else if (previous) {
        const double a[2] = {previous->x, previous->y};
        double corners[4][2] = {{a[0], a[1]}, {a[0], a[1]}, {xy[0], xy[1]}, {xy[0], xy[1]}};
        math_lib::line_rectangle_2d(a, xy, curve->alignment, curve->width, corners[0], corners[1], corners[2],
                                    corners[3]);
        for (const double* corner : corners) widen(placed.box, corner);
      }
      previous = point;
    }
  }
  return true;
}

// Rows and columns for n sections (n > 1): given ones that cannot hold the sections, or that
// leave a row or a column empty, give way to chosen ones.
void matrixSize(int n, int& rows, int& columns) {
  if (rows < 0) rows = 0;
  if (columns < 0) columns = 0;
  if (rows != 0 && columns != 0 &&
      (n <= rows || n <= columns || static_cast<long long>(rows) * columns < static_cast<long long>(n)))
    columns = 0;
  if (rows == 0)
    rows = columns > 0 ? math_lib::round_up(double(n) / columns) : math_lib::round_up(std::sqrt(double(n)));
  if (columns == 0) columns = math_lib::round_up(double(n) / rows);
  // A huge given count can round the other one down to 0; a matrix has at least one of each.
  rows = std::max(rows, 1);
  columns = std::max(columns, 1);
}

// The ordering value of order codes 2 to 7; false when the section carries none.
bool orderValue(const Section& s, int order, double& value) {
  if (order == 2) {
    value = s.location;
    return s.has_location;
  }
  if (!s.properties_valid) return false;
  const double values[5] = {s.area, s.ixx, s.iyy, s.ixy, s.torsion_constant};
  value = values[order - 3];
  return true;
}

// Ascending value, then ascending id; values that are no number go last.
bool valueBefore(const std::pair<double, int>& a, const std::pair<double, int>& b) {
  const bool nanA = std::isnan(a.first), nanB = std::isnan(b.first);
  if (nanA != nanB) return nanB;
  if (!nanA && a.first != b.first) return a.first < b.first;
  return a.second < b.second;
}

// The arranged order of codes 2 to 7. False when no section carries the value and the user
// declines the order of creation.
bool orderByValue(Section_Modeler& doc, const std::vector<Placed>& placed, int order, std::vector<int>& out) {
  std::vector<std::pair<double, int>> candidates;
  std::vector<int> rest;
  for (const Placed& p : placed) {
    double value = 0.0;
    if (orderValue(*p.section, order, value))
      candidates.emplace_back(value, p.section->id);
    else
      rest.push_back(p.section->id);
  }
  if (candidates.empty()) {
    const char* question = order == 2 ? "No active section is specified with its location.\n\nArrange the active "
                                        "sections in the order of creation?"
                                      : "No active section has the calculated properties.\n\nArrange the active "
                                        "sections in the order of creation?";
    if (doc.message_handler.Ask(question, 1) == 2) return false;
  }
  std::sort(candidates.begin(), candidates.end(), valueBefore);
  std::sort(rest.begin(), rest.end());
  for (const auto& c : candidates) out.push_back(c.second);
  out.insert(out.end(), rest.begin(), rest.end());
  // By location the list runs backwards: the sections without a location first (descending
  // id), then the located ones from the highest location down.
  if (order == 2 && !candidates.empty()) std::reverse(out.begin(), out.end());
  return true;
}

}  // namespace

bool Section_Modeler::ArrangeSections(std::vector<int> ids, int order, int rows, int columns, bool journal) {
  if (order < 0 || order > 7) return message_handler.Error("Invalid arrangement order.");
  // A section listed twice would be placed twice, the second time from its old box.
  modeler_ids::KeepFirstOccurrences(ids);
  const int n = int(ids.size());
  if (n <= 1) return false;
  matrixSize(n, rows, columns);

  std::vector<Placed> placed(ids.size());
  double width = 0.0, height = 0.0;
  for (size_t k = 0; k < ids.size(); ++k) {
    placed[k].section = GetSection(ids[k]);
    if (!placed[k].section) return message_handler.InvalidSectionId(ids[k]);
    bool answer = false;
    if (!sectionBox(*this, placed[k], answer)) return answer;
    width = std::max(width, placed[k].box[2] - placed[k].box[0]);
    height = std::max(height, placed[k].box[3] - placed[k].box[1]);
  }
  const double gap = std::max(width, height) / 20.0;
  const double cellWidth = width + gap, cellHeight = height + gap;

  std::vector<int> ordered;
  if (order == 0) {
    ordered = ids;
    std::sort(ordered.begin(), ordered.end());
  } else if (order == 1) {
    // Byte order of the name keys; equal names keep the given order.
    std::vector<std::pair<std::string, int>> keyed(placed.size());
    for (size_t k = 0; k < placed.size(); ++k) {
      GetNameKey(placed[k].section->name, keyed[k].first);
      keyed[k].second = placed[k].section->id;
    }
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first.compare(b.first) < 0; });
    for (const auto& k : keyed) ordered.push_back(k.second);
  } else if (!orderByValue(*this, placed, order, ordered)) {
    return false;
  }

  if (journal) {
    BeginUndoStep();
    SetUndoMessage("Arrange all sections");
  }
  std::unordered_map<int, const Placed*> byId;
  for (const Placed& p : placed) byId[p.section->id] = &p;
  // Where each point stood before the first section through it moved it: a later section
  // through the same point moves a twin from there, so each section moves whole. A point that
  // a curve outside the arrangement also uses stays with that curve, and the section moves a
  // twin of it, as a translation does.
  std::unordered_map<int, std::pair<double, double>> movedFrom;
  std::unordered_set<int> arrangedCurves;
  for (const Placed& p : placed) arrangedCurves.insert(p.section->curve_ids.begin(), p.section->curve_ids.end());
  // The sections whose centroid each point is: a curve of another section through one does not
  // take it along.
  std::unordered_map<int, int> centroidOf = centroidPointSections();
  std::vector<int> newPoints;
  const double left = -(cellWidth * columns) / 2.0;
  const double top = (cellHeight * rows) / 2.0;
  for (size_t k = 0; k < ordered.size(); ++k) {
    const Placed& p = *byId[ordered[k]];
    Section* s = p.section;
    RecordOldSection(s, false);
    const double cx = left + cellWidth * (double(k % columns) + 0.5);
    const double cy = top - cellHeight * (double(k / columns) + 0.5);
    const double dx = cx - (p.box[0] + p.box[2]) / 2.0;
    const double dy = cy - (p.box[1] + p.box[3]) / 2.0;
    for (auto& v : s->vertices) math_lib::translate_2d(v.second->x, v.second->y, dx, dy);
    for (auto& nd : s->nodes) math_lib::translate_2d(nd.second->x, nd.second->y, dx, dy);

    std::vector<int> pointIds;
    for (const int c : s->curve_ids) {
      const std::vector<int>& pts = GetCurve(c)->point_ids;
      pointIds.insert(pointIds.end(), pts.begin(), pts.end());
    }
    modeler_ids::SortUnique(pointIds);
    const std::unordered_set<int> ownCurves(s->curve_ids.begin(), s->curve_ids.end());
    std::unordered_set<int> movedHere;
    std::map<int, int> twins;
    for (int id : pointIds) {
      const auto earlier = movedFrom.find(id);
      const std::vector<int>& allUsers = GetCurvesUsingPoint(id);
      const auto owner = centroidOf.find(id);
      const bool outside =
          (owner != centroidOf.end() && owner->second != s->id) ||
          std::any_of(allUsers.begin(), allUsers.end(), [&](int c) { return arrangedCurves.count(c) == 0; });
      if (earlier != movedFrom.end() || outside) {
        std::vector<int> users;
        for (const int c : allUsers)
          if (ownCurves.count(c)) users.push_back(c);
        const Point* stay = GetPoint(id);
        const double at[2] = {earlier != movedFrom.end() ? earlier->second.first : stay->x,
                              earlier != movedFrom.end() ? earlier->second.second : stay->y};
        const int twin = twinPointForCurves(id, at, users, newPoints);
        twins[id] = twin;
        id = twin;
      }
      Point* point = GetPoint(id);
      movedFrom.emplace(id, std::make_pair(point->x, point->y));
      movedHere.insert(id);
      RecordOldPoint(point, false);
      MovePoint(point, point->x + dx, point->y + dy);
    }
    if (s->properties_valid) {
      const int c = s->centroid_point_id;
      const auto twin = twins.find(c);
      const int movedWith = twin != twins.end() ? twin->second : movedHere.count(c) ? c : 0;
      const double d[2] = {dx, dy};
      const int now = moveCentroidPoint(s, d, movedWith, newPoints);
      if (now != c) {
        centroidOf.erase(c);
        centroidOf.emplace(now, s->id);
      }
    }
    s->min_uv[0] = p.box[0] + dx;
    s->min_uv[1] = p.box[1] + dy;
    s->max_uv[0] = p.box[2] + dx;
    s->max_uv[1] = p.box[3] + dy;
  }
  if (!newPoints.empty()) SelectPoints(newPoints, true);
  if (journal) {
    char text[kModelerMessageBufferSize];
    PrintfToBuffer(text, "%d sections are arranged in %d X %d matrix.", n, rows, columns);
    message_handler.Print(text, 0);
  }
  return true;
}

bool Section_Modeler::AssignDomainMaterial(const std::vector<Section_Domain>& domains, int materialId, bool setBase) {
  if (materialId < 0) return message_handler.Error("Material ID is invalid.");
  const Material* material = materialId != 0 ? GetMaterial(materialId) : nullptr;
  if (materialId != 0 && !material) return message_handler.InvalidMaterialId(materialId);

  // The domains named for each section.
  std::unordered_map<int, std::unordered_set<int>> named;
  for (const Section_Domain& d : domains) named[d.section_id].insert(d.domain_id);
  // Sections whose valid properties the assignment makes out of date: several area domains
  // of mixed materials, or of one material with some domain left out of the assignment.
  std::unordered_set<int> examined;
  std::vector<Section*> invalidated;
  for (const Section_Domain& d : domains) {
    Section* s = GetSection(d.section_id);
    if (!s) return message_handler.InvalidSectionId(d.section_id);
    if (s->properties_valid && examined.insert(s->id).second) {
      int reference = 0, count = 0;
      bool mixed = false;
      for (const auto& entry : s->domains) {
        const Section::Domain& domain = *entry.second;
        if (!domain.active) continue;
        ++count;
        if (reference == 0)
          reference = domain.material_id;
        else if (domain.material_id != reference)
          mixed = true;
      }
      if (count > 1) {
        const std::unordered_set<int>& mine = named[s->id];
        const bool allNamed = std::all_of(s->domains.begin(), s->domains.end(),
                                          [&](const auto& entry) { return mine.count(entry.first) != 0; });
        if (mixed || !allNamed) invalidated.push_back(s);
      }
    }
    if (!s->GetDomain(d.domain_id)) return message_handler.SectionDataError(s->id, s->name);
  }

  char text[kModelerMessageBufferSize];
  BeginUndoStep();
  SetUndoMessage(modeler_text::Counted(text, int(domains.size()), "Assign material to 1 domain",
                                       "Assign material to %d domains"));
  for (const Section_Domain& d : domains) {
    Section* s = GetSection(d.section_id);
    RecordOldSection(s, false);
    s->GetDomain(d.domain_id)->material_id = materialId;
    if (setBase) s->base_material_id = materialId;
  }
  for (Section* s : invalidated) InvalidateSectionProperties(s);
  if (!invalidated.empty())
    message_handler.Warning(modeler_text::Counted(
        text, int(invalidated.size()),
        "The properties of 1 plane section are invalidated.\n\nRe-calculate the properties using "
        "[Properties]-[Calculate].",
        "The properties of %d plane sections are invalidated.\n\nRe-calculate the properties using "
        "[Properties]-[Calculate]."));

  const int count = int(domains.size());
  if (materialId == 0)
    modeler_text::Counted(text, count, "Material information is removed from 1 domain.",
                          "Material information is removed from %d domains.");
  else if (count == 1)
    PrintfToBuffer(text, "Material [%d:%s] is assigned to 1 domain.", materialId, material->name.c_str());
  else
    PrintfToBuffer(text, "Material [%d:%s] is assigned to %d domains.", materialId, material->name.c_str(), count);
  message_handler.Print(text, 0);
  return true;
}
