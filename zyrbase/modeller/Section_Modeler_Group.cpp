// Commands on user coordinate systems, materials and groups, and the group queries. Names are
// compared through their name keys, in ascending id order.
#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

#include "zyrbase/math/ExactAngles.h"
#include "zyrbase/math/math_lib.h"
#include "zyrbase/modeller/Modeler_CountText.h"
#include "zyrbase/modeller/Modeler_Finite.h"
#include "zyrbase/modeller/Modeler_IdLists.h"
#include "zyrbase/modeller/Section_Modeler.h"

namespace {

constexpr const char* kIdenticalAxisPoints = "Two points defining the x-axis are indentical.";
constexpr const char* kBadMethod =
    "UCS definition method is invalid.\n\nIt should be 0 (origin and angle) or 1 (two points on the x-axis).";
// Also the refusal for a position or an angle that is present but not finite, since
// ucsArgumentError treats both cases alike.
constexpr const char* kMissingPosition = "A position defining the UCS is missing.";

// Elastic modulus and Poisson's ratio limits of a material.
constexpr double kMinModulus = 1e-6;
// Both bounds are inclusive: 0.3 passes, while 0 and 0.5 themselves are refused.
constexpr double kMinRatio = 1e-6;
constexpr double kMaxRatio = 0.499999;

// The defining values of a UCS from the command's arguments.
struct UcsValues {
  // The frame in global coordinates. ucsIdenticalTo compares these two values with the stored
  // systems before setUcs writes them into the record.
  double origin[2] = {0.0, 0.0};
  double angle = 0.0;
  // Filled by method 1 only. Under method 0 they stay zero, and setUcs stores the zeros.
  double axis1[2] = {0.0, 0.0};
  double axis2[2] = {0.0, 0.0};
};

// Checks the method and its positions; the refusal text, or null when they can be used.
const char* ucsArgumentError(int method, const double* origin, double angle, const double* p1, const double* p2) {
  // The method is checked first because it decides which arguments are looked at: method 0 ignores
  // p1 and p2, method 1 ignores origin and angle, so the unused ones may be null.
  if (method != 0 && method != 1) return kBadMethod;
  // A coordinate or an angle that is no finite number defines no UCS: every position given in
  // it would turn into NaN.
  if (method == 0) return modeler_finite::Given({origin}) && std::isfinite(angle) ? nullptr : kMissingPosition;
  // This has to come before the distance below, which reads both points.
  if (!modeler_finite::Given({p1, p2})) return kMissingPosition;
  // Two coinciding points give no direction, so computeUcs could derive no angle from them. The
  // distance is taken on the points as given, before they are turned global.
  if (math_lib::is_zero(math_lib::distance_2d(p1, p2))) return kIdenticalAxisPoints;
  return nullptr;
}

// Method 0 takes the global origin and angle; method 1 the first point (turned global) as the
// origin and the direction to the second as the x axis.
UcsValues computeUcs(Section_Modeler& doc, int method, const double* origin, double angle, const double* p1,
                     const double* p2) {
  UcsValues v;
  if (method == 0) {
    math_lib::copy_vector_2x1(origin, v.origin);
    v.angle = angle;
    return v;
  }
  const UCS* current = doc.GetCurrentUCS();
  current->ToGlobal(p1, v.axis1);
  current->ToGlobal(p2, v.axis2);
  math_lib::copy_vector_2x1(v.axis1, v.origin);
  // The angle function snaps directions within about 0.08 degree of the global x axis (either
  // way) onto it, which would leave the second point off the new x axis by up to 1.4 in 1000
  // of its distance; those take the exact direction instead. A direction within 1e-6 degree of
  // -180 is told as 180, the same turn, as the angle function tells it.
  const double direction =
      exact_angles::AngleUnsnapped(0.0, 0.0, 1.0, 0.0, v.axis2[0] - v.axis1[0], v.axis2[1] - v.axis1[1]);
  v.angle = math_lib::is_zero(direction + 180.0) ? 180.0 : direction;
  return v;
}

// Stores the arguments next to the global values derived from them; creation and redefinition
// share it. The id and the name are left to the caller. The two axis points are kept only in their
// global form.
void setUcs(UCS& ucs, int method, const double* origin, double angle, const UcsValues& v) {
  ucs.definition_method = method;
  // Method 1 does not require an origin, so it may be null here. Zeros are then written so that a
  // redefined UCS does not keep the input origin of its earlier definition.
  if (origin)
    math_lib::copy_vector_2x1(origin, ucs.input_origin);
  else
    ucs.input_origin[0] = ucs.input_origin[1] = 0.0;
  // Under method 1 this is just what the caller passed; the angle computed from the two points
  // goes into gcs_angle below.
  ucs.input_angle = angle;
  // After a change from method 1 to method 0 these copies overwrite the old axis points with
  // zeros.
  math_lib::copy_vector_2x1(v.axis1, ucs.gcs_x_axis_uv_1);
  math_lib::copy_vector_2x1(v.axis2, ucs.gcs_x_axis_uv_2);
  math_lib::copy_vector_2x1(v.origin, ucs.gcs_translation);
  ucs.gcs_angle = v.angle;
}

// The first UCS other than `skip` (in id order) with an equal name key, or null.
const UCS* ucsNamed(Section_Modeler& doc, const std::string& name, int skip) {
  std::string key, other;
  doc.GetNameKey(name, key);
  for (const auto& entry : doc.ucss) {
    // Redefinition passes the UCS's own id, so that keeping its name raises no question. Creation
    // passes -1 because it has no record of its own to leave out.
    if (entry.first == skip) continue;
    doc.GetNameKey(entry.second->name, other);
    if (other == key) return entry.second;
  }
  return nullptr;
}

// The first UCS other than `skip` that the values would duplicate, or null. Angles a whole
// turn apart give one system (360 is the global one; 270 given by angle is -90 given by two
// points), so the difference is taken to the nearest whole turn.
const UCS* ucsIdenticalTo(const Section_Modeler& doc, const UcsValues& v, int skip) {
  for (const auto& entry : doc.ucss) {
    if (entry.first == skip) continue;
    const UCS& u = *entry.second;
    if (math_lib::is_zero(math_lib::distance_2d(u.gcs_translation, v.origin)) &&
        math_lib::is_zero(std::fabs(std::remainder(u.gcs_angle - v.angle, 360.0))))
      return &u;
  }
  return nullptr;
}

// The first material other than `skip`, in id order, with an equal name key, or null. Both callers
// ask only for a name that is not empty, so unnamed materials never conflict with each other.
const Material* materialNamed(Section_Modeler& doc, const std::string& name, int skip) {
  std::string key, other;
  doc.GetNameKey(name, key);
  for (const auto& entry : doc.materials) {
    if (entry.first == skip) continue;
    doc.GetNameKey(entry.second->name, other);
    if (other == key) return entry.second;
  }
  return nullptr;
}

// The material checks of create and redefine, in their order; true when they pass.
bool materialValuesValid(Section_Modeler& doc, double modulus, double ratio, bool& answer) {
  // The comparison is written negated so that NaN is refused too: NaN >= 1e-6 is false, and the
  // negation turns that into a refusal. On refusal `answer` takes what the message handler
  // returned, and the caller returns it in turn; on success it is left untouched.
  if (!(modulus >= kMinModulus)) {
    answer = doc.message_handler.Error("Elastic modulus should be greater than 0.");
    return false;
  }
  // Negated for the same reason: a ratio of NaN fails both comparisons and is refused.
  if (!(ratio >= kMinRatio && ratio <= kMaxRatio)) {
    answer = doc.message_handler.Error("Poisson's ratio should be in the range of 0~0.5.");
    return false;
  }
  return true;
}

// A section whose valid properties mix this material with another one (or none) among its
// active domains; a section of this material alone keeps its properties.
bool mixesMaterial(const Section& s, int materialId) {
  // Properties that are already invalid need no second invalidation, so such a section is neither
  // recorded nor counted in the warning.
  if (!s.properties_valid) return false;
  bool uses = false, other = false;
  // For material 1, active domains of materials 1 and 2 set both flags and the answer is true.
  // Domains of 1 and 1 leave `other` false, and domains of 2 and 3 leave `uses` false. An inactive
  // domain has no say, whatever its material.
  for (const auto& entry : s.domains) {
    const Section::Domain& d = *entry.second;
    if (!d.active) continue;
    if (d.material_id == materialId)
      uses = true;
    else
      other = true;
  }
  return uses && other;
}

// Invalidates the sections that mix the material with another; answers their number.
int invalidateMixedSections(Section_Modeler& doc, int materialId) {
  // The sections are collected first and changed afterwards, so the walk over the map only reads.
  std::vector<Section*> hit;
  for (const auto& entry : doc.sections)
    if (mixesMaterial(*entry.second, materialId)) hit.push_back(entry.second);
  for (Section* s : hit) {
    // The section is recorded while its properties are still valid, so that an undo can bring them
    // back. The false flag joins the step that both callers open by recording the material, so
    // that call has to come first.
    doc.RecordOldSection(s, false);
    doc.InvalidateSectionProperties(s);
  }
  return int(hit.size());
}

// Drops the ids that name no entity of the kind, keeping the order of the rest.
template <class T>
void pruneIds(const Section_Modeler& doc, std::vector<int>& ids) {
  ids.erase(std::remove_if(ids.begin(), ids.end(), [&](int id) { return doc.GetEntity<T>(id) == nullptr; }), ids.end());
}

// Appends the ids of one list of a group that name a living entity. The group keeps the
// others: the queries record nothing, and an undo that brings an entity back must find it
// still in its groups.
template <class T>
void appendLiving(const Section_Modeler& doc, const std::vector<int>& list, std::vector<int>& out) {
  // The ids are added behind what `out` already holds; nothing is cleared.
  for (const int id : list)
    if (doc.GetEntity<T>(id)) out.push_back(id);
}

// Counts without pruning, so a report leaves the group's lists as they are.
template <class T>
int countLiving(const Section_Modeler& doc, const std::vector<int>& list) {
  return int(std::count_if(list.begin(), list.end(), [&](int id) { return doc.GetEntity<T>(id) != nullptr; }));
}

// Leaves each list ascending and free of duplicates. The code that adds members relies on this and
// appends without looking for ids already there.
void sortGroup(Group& g) {
  modeler_ids::SortUnique(g.section_ids);
  modeler_ids::SortUnique(g.curve_ids);
  modeler_ids::SortUnique(g.point_ids);
}

// Takes out of the list, for every id of ids in turn, the first element equal to it that is
// still there: the elements an erase per id would take, in one pass over the list (an erase per
// id grew with the product of the two lengths: 40,000 curves expelled from their group in the
// reverse order took 0.22 s). The rest keep their order.
void removeEach(std::vector<int>& list, const std::vector<int>& ids) {
  if (ids.empty()) return;
  std::unordered_map<int, size_t> wanted;
  for (const int id : ids) ++wanted[id];
  size_t kept = 0;
  for (const int id : list) {
    const auto at = wanted.find(id);
    if (at != wanted.end() && at->second > 0) {
      --at->second;
      continue;
    }
    list[kept++] = id;
  }
  list.resize(kept);
}

}  // namespace

// Checks and questions come first, and the record is made only when they are all passed. A refused
// or declined command therefore leaves the coordinate systems and the undo journal as they were.
// Both conflicts, an equal name and an equal frame, are questions rather than errors, so the user
// may create the UCS regardless.
bool Section_Modeler::CreateUCS(int method, std::string name, const double origin[2], double angle, const double p1[2],
                                const double p2[2]) {
  if (const char* error = ucsArgumentError(method, origin, angle, p1, p2)) return message_handler.Error(error);
  char text[kModelerMessageBufferSize];
  if (!name.empty()) {
    if (const UCS* other = ucsNamed(*this, name, -1)) {
      if (other->id == 0)
        PrintfToBuffer(text, "Name \"%s\" is already used by GCS.\n\nCreate tne new conflicting UCS anyway?",
                       name.c_str());
      else
        PrintfToBuffer(text, "Name \"%s\" is already used by UCS [%s].\n\nCreate the new conflicting UCS anyway?",
                       name.c_str(), other->name.c_str());
      // Answer 2 declines. Nothing has been stored or recorded up to here, so returning is enough.
      if (message_handler.Ask(text, 2) == 2) return false;
    }
  }
  const UcsValues v = computeUcs(*this, method, origin, angle, p1, p2);
  // The computed frame is compared, not the arguments, so this has to follow computeUcs.
  if (const UCS* same = ucsIdenticalTo(*this, v, -1)) {
    if (same->id == 0)
      PrintfToBuffer(text, "New UCS will be identical with GCS.\n\nCreate the new conflicting UCS anyway?");
    else
      PrintfToBuffer(text, "New UCS will be identical with UCS [%s].\n\nCreate the new conflicting UCS anyway?",
                     same->name.c_str());
    if (message_handler.Ask(text, 2) == 2) return false;
  }

  auto ucs = std::make_unique<UCS>();
  // The counter may hand out an id that is already held, so it is advanced until a free one turns
  // up: with 4 taken and 5 free, the UCS gets 5.
  int id = NextUCSId();
  while (GetUCS(id)) id = NextUCSId();
  ucs->id = id;
  // An unnamed UCS is named after its id, so id 5 gives "UCS-5". This is why the id is settled
  // before the name.
  if (name.empty()) {
    PrintfToBuffer(text, "UCS-%d", id);
    ucs->name = text;
  } else {
    ucs->name = name;
  }
  setUcs(*ucs, method, origin, angle, v);
  // The record now belongs to the model and `ucs` is empty, so the texts below read the name
  // through `added`. The loop above has made sure that the id is free.
  const UCS* added = AdoptEntity(std::move(ucs));
  // The true flag opens a new undo step, and the message set next is the title of that step.
  RecordNewUCS(id, true);
  PrintfToBuffer(text, "Create new UCS [%s]", added->name.c_str());
  SetUndoMessage(text);
  PrintfToBuffer(text, "New UCS [%s] is created.", added->name.c_str());
  message_handler.Print(text, 0);
  return true;
}

// Follows the order of CreateUCS, but leaves the UCS itself out of both conflict searches and
// changes the existing record in place, so its id stays.
bool Section_Modeler::RedefineUCS(int id, int method, std::string name, const double origin[2], double angle,
                                  const double p1[2], const double p2[2]) {
  // Id 0 is the global system, which can be neither redefined nor deleted; the command ends
  // without a message.
  if (id == 0) return false;
  if (const char* error = ucsArgumentError(method, origin, angle, p1, p2)) return message_handler.Error(error);
  UCS* ucs = GetUCS(id);
  if (!ucs) return message_handler.InvalidUCSId(id);
  char text[kModelerMessageBufferSize];
  if (!name.empty()) {
    if (const UCS* other = ucsNamed(*this, name, id)) {
      if (other->id == 0)
        PrintfToBuffer(text, "Name \"%s\" is already used by GCS.\n\nRename UCS [%s] anyway?", name.c_str(),
                       ucs->name.c_str());
      else
        PrintfToBuffer(text, "Name \"%s\" is already used by UCS [%s].\n\nRename UCS [%s] anyway?", name.c_str(),
                       other->name.c_str(), ucs->name.c_str());
      if (message_handler.Ask(text, 2) == 2) return false;
    }
  }
  const UcsValues v = computeUcs(*this, method, origin, angle, p1, p2);
  if (const UCS* same = ucsIdenticalTo(*this, v, id)) {
    if (same->id == 0)
      PrintfToBuffer(text, "This redefinition will make UCS [%s] be identical with GCS.\n\nRedefine UCS [%s] anyway?",
                     ucs->name.c_str(), ucs->name.c_str());
    else
      PrintfToBuffer(text,
                     "This redefinition will make UCS [%s] be identical with UCS [%s].\n\nRedefine UCS [%s] anyway?",
                     ucs->name.c_str(), same->name.c_str(), ucs->name.c_str());
    if (message_handler.Ask(text, 2) == 2) return false;
  }

  // The old state is recorded before the first write, and the undo text is built while the record
  // still has its old name.
  RecordOldUCS(ucs, true);
  PrintfToBuffer(text, "Redefine UCS [%s]", ucs->name.c_str());
  SetUndoMessage(text);
  // An empty name means that the present one is kept. The message printed below shows the name
  // after the change.
  if (!name.empty()) ucs->name = name;
  setUcs(*ucs, method, origin, angle, v);
  PrintfToBuffer(text, "UCS [%s] is redefined.", ucs->name.c_str());
  message_handler.Print(text, 0);
  return true;
}

bool Section_Modeler::DeleteUCS(int id) {
  if (id == 0) return false;
  UCS* ucs = GetUCS(id);
  if (!ucs) return message_handler.InvalidUCSId(id);
  char text[kModelerMessageBufferSize];
  // Recording and both texts need the living record, so they come before DeleteEntity, after which
  // `ucs` must not be used.
  RecordOldUCS(ucs, true);
  PrintfToBuffer(text, "Delete UCS [%s]", ucs->name.c_str());
  SetUndoMessage(text);
  PrintfToBuffer(text, "UCS [%s] is deleted.", ucs->name.c_str());
  message_handler.Print(text, 0);
  DeleteEntity<UCS>(id);
  // If the deleted UCS was the current one, the global system takes over, so the current id does
  // not go on naming a UCS that is gone.
  if (current_ucs_id == id) current_ucs_id = 0;
  return true;
}

// Unlike a UCS or a group, a material gets its id from the caller. The id must therefore be at
// least 1 and still free, and no counter is involved.
bool Section_Modeler::CreateMaterial(int id, std::string name, double elasticModulus, double poissonRatio) {
  if (id < 1) return message_handler.Error("Material ID is invalid.");
  char text[kModelerMessageBufferSize];
  if (GetMaterial(id)) {
    PrintfToBuffer(text, "Material ID [%d] is already used.", id);
    return message_handler.Error(text);
  }
  bool answer = false;
  if (!materialValuesValid(*this, elasticModulus, poissonRatio, answer)) return answer;
  if (!name.empty()) {
    if (const Material* other = materialNamed(*this, name, -1)) {
      PrintfToBuffer(text,
                     "Name \"%s\" is already used by material [%d:%s].\n\nCreate the new conflicted material anyway?",
                     name.c_str(), other->id, other->name.c_str());
      if (message_handler.Ask(text, 2) == 2) return false;
    }
  }
  auto material = std::make_unique<Material>();
  material->id = id;
  material->name = name;
  material->elastic_modulus = elasticModulus;
  material->poisson_ratio = poissonRatio;
  AdoptEntity(std::move(material));
  RecordNewMaterial(id, true);
  PrintfToBuffer(text, "Create new material [%d:%s]", id, name.c_str());
  SetUndoMessage(text);
  return true;
}

// The values are checked before the id is looked up, so a bad modulus for an unknown id is
// reported as a bad modulus.
bool Section_Modeler::RedefineMaterial(int id, std::string name, double elasticModulus, double poissonRatio) {
  bool answer = false;
  if (!materialValuesValid(*this, elasticModulus, poissonRatio, answer)) return answer;
  Material* material = GetMaterial(id);
  if (!material) return message_handler.InvalidMaterialId(id);
  char text[kModelerMessageBufferSize];
  if (!name.empty()) {
    if (const Material* other = materialNamed(*this, name, id)) {
      PrintfToBuffer(text, "Name \"%s\" is already used by material [%d:%s].\n\nRename material [%d:%s] anyway?",
                     name.c_str(), other->id, other->name.c_str(), id, material->name.c_str());
      if (message_handler.Ask(text, 2) == 2) return false;
    }
  }
  // This opens the undo step that the invalidated sections join below, so one undo covers the
  // material and its sections.
  RecordOldMaterial(material, true);
  PrintfToBuffer(text, "Redefine material [%d:%s]", id, material->name.c_str());
  SetUndoMessage(text);
  // Only a change of modulus or ratio affects section properties; a mere renaming invalidates
  // nothing. The test needs the old values and must stay ahead of the assignments below.
  if (math_lib::is_not_zero(elasticModulus - material->elastic_modulus) ||
      math_lib::is_not_zero(poissonRatio - material->poisson_ratio)) {
    // With no section hit, n is 0 and no warning appears. Otherwise n chooses between the singular
    // and the plural text.
    if (const int n = invalidateMixedSections(*this, id))
      message_handler.Warning(modeler_text::Counted(text, n,
                                                    "The properties of 1 plane section are invalidated.\n\nRe-calculate "
                                                    "the properties using [Properties]-[Calculate].",
                                                    "The properties of %d plane sections are invalidated.\n\nRe-calculate "
                                                    "the properties using [Properties]-[Calculate]."));
  }
  material->name = name;
  material->elastic_modulus = elasticModulus;
  material->poisson_ratio = poissonRatio;
  return true;
}

bool Section_Modeler::DeleteMaterial(int id) {
  Material* material = GetMaterial(id);
  if (!material) return message_handler.InvalidMaterialId(id);
  char text[kModelerMessageBufferSize];
  RecordOldMaterial(material, true);
  PrintfToBuffer(text, "Delete material [%d:%s]", id, material->name.c_str());
  SetUndoMessage(text);
  // A section made wholly of this material keeps its properties even when the material is deleted;
  // only sections that mix it with another are invalidated.
  if (const int n = invalidateMixedSections(*this, id))
    message_handler.Warning(modeler_text::Counted(
        text, n,
        "The properties of 1 plane section are invalidated.\n\nChange the domain material and re-calculate the "
        "properties.\n\n(Use [Model]-[Section]-[Assign Domain Material] and [Properties]-[Calculate])",
        "The properties of %d plane sections are invalidated.\n\nChange the domain material and re-calculate the "
        "properties.\n\n(Use [Model]-[Section]-[Assign Domain Material] and [Properties]-[Calculate])"));
  // Domains keep the id; reports show it as not defined.
  DeleteEntity<Material>(id);
  return true;
}

// Finds a group by name key; if several share a key, the one with the lowest id is returned. An
// empty name finds nothing, which makes the commands and queries built on this do nothing for it.
// The group stays owned by the model.
Group* Section_Modeler::findGroup(const std::string& name) {
  if (name.empty()) return nullptr;
  std::string key, other;
  GetNameKey(name, key);
  for (const auto& entry : groups) {
    GetNameKey(entry.second->name, other);
    if (other == key) return entry.second;
  }
  return nullptr;
}

bool Section_Modeler::CreateGroup(std::string name) {
  if (name.empty()) return false;
  char text[kModelerMessageBufferSize];
  // A name already in use is refused outright, not put to the user as for a UCS or a material:
  // groups are addressed by name, and findGroup would never reach a second one with the same key.
  if (findGroup(name)) {
    PrintfToBuffer(text, "Group \"%s\" already exists.", name.c_str());
    message_handler.Warning(text);
    return false;
  }
  auto group = std::make_unique<Group>();
  int id = NextGroupId();
  while (GetGroup(id)) id = NextGroupId();
  group->id = id;
  group->name = name;
  AdoptEntity(std::move(group));
  RecordNewGroup(id, true);
  PrintfToBuffer(text, "Create new group [%s]", name.c_str());
  SetUndoMessage(text);
  return true;
}

bool Section_Modeler::DeleteGroup(std::string name) {
  Group* group = findGroup(name);
  if (!group) return false;
  char text[kModelerMessageBufferSize];
  // The group is recorded and named in the text before it is deleted. Only the group goes; its
  // sections, curves and points are not deleted with it.
  RecordOldGroup(group, true);
  PrintfToBuffer(text, "Delete group [%s]", group->name.c_str());
  SetUndoMessage(text);
  DeleteEntity<Group>(group->id);
  return true;
}

bool Section_Modeler::RenameGroup(std::string oldName, std::string newName) {
  if (newName.empty()) return false;
  Group* group = findGroup(oldName);
  if (!group) return false;
  char text[kModelerMessageBufferSize];
  // Recorded before the name changes, so that undo restores the old name; the step's text shows
  // the old name as well.
  RecordOldGroup(group, true);
  PrintfToBuffer(text, "Rename group [%s]", group->name.c_str());
  SetUndoMessage(text);
  group->name = newName;
  return true;
}

bool Section_Modeler::MergeGroup(std::string sourceName, std::string targetName, bool deleteSource) {
  Group* source = findGroup(sourceName);
  Group* target = findGroup(targetName);
  // A group merged into itself would gain nothing, and with the delete flag it would be lost.
  if (!source || !target || source == target) return false;
  char text[kModelerMessageBufferSize];
  // Both groups are recorded before their dead ids are pruned: an id whose entity a later
  // undo brings back must be back in its group, as it was before the merge.
  RecordOldGroup(target, true);
  // The false flag puts the source into the step opened for the target, so one undo restores both
  // groups.
  RecordOldGroup(source, false);
  PrintfToBuffer(text, "Merge group [%s] into group [%s]", source->name.c_str(), target->name.c_str());
  SetUndoMessage(text);
  // Both groups are pruned before the lists are joined, so dead ids neither travel from the source
  // nor stay in the target.
  PruneGroup(source);
  PruneGroup(target);
  target->section_ids.insert(target->section_ids.end(), source->section_ids.begin(), source->section_ids.end());
  target->curve_ids.insert(target->curve_ids.end(), source->curve_ids.begin(), source->curve_ids.end());
  target->point_ids.insert(target->point_ids.end(), source->point_ids.begin(), source->point_ids.end());
  // Target curves 3, 5 joined with source curves 5, 7 give 3, 5, 5, 7, and sorting leaves 3, 5, 7.
  sortGroup(*target);
  // Without the flag the source stays with its living members, which then belong to both groups.
  // With it, this is the last use of `source`.
  if (deleteSource) {
    DeleteEntity<Group>(source->id);
  }
  return true;
}

bool Section_Modeler::ReportGroup(std::string name) {
  Group* group = findGroup(name);
  if (!group) return false;
  char text[kModelerMessageBufferSize];
  PrintfToBuffer(text, "Group [%s] - Section: %d, Curve: %d, Point: %d", group->name.c_str(),
                 countLiving<Section>(*this, group->section_ids), countLiving<Curve>(*this, group->curve_ids),
                 countLiving<Point>(*this, group->point_ids));
  message_handler.Print(text, 0);
  return true;
}

bool Section_Modeler::AddToGroup(std::string name, const std::vector<int>& sectionIds_,
                                 const std::vector<int>& curveIds_, const std::vector<int>& pointIds_, bool newStep) {
  if (name.empty()) return false;
  // Copies of the lists: they may be the group's own, which grow below.
  const std::vector<int> sectionIds = sectionIds_, curveIds = curveIds_, pointIds = pointIds_;
  char text[kModelerMessageBufferSize];
  Group* group = findGroup(name);
  if (newStep) {
    BeginUndoStep();
    PrintfToBuffer(text, "Add to group [%s]", name.c_str());
    SetUndoMessage(text);
  }
  if (!group) {
    auto made = std::make_unique<Group>();
    int id = NextGroupId();
    while (GetGroup(id)) id = NextGroupId();
    made->id = id;
    made->name = name;
    group = AdoptEntity(std::move(made));
    RecordNewGroup(id, false);
  } else {
    RecordOldGroup(group, false);
  }
  auto addCurve = [&](const Curve& c) {
    group->curve_ids.push_back(c.id);
    group->point_ids.insert(group->point_ids.end(), c.point_ids.begin(), c.point_ids.end());
  };
  for (const int id : sectionIds) {
    const Section* s = GetSection(id);
    if (!s) continue;
    group->section_ids.push_back(id);
    for (const int c : s->curve_ids)
      if (const Curve* curve = GetCurve(c)) addCurve(*curve);
  }
  for (const int id : curveIds)
    if (const Curve* curve = GetCurve(id)) addCurve(*curve);
  group->point_ids.insert(group->point_ids.end(), pointIds.begin(), pointIds.end());
  sortGroup(*group);
  return true;
}

bool Section_Modeler::ExpelFromGroup(std::string name, const std::vector<int>& sectionIds_,
                                     const std::vector<int>& curveIds_, const std::vector<int>& pointIds_) {
  Group* group = findGroup(name);
  if (!group) return false;
  // Copies of the lists: they may be the group's own, which shrink below.
  const std::vector<int> sectionIds = sectionIds_, curveIds = curveIds_, pointIds = pointIds_;
  char text[kModelerMessageBufferSize];
  RecordOldGroup(group, true);
  PrintfToBuffer(text, "Expel from group [%s]", group->name.c_str());
  SetUndoMessage(text);
  removeEach(group->section_ids, sectionIds);
  removeEach(group->curve_ids, curveIds);
  removeEach(group->point_ids, pointIds);
  return true;
}

// Section generation calls this last, after its own undo step is open; false therefore keeps the
// group change in that step. An empty group name means that no group is wanted.
void Section_Modeler::AddSectionToGroup(std::string groupName, int sectionId) {
  if (groupName.empty()) return;
  AddToGroup(groupName, {sectionId}, {}, {}, false);
}

// Changes the group without recording it, so the caller must record the group first, as MergeGroup
// does; otherwise undo could not bring the dropped ids back.
void Section_Modeler::PruneGroup(Group* group) {
  if (!group) return;
  pruneIds<Section>(*this, group->section_ids);
  pruneIds<Curve>(*this, group->curve_ids);
  pruneIds<Point>(*this, group->point_ids);
}

// Appends the living members to the three lists. The lists are not cleared first, and an unknown
// group leaves them as they were.
void Section_Modeler::GetGroupMembers(std::string name, std::vector<int>& sectionIds, std::vector<int>& curveIds,
                                      std::vector<int>& pointIds) {
  Group* group = findGroup(name);
  if (!group) return;
  appendLiving<Section>(*this, group->section_ids, sectionIds);
  appendLiving<Curve>(*this, group->curve_ids, curveIds);
  appendLiving<Point>(*this, group->point_ids, pointIds);
}

void Section_Modeler::GetGroupSections(std::string name, std::vector<int>& ids) {
  Group* group = findGroup(name);
  if (!group) return;
  appendLiving<Section>(*this, group->section_ids, ids);
}

void Section_Modeler::GetGroupCurves(std::string name, std::vector<int>& ids) {
  Group* group = findGroup(name);
  if (!group) return;
  appendLiving<Curve>(*this, group->curve_ids, ids);
}

void Section_Modeler::GetGroupPoints(std::string name, std::vector<int>& ids) {
  Group* group = findGroup(name);
  if (!group) return;
  appendLiving<Point>(*this, group->point_ids, ids);
}

// A group stores no closed loops; they are derived from its living curves. A loop is therefore
// listed as soon as one of its curves is in the group, even if the others are not.
void Section_Modeler::GetGroupClosedLoops(std::string name, std::vector<int>& ids) {
  Group* group = findGroup(name);
  if (!group) return;
  for (const int c : group->curve_ids)
    if (const Curve* curve = GetCurve(c)) ids.insert(ids.end(), curve->closed_loop_ids.begin(), curve->closed_loop_ids.end());
  // Two curves of the same loop both contribute its id, so repeats are removed here. This sorts
  // the whole list, including ids the caller had put in before the call.
  modeler_ids::SortUnique(ids);
}
