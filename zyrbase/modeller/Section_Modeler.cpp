// The modeller document: construction, getters, counters, current UCS, settings, the point
// search and its indexes, selection lists, section copies and journal housekeeping.
#include "zyrbase/modeller/Section_Modeler.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "zyrbase/math/math_lib.h"
#include "zyrbase/modeller/Modeler_Index.h"

namespace {

// The library's hooks: stateless stubs shared by every document built without a handler.
Message_Handler& stubHandler() {
  // Built on the first call and kept until the program ends. A document stores only a reference to
  // it, and its constructor makes that first call, so the stub is there before any document that
  // uses it and goes after it.
  static Message_Handler stub;
  return stub;
}

// The maps own their records through plain pointers, so erasing an entry alone would leak its
// record. The pointers dangle between the loop and the clear, so a record's destructor must not
// look into the map.
template <class T>
void deleteAll(std::map<int, T*>& map) {
  for (auto& entry : map) delete entry.second;
  map.clear();
}

// Makes a deep copy: each record is copy-constructed and filed under the same id, and what `to`
// held before is destroyed. The two maps must be different ones, because `to` is emptied before
// `from` is read, and no record in `from` may be null.
template <class T>
void copyRecords(const std::map<int, T*>& from, std::map<int, T*>& to) {
  deleteAll(to);
  for (const auto& entry : from) AdoptRecord(to, entry.first, std::make_unique<T>(*entry.second));
}

// The id is neither looked up nor compared with those already listed. Duplicates and ids of
// missing records may stay in the list until cleanSelection drops them at the next read.
void selectOne(std::vector<int>& list, int id, bool clearFirst) {
  if (clearFirst) list.clear();
  list.push_back(id);
}

void selectMany(std::vector<int>& list, const std::vector<int>& ids, bool replace) {
  if (replace) {
    // Needs no care when both are the same list, since assigning a vector to itself leaves it as
    // it was.
    list = ids;
  } else if (&list == &ids) {
    // A selection added to itself: a vector may not insert a range of its own.
    const std::vector<int> copy = ids;
    list.insert(list.end(), copy.begin(), copy.end());
  } else {
    list.insert(list.end(), ids.begin(), ids.end());
  }
}

// Tidies the stored list itself and then copies it out, so reading a selection also changes it:
// the order of picking is lost. The sort has to come first because std::unique only drops equal
// neighbours. With 9 deleted from the document, {7, 3, 7, 9} becomes {3, 7, 7, 9}, then {3, 7, 9},
// then {3, 7}.
template <class Exists>
void cleanSelection(std::vector<int>& list, std::vector<int>& out, Exists exists) {
  std::sort(list.begin(), list.end());
  list.erase(std::unique(list.begin(), list.end()), list.end());
  list.erase(std::remove_if(list.begin(), list.end(), [&](int id) { return !exists(id); }), list.end());
  out = list;
}

}  // namespace

Section_Modeler::Section_Modeler(double tolerance) : Section_Modeler(tolerance, stubHandler()) {}

Section_Modeler::Section_Modeler(double tolerance_, Message_Handler& handler)
    : message_handler(handler), tolerance(tolerance_), index_(std::make_unique<Modeler_Index>()) {
  // The grid takes its tolerance before any point can be added. FindPointAt later compares the two
  // and rebuilds the grid if they have drifted apart.
  index_->ResetGrid(tolerance);
  UCS gcs;
  gcs.name = "GCS";
  AddEntity(gcs);
}

// The document owns every record in these maps and the journal steps as well. The selection lists
// hold plain ids, so they own nothing, and the index is released by its own pointer after this
// body.
Section_Modeler::~Section_Modeler() {
  ClearUndoSteps();
  ClearRedoSteps();
  deleteAll(sections);
  deleteAll(closed_loops);
  deleteAll(curves);
  deleteAll(points);
  deleteAll(materials);
  deleteAll(ucss);
  deleteAll(groups);
  selected_sections.clear();
  selected_closed_loops.clear();
  selected_curves.clear();
  selected_points.clear();
}

Section* Section_Modeler::GetSection(int id) const { return GetEntity<Section>(id); }
Closed_Loop* Section_Modeler::GetClosedLoop(int id) const { return GetEntity<Closed_Loop>(id); }
Curve* Section_Modeler::GetCurve(int id) const { return GetEntity<Curve>(id); }
Point* Section_Modeler::GetPoint(int id) const { return GetEntity<Point>(id); }
Material* Section_Modeler::GetMaterial(int id) const { return GetEntity<Material>(id); }
UCS* Section_Modeler::GetUCS(int id) const { return GetEntity<UCS>(id); }
Group* Section_Modeler::GetGroup(int id) const { return GetEntity<Group>(id); }

// The counter is itself the key of the current step. The result is null when no step is stored
// under it, as right after ClearUndoSteps, which empties the map and sets the counter to 0.
UndoRedo* Section_Modeler::GetCurrentUndoStep() const {
  const auto it = undo_steps.find(undo_count);
  return it == undo_steps.end() ? nullptr : it->second;
}

UndoRedo* Section_Modeler::GetCurrentRedoStep() const {
  const auto it = redo_steps.find(redo_count);
  return it == redo_steps.end() ? nullptr : it->second;
}

// Each of these calls uses up an id, whether or not the caller goes on to store a record under it.
int Section_Modeler::NextSectionId() { return next_section_id++; }
int Section_Modeler::NextClosedLoopId() { return next_closed_loop_id++; }
int Section_Modeler::NextCurveId() { return next_curve_id++; }
int Section_Modeler::NextPointId() { return next_point_id++; }
int Section_Modeler::NextUCSId() { return next_ucs_id++; }
int Section_Modeler::NextGroupId() { return next_group_id++; }

// Not a plain getter: when the current id no longer names a UCS, for instance after its removal,
// the current id is set back to 0 for good.
UCS* Section_Modeler::GetCurrentUCS() {
  if (UCS* ucs = GetUCS(current_ucs_id)) return ucs;
  current_ucs_id = 0;
  return GetUCS(0);
}

// An unknown id does not stick. With no UCS 5, SetCurrentUCS(5) leaves 0 as the current id and
// returns that UCS, so the caller should look at the result to learn which one is in force.
UCS* Section_Modeler::SetCurrentUCS(int id) {
  current_ucs_id = id;
  return GetCurrentUCS();
}

UCS* Section_Modeler::SetCurrentUCSToGCS() {
  current_ucs_id = 0;
  return GetUCS(0);
}

void Section_Modeler::SetTolerance(double tolerance_) {
  tolerance = tolerance_;
  rebuildPointGrid();
}

void Section_Modeler::SetMeshDensity(int count_1, int count_2, double size) {
  // Kept even: an odd count (negative ones too) goes up by one; the largest int, which has no
  // int above it, goes down by one.
  const auto even = [](int count) {
    // The test is against 0 and not 1 because the remainder of a negative odd number is -1 in C++.
    // So 5 becomes 6, -3 becomes -2, and 0 stays 0.
    if (count % 2 == 0) return count;
    return count == std::numeric_limits<int>::max() ? count - 1 : count + 1;
  };
  mesh_division_count_1 = even(count_1);
  mesh_division_count_2 = even(count_2);
  mesh_size = size;
}

int Section_Modeler::FindPointAt(const double xy[2]) const {
  // Returns 0, meaning no point, for a zero, negative or NaN tolerance. Written as a negation to
  // catch NaN, which would otherwise differ from itself in the next test and rebuild the grid at
  // every call.
  if (!(tolerance > 0.0)) return 0;
  // The tolerance is a public field: a value set without SetTolerance gets its grid here.
  if (index_->GridTolerance() != tolerance) rebuildPointGrid();
  if (index_->GridUsable()) return index_->FindPoint(xy[0], xy[1], tolerance);
  // An unbounded tolerance has no cells: scan.
  for (const auto& entry : points) {
    const Point* p = entry.second;
    // The two axis tests are a cheap first sieve; the distance decides, and strictly. With a
    // tolerance of 0.1, a point off by 0.08 on both axes passes the sieve but lies about 0.113
    // away and is refused. The map runs in ascending order, so the lowest matching id wins.
    if (std::fabs(p->x - xy[0]) <= tolerance && std::fabs(p->y - xy[1]) <= tolerance &&
        math_lib::distance_2d(p->x, p->y, xy[0], xy[1]) < tolerance)
      return entry.first;
  }
  return 0;
}

bool Section_Modeler::IsInterrupted(int) { return false; }

void Section_Modeler::ClearSectionSelection() { selected_sections.clear(); }
void Section_Modeler::ClearCurveSelection() { selected_curves.clear(); }
void Section_Modeler::ClearPointSelection() { selected_points.clear(); }

void Section_Modeler::SelectSection(int id, bool clear_first) { selectOne(selected_sections, id, clear_first); }
void Section_Modeler::SelectClosedLoop(int id, bool clear_first) { selectOne(selected_closed_loops, id, clear_first); }
void Section_Modeler::SelectCurve(int id, bool clear_first) { selectOne(selected_curves, id, clear_first); }
void Section_Modeler::SelectPoint(int id, bool clear_first) { selectOne(selected_points, id, clear_first); }

void Section_Modeler::SelectSections(const std::vector<int>& ids, bool replace) { selectMany(selected_sections, ids, replace); }
void Section_Modeler::SelectClosedLoops(const std::vector<int>& ids, bool replace) {
  selectMany(selected_closed_loops, ids, replace);
}
void Section_Modeler::SelectCurves(const std::vector<int>& ids, bool replace) { selectMany(selected_curves, ids, replace); }
void Section_Modeler::SelectPoints(const std::vector<int>& ids, bool replace) { selectMany(selected_points, ids, replace); }

void Section_Modeler::GetSelectedSections(std::vector<int>& ids) {
  cleanSelection(selected_sections, ids, [this](int id) { return GetSection(id) != nullptr; });
}
void Section_Modeler::GetSelectedClosedLoops(std::vector<int>& ids) {
  cleanSelection(selected_closed_loops, ids, [this](int id) { return GetClosedLoop(id) != nullptr; });
}
void Section_Modeler::GetSelectedCurves(std::vector<int>& ids) {
  cleanSelection(selected_curves, ids, [this](int id) { return GetCurve(id) != nullptr; });
}
void Section_Modeler::GetSelectedPoints(std::vector<int>& ids) {
  cleanSelection(selected_points, ids, [this](int id) { return GetPoint(id) != nullptr; });
}

void Section_Modeler::CopySection(const Section* source, Section* target) {
  // Copying a section onto itself must stop here: copyRecords would delete the records before
  // reading them.
  if (!source || !target || source == target) return;
  target->id = source->id;
  target->type = source->type;
  target->name = source->name;
  target->base_material_id = source->base_material_id;
  std::copy(std::begin(source->color_rgb), std::end(source->color_rgb), target->color_rgb);
  std::copy(std::begin(source->min_uv), std::end(source->min_uv), target->min_uv);
  std::copy(std::begin(source->max_uv), std::end(source->max_uv), target->max_uv);
  target->has_location = source->has_location;
  target->location = source->location;
  target->properties_valid = source->properties_valid;
  target->centroid_point_id = source->centroid_point_id;
  target->property_material_id = source->property_material_id;
  target->area = source->area;
  target->ixx = source->ixx;
  target->iyy = source->iyy;
  target->ixy = source->ixy;
  target->torsion_constant = source->torsion_constant;
  std::copy(std::begin(source->property_lengths), std::end(source->property_lengths), target->property_lengths);
  std::copy(std::begin(source->property_values), std::end(source->property_values), target->property_values);
  target->curve_ids = source->curve_ids;
  // The counters travel with the records, so that ids given out later in the target do not collide
  // with the copied ones.
  target->next_domain_id = source->next_domain_id;
  target->next_loop_id = source->next_loop_id;
  target->next_edge_id = source->next_edge_id;
  target->next_facet_id = source->next_facet_id;
  target->next_vertex_id = source->next_vertex_id;
  target->next_node_id = source->next_node_id;
  target->next_element_id = source->next_element_id;
  // Pointers to the target's former domains, loops, edges and other records are invalid from here
  // on; look them up again by id.
  copyRecords(source->domains, target->domains);
  copyRecords(source->loops, target->loops);
  copyRecords(source->edges, target->edges);
  copyRecords(source->facets, target->facets);
  copyRecords(source->vertices, target->vertices);
  copyRecords(source->nodes, target->nodes);
  copyRecords(source->elements, target->elements);
}

void Section_Modeler::ClearUndoSteps() {
  deleteAll(undo_steps);
  undo_count = 0;
}

void Section_Modeler::ClearRedoSteps() {
  // A counter that is not 0 still gets reset below, even when no step is stored.
  if (redo_count == 0 && redo_steps.empty()) return;
  deleteAll(redo_steps);
  redo_count = 0;
}

void Section_Modeler::MovePoint(Point* point, double x, double y) {
  if (!point) return;
  // Compares the pointer and not just the id: a point outside the document may carry the id of one
  // inside, and moving it must leave the index alone.
  const bool inDocument = GetPoint(point->id) == point;
  // The index is given the old coordinates to find the entry, so this has to come before they are
  // overwritten. Writing x or y directly would leave the point filed at its old place.
  if (inDocument) index_->RemovePoint(point->id, point->x, point->y);
  point->x = x;
  point->y = y;
  if (inDocument) index_->AddPoint(point->id, point->x, point->y);
}

void Section_Modeler::SetCurvePointIds(Curve* curve, std::vector<int> point_ids) {
  if (!curve) return;
  const bool inDocument = GetCurve(curve->id) == curve;
  if (inDocument) index_->RemoveCurve(curve->id, curve->point_ids);
  // The list arrives by value, so a caller may pass one derived from the curve's own ids. The
  // index entry must already have been removed with the old list, as the new one may name other
  // points.
  curve->point_ids = std::move(point_ids);
  if (inDocument) index_->AddCurve(curve->id, curve->point_ids);
}

// Hands on a reference to the index's own list. Take a copy before looping over it with calls to
// SetCurvePointIds, which changes that index.
const std::vector<int>& Section_Modeler::GetCurvesUsingPoint(int point_id) const {
  return index_->CurvesOfPoint(point_id);
}

void Section_Modeler::indexAdded(Point* point) { index_->AddPoint(point->id, point->x, point->y); }
// Must run while the point still exists and has the coordinates it was indexed with; the same
// holds for a curve and its point ids.
void Section_Modeler::indexRemoved(Point* point) { index_->RemovePoint(point->id, point->x, point->y); }
void Section_Modeler::indexAdded(Curve* curve) { index_->AddCurve(curve->id, curve->point_ids); }
void Section_Modeler::indexRemoved(Curve* curve) { index_->RemoveCurve(curve->id, curve->point_ids); }

// Const so that FindPointAt can call it: the index is reached through a pointer, and its contents
// may change in a const document. Every point is filed again, so the cost grows with their number.
void Section_Modeler::rebuildPointGrid() const {
  index_->ResetGrid(tolerance);
  for (const auto& entry : points) index_->AddPoint(entry.first, entry.second->x, entry.second->y);
}
