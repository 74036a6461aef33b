// Journal steps: owned snapshots and the "created in this step?" index.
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

bool UndoRedo::isCreated(int kind, const std::vector<int>& list, int id) {
  CreatedIndex& index = created_index_[kind];
  // The list is public: one that shrank since the last question is hashed anew.
  if (list.size() < index.hashed) {
    index.ids.clear();
    index.hashed = 0;
  }
  for (; index.hashed < list.size(); ++index.hashed) index.ids.insert(list[index.hashed]);
  return index.ids.count(id) != 0;
}
