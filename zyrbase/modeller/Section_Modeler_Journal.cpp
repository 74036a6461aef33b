// The modeller's undo and redo journal: opening steps, the record operations of the seven
// kinds, undo, redo and roll-back. Restores go through the entity helpers, so the point grid
// and the point-to-curves index stay in step.
#include <memory>
#include <utility>

#include "zyrbase/modeller/Section_Modeler.h"
#include "zyrbase/platform/ZyrAssert.h"

namespace {

// A copy that the document and a step never share; a section is copied deeply.
template <class T>
T* copyOf(Section_Modeler& doc, const T& entity) {
  if constexpr (std::is_same_v<T, Section>) {
    // Owned until the copy is complete: a copy that fails part way releases what it took.
    auto copy = std::make_unique<Section>();
    doc.CopySection(&entity, copy.get());
    return copy.release();
  } else {
    (void)doc;
    return new T(entity);
  }
}

// The copy is made before its place: a copy that fails leaves no empty snapshot behind.
template <class T>
void storeSnapshot(Section_Modeler& doc, std::map<int, T*>& map, int id, const T& entity) {
  AdoptRecord(map, id, std::unique_ptr<T>(copyOf(doc, entity)));
}

// Step 3 of undo and redo for one kind: every created entity that still exists moves into the
// inverse's snapshots and leaves the document.
template <class T>
void removeCreated(Section_Modeler& doc, UndoRedo& step, UndoRedo& inverse) {
  for (const int id : step.CreatedIds<T>()) {
    // Nothing for an id deleted again within the step or listed twice, nor for UCS 0, which
    // lives as long as the document.
    if (!doc.GetEntity<T>(id)) continue;
    if constexpr (std::is_same_v<T, UCS>) {
      if (id == 0) continue;
    }
    // The entity itself moves into the inverse, into a place made before it leaves: a copy or
    // a place that cannot be had then loses nothing.
    T*& slot = inverse.Snapshots<T>()[id];
    std::unique_ptr<T> detached = doc.DetachEntity<T>(id);
    delete slot;
    slot = detached.release();
  }
}

// Step 4 for one kind: every snapshot goes back; what stood under its id moves into the
// inverse, and an id that named nothing is listed as created there.
template <class T>
void putSnapshotsBack(Section_Modeler& doc, UndoRedo& step, UndoRedo& inverse) {
  for (const auto& entry : step.Snapshots<T>()) {
    const int id = entry.first;
    if (T* current = doc.GetEntity<T>(id)) {
      storeSnapshot(doc, inverse.Snapshots<T>(), id, *current);
      if constexpr (std::is_same_v<T, UCS>) {
        // UCS 0 cannot leave the document: it takes the snapshot's values in place.
        if (id == 0) {
          *current = *entry.second;
          continue;
        }
      }
      doc.DeleteEntity<T>(id);
    } else {
      inverse.CreatedIds<T>().push_back(id);
    }
    doc.AddEntity(*entry.second);
  }
}

}  // namespace

UndoRedo* Section_Modeler::openUndoStep() {
  auto step = std::make_unique<UndoRedo>();
  step->step_id = undo_count + 1;
  UndoRedo*& slot = undo_steps[step->step_id];
  delete slot;  // the numbers above the count are free; a stray entry is not kept
  slot = step.release();
  // Counted once it is filed: a step that could not be filed leaves no number without a step,
  // which would stop every undo below it.
  ++undo_count;
  return slot;
}

UndoRedo* Section_Modeler::stepForRecord(bool new_step) {
  ClearRedoSteps();
  if (new_step) return openUndoStep();
  UndoRedo* step = GetCurrentUndoStep();
  ZYR_ASSERT(step != nullptr && "a record with new_step false needs an open undo step");
  return step ? step : openUndoStep();
}

void Section_Modeler::BeginUndoStep() { openUndoStep(); }

void Section_Modeler::SetUndoMessage(const char* message) {
  UndoRedo* step = GetCurrentUndoStep();
  ZYR_ASSERT(step != nullptr && "SetUndoMessage needs an open undo step");
  if (step) step->message = message ? message : "";
}

template <class T>
void Section_Modeler::recordNew(const int* ids, size_t count, bool new_step) {
  // The entities stand in the document already. A step that cannot take them (no memory for
  // the step or its list) sends them out again before the failure goes on: kept unrecorded,
  // they would outlive an undo of the step.
  try {
    UndoRedo* step = stepForRecord(new_step);
    std::vector<int>& list = step->CreatedIds<T>();
    list.insert(list.end(), ids, ids + count);
  } catch (...) {
    for (size_t k = 0; k < count; ++k) DeleteEntity<T>(ids[k]);
    throw;
  }
}

template <class T>
void Section_Modeler::recordOld(T* entity, bool new_step) {
  UndoRedo* step = stepForRecord(new_step);
  if (!entity) return;
  // An entity the step created did not exist before it; the first snapshot stays.
  if (step->IsCreated<T>(entity->id)) return;
  std::map<int, T*>& snapshots = step->Snapshots<T>();
  if (snapshots.count(entity->id)) return;
  AdoptRecord(snapshots, entity->id, std::unique_ptr<T>(copyOf(*this, *entity)));
}

void Section_Modeler::RecordNewSection(int id, bool new_step) { recordNew<Section>(&id, 1, new_step); }
void Section_Modeler::RecordNewClosedLoop(int id, bool new_step) { recordNew<Closed_Loop>(&id, 1, new_step); }
void Section_Modeler::RecordNewCurve(int id, bool new_step) { recordNew<Curve>(&id, 1, new_step); }
void Section_Modeler::RecordNewPoint(int id, bool new_step) { recordNew<Point>(&id, 1, new_step); }
void Section_Modeler::RecordNewUCS(int id, bool new_step) { recordNew<UCS>(&id, 1, new_step); }
void Section_Modeler::RecordNewGroup(int id, bool new_step) { recordNew<Group>(&id, 1, new_step); }
void Section_Modeler::RecordNewMaterial(int id, bool new_step) { recordNew<Material>(&id, 1, new_step); }

void Section_Modeler::RecordNewSections(const std::vector<int>& ids, bool new_step) { recordNew<Section>(ids.data(), ids.size(), new_step); }
void Section_Modeler::RecordNewClosedLoops(const std::vector<int>& ids, bool new_step) {
  recordNew<Closed_Loop>(ids.data(), ids.size(), new_step);
}
void Section_Modeler::RecordNewCurves(const std::vector<int>& ids, bool new_step) { recordNew<Curve>(ids.data(), ids.size(), new_step); }
void Section_Modeler::RecordNewPoints(const std::vector<int>& ids, bool new_step) { recordNew<Point>(ids.data(), ids.size(), new_step); }
void Section_Modeler::RecordNewUCSs(const std::vector<int>& ids, bool new_step) { recordNew<UCS>(ids.data(), ids.size(), new_step); }
void Section_Modeler::RecordNewGroups(const std::vector<int>& ids, bool new_step) { recordNew<Group>(ids.data(), ids.size(), new_step); }
void Section_Modeler::RecordNewMaterials(const std::vector<int>& ids, bool new_step) {
  recordNew<Material>(ids.data(), ids.size(), new_step);
}

void Section_Modeler::RecordOldSection(Section* section, bool new_step) { recordOld(section, new_step); }
void Section_Modeler::RecordOldClosedLoop(Closed_Loop* closed_loop, bool new_step) { recordOld(closed_loop, new_step); }
void Section_Modeler::RecordOldCurve(Curve* curve, bool new_step) { recordOld(curve, new_step); }
void Section_Modeler::RecordOldPoint(Point* point, bool new_step) { recordOld(point, new_step); }
void Section_Modeler::RecordOldUCS(UCS* ucs, bool new_step) { recordOld(ucs, new_step); }
void Section_Modeler::RecordOldGroup(Group* group, bool new_step) { recordOld(group, new_step); }
void Section_Modeler::RecordOldMaterial(Material* material, bool new_step) { recordOld(material, new_step); }

bool Section_Modeler::IsUndoEmpty() const { return undo_count == 0; }
bool Section_Modeler::IsRedoEmpty() const { return redo_count == 0; }

void Section_Modeler::replayStep(UndoRedo* step, UndoRedo* inverse) {
  inverse->message = step->message;
  // Created entities of every kind first, then the snapshots, each in the fixed kind order.
  removeCreated<Section>(*this, *step, *inverse);
  removeCreated<Closed_Loop>(*this, *step, *inverse);
  removeCreated<Curve>(*this, *step, *inverse);
  removeCreated<Point>(*this, *step, *inverse);
  removeCreated<UCS>(*this, *step, *inverse);
  removeCreated<Group>(*this, *step, *inverse);
  removeCreated<Material>(*this, *step, *inverse);
  putSnapshotsBack<Section>(*this, *step, *inverse);
  putSnapshotsBack<Closed_Loop>(*this, *step, *inverse);
  putSnapshotsBack<Curve>(*this, *step, *inverse);
  putSnapshotsBack<Point>(*this, *step, *inverse);
  putSnapshotsBack<UCS>(*this, *step, *inverse);
  putSnapshotsBack<Group>(*this, *step, *inverse);
  putSnapshotsBack<Material>(*this, *step, *inverse);
}

bool Section_Modeler::replayCurrent(std::map<int, UndoRedo*>& from, int& from_count, std::map<int, UndoRedo*>& to,
                                     int& to_count, const char* print_prefix) {
  const auto current = from.find(from_count);
  if (current == from.end()) return false;
  UndoRedo* step = current->second;
  auto inverse = std::make_unique<UndoRedo>();
  inverse->step_id = to_count + 1;
  // The inverse's place is made before anything changes.
  const auto [place, made] = to.try_emplace(inverse->step_id, nullptr);
  try {
    replayStep(step, inverse.get());
    if (print_prefix) {
      char text[kModelerMessageBufferSize];
      PrintfToBuffer(text, "%s%s", print_prefix, step->message.c_str());
      message_handler.Print(text, 0);
    }
  } catch (...) {
    // Out of memory part way: what the replay did so far is in the inverse, whose replay
    // gives the document back as it was, with the step still current and no count moved.
    UndoRedo undone;
    replayStep(inverse.get(), &undone);
    if (made) to.erase(place);
    throw;
  }
  delete place->second;  // the numbers above the count are free; a stray entry is not kept
  place->second = inverse.release();
  ++to_count;
  from.erase(current);
  delete step;
  --from_count;
  return true;
}

bool Section_Modeler::Undo(bool show_message) {
  return replayCurrent(undo_steps, undo_count, redo_steps, redo_count, show_message ? "Undo: " : nullptr);
}

// Redo always prints.
bool Section_Modeler::Redo() { return replayCurrent(redo_steps, redo_count, undo_steps, undo_count, "Redo: "); }

void Section_Modeler::RollBackUndoStep() {
  ZYR_ASSERT(GetCurrentUndoStep() != nullptr && "RollBackUndoStep needs an open undo step");
  // Only the inverse of this very undo is discarded: with nothing undone, the newest redo
  // step is the user's and stays.
  if (!Undo(false)) return;
  const auto it = redo_steps.find(redo_count);
  if (it != redo_steps.end()) {
    delete it->second;
    redo_steps.erase(it);
  }
  --redo_count;
}
