// One step of the modeller's undo and redo journal: the ids of the entities a command created
// and a snapshot of every entity as it was before the command first changed or deleted it.
// The seven kinds always come in the order Section, Closed_Loop, Curve, Point, UCS, Group,
// Material. A step owns its snapshots and deletes them with itself.
#pragma once

#include <map>
#include <string>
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
};
