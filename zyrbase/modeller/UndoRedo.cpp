// Journal steps: owned snapshots.
#include "zyrbase/modeller/UndoRedo.h"

namespace {

template <class T>
void deleteSnapshots(std::map<int, T*>& map) {
  for (auto& entry : map) delete entry.second;
  map.clear();
}

}  // namespace

UndoRedo::~UndoRedo() {
  deleteSnapshots(old_sections);
  deleteSnapshots(old_closed_loops);
  deleteSnapshots(old_curves);
  deleteSnapshots(old_points);
  deleteSnapshots(old_ucss);
  deleteSnapshots(old_groups);
  deleteSnapshots(old_materials);
}
