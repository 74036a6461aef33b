// One step of the modeller's undo and redo journal: the ids of the entities a command created
// and a snapshot of every entity as it was before the command first changed or deleted it.
// The seven kinds always come in the order Section, Closed_Loop, Curve, Point, UCS, Group,
// Material. A step owns its snapshots and deletes them with itself.
//
// The journal reaches the list and the map of a kind through CreatedIds<T>() and
// Snapshots<T>(); IsCreated<T>(id) answers "created in this step?" from a hash set that
// follows the list (entries appended since the last question are hashed first; a list that
// shrank is hashed anew), so a step of n records costs O(n), not O(n^2).
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <type_traits>
#include <unordered_set>
#include <vector>

#include "zyrbase/modeller/Modeler_Entities.h"
#include "zyrbase/modeller/Modeler_Section.h"
#include "zyrbase/platform/Export.h"

class ZYRBASE_API UndoRedo {
 public:
  UndoRedo() = default;
  ~UndoRedo();
  UndoRedo(const UndoRedo&) = delete;
  UndoRedo& operator=(const UndoRedo&) = delete;

  int step_id = 0;
  std::string message;
  std::vector<int> new_section_ids;
  std::vector<int> new_closed_loop_ids;
  std::vector<int> new_curve_ids;
  std::vector<int> new_point_ids;
  std::vector<int> new_ucs_ids;
  std::vector<int> new_group_ids;
  std::vector<int> new_material_ids;
  std::map<int, Section*> old_sections;
  std::map<int, Closed_Loop*> old_closed_loops;
  std::map<int, Curve*> old_curves;
  std::map<int, Point*> old_points;
  std::map<int, UCS*> old_ucss;
  std::map<int, Group*> old_groups;
  std::map<int, Material*> old_materials;

  // The list of created ids and the snapshot map of a kind.
  template <class T>
  std::vector<int>& CreatedIds();
  template <class T>
  std::map<int, T*>& Snapshots();
  // true when the id stands in the kind's list of created ids.
  template <class T>
  bool IsCreated(int id);

 private:
  struct CreatedIndex {
    std::unordered_set<int> ids;
    std::size_t hashed = 0;
  };
  template <class T>
  static constexpr int kindOf();
  bool isCreated(int kind, const std::vector<int>& list, int id);

  CreatedIndex created_index_[7];
};

template <class T>
constexpr int UndoRedo::kindOf() {
  if constexpr (std::is_same_v<T, Section>)
    return 0;
  else if constexpr (std::is_same_v<T, Closed_Loop>)
    return 1;
  else if constexpr (std::is_same_v<T, Curve>)
    return 2;
  else if constexpr (std::is_same_v<T, Point>)
    return 3;
  else if constexpr (std::is_same_v<T, UCS>)
    return 4;
  else if constexpr (std::is_same_v<T, Group>)
    return 5;
  else {
    static_assert(std::is_same_v<T, Material>, "not a modeller entity");
    return 6;
  }
}

template <class T>
std::vector<int>& UndoRedo::CreatedIds() {
  std::vector<int>* lists[7] = {&new_section_ids, &new_closed_loop_ids, &new_curve_ids,   &new_point_ids,
                                &new_ucs_ids,     &new_group_ids,       &new_material_ids};
  return *lists[kindOf<T>()];
}

template <class T>
std::map<int, T*>& UndoRedo::Snapshots() {
  if constexpr (std::is_same_v<T, Section>)
    return old_sections;
  else if constexpr (std::is_same_v<T, Closed_Loop>)
    return old_closed_loops;
  else if constexpr (std::is_same_v<T, Curve>)
    return old_curves;
  else if constexpr (std::is_same_v<T, Point>)
    return old_points;
  else if constexpr (std::is_same_v<T, UCS>)
    return old_ucss;
  else if constexpr (std::is_same_v<T, Group>)
    return old_groups;
  else
    return old_materials;
}

template <class T>
bool UndoRedo::IsCreated(int id) {
  return isCreated(kindOf<T>(), CreatedIds<T>(), id);
}
