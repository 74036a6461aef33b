// The modeller's unit codes and conversion factors, the document's unit change and the debug
// export of a section's mesh as an analysis-model text file.
#include <cstdio>
#include <string>

#include "zyrbase/modeller/Section_Modeler.h"
#include "zyrbase/platform/CLocaleFormat.h"
#include "zyrbase/platform/OutputDir.h"
#include "zyrbase/platform/PlainFile.h"

namespace {

// Row: source unit, column: target unit (codes 1..5: m, cm, mm, ft, in). Fixed decimal
// constants, not derived from one another.
constexpr double kLengthFactors[5][5] = {
    {1.0, 100.0, 1000.0, 3.280839895013, 39.370078740158},
    {0.01, 1.0, 10.0, 0.03280839895, 0.393700787402},
    {0.001, 0.1, 1.0, 0.003280839895, 0.03937007874},
    {0.3048, 30.48, 304.8, 1.0, 12.0},
    {0.0254, 2.54, 25.4, 0.083333333333, 1.0},
};

// Codes 1..6: N, kN, kgf, tonf, lbf, kip.
constexpr double kForceFactors[6][6] = {
    {1.0, 0.001, 0.101971621298, 0.000101971621, 0.224808873116, 0.000224808873},
    {1000.0, 1.0, 101.971621297793, 0.101971621298, 224.808873116298, 0.224808873116},
    {9.80665, 0.00980665, 1.0, 0.001, 2.204621935546, 0.002204621936},
    {9806.65, 9.80665, 1000.0, 1.0, 2204.62193554595, 2.204621935546},
    {4.448223, 0.004448223, 0.453592511204, 0.000453592511, 1.0, 0.001},
    {4448.223, 4.448223, 453.592511204132, 0.453592511204, 1000.0, 1.0},
};

const char* const kLengthNames[] = {"", "M", "CM", "MM", "FT", "IN"};
const char* const kForceNames[] = {"", "N", "KN", "KGF", "TONF", "LBF", "KIP"};

template <size_t N>
const char* unitName(const char* const (&names)[N], int code) {
  return (code >= 0 && static_cast<size_t>(code) < N) ? names[code] : "";
}

// The lines of the mesh file; numbers in the "C" locale. A coordinate takes six significant
// digits (%g) when they read back as the same double, else the fewest that do: with six, the
// nodes of a section in millimetres a kilometre from the origin merged or moved (1000000 and
// 1000004 both "1e+06").
std::string meshFileText(const Section& section, int forceUnit, int lengthUnit) {
  std::string text = "*UNIT\n; FORCE, LENGTH\n";
  text += zyr::format("%s, %s\n\n", unitName(kForceNames, forceUnit), unitName(kLengthNames, lengthUnit));
  text += "*NODE\n; iNO, X, Y, Z\n";
  for (const auto& entry : section.nodes) {
    const Section::Node& n = *entry.second;
    text += zyr::format("%d, %s, %s, 0.0\n", n.id, zyr::formatExact(n.x, 6).c_str(), zyr::formatExact(n.y, 6).c_str());
  }
  text += "\n*ELEMENT\n; iEL, TYPE, iMAT, iPRO, iN1, iN2, iN3, iN4, iSUB, iWID          ; Planar Element\n";
  for (const auto& entry : section.elements) {
    const Section::Element& e = *entry.second;
    text += zyr::format("%d, PLATE, %d, 1, ", e.id, e.material_id == 0 ? 1 : e.material_id);
    for (const int node : e.node_ids) text += zyr::format("%d, ", node);
    if (e.node_ids.size() == 4)
      text += "1, 0";
    else if (e.node_ids.size() == 3)
      text += "0, 1, 0";
    text += "\n";
  }
  text += "\n*CONSTRAINT    ; Supports\n; NODE_LIST, CONST(Dx,Dy,Dz,Rx,Ry,Rz)\n";
  for (const auto& entry : section.nodes)
    if (entry.second->fixed != 0) text += zyr::format("%d, 111111\n", entry.second->id);
  text += "*ENDDATA\n";
  return text;
}

}  // namespace

double Section_Modeler::LengthUnitFactor(int source, int target) {
  if (source == target || source < 1 || source > 5 || target < 1 || target > 5) return 1.0;
  return kLengthFactors[source - 1][target - 1];
}

double Section_Modeler::ForceUnitFactor(int source, int target) {
  if (source == target || source < 1 || source > 6 || target < 1 || target > 6) return 1.0;
  return kForceFactors[source - 1][target - 1];
}

namespace {

// Everything stored as a length or a position in one set of entity maps, the document's or
// the snapshots of a journal step: sections (location, bounding box, vertices, mesh node
// positions, valid properties), curve widths, points and coordinate systems.
void scaleLengthsOf(std::map<int, Section*>& sections, std::map<int, Curve*>& curves, std::map<int, Point*>& points,
                    std::map<int, UCS*>& ucss, double l) {
  for (auto& entry : sections) {
    Section& s = *entry.second;
    if (s.has_location) s.location *= l;
    for (double& v : s.min_uv) v *= l;
    for (double& v : s.max_uv) v *= l;
    for (auto& vertex : s.vertices) {
      vertex.second->x *= l;
      vertex.second->y *= l;
    }
    for (auto& node : s.nodes) {
      node.second->x *= l;
      node.second->y *= l;
    }
    if (s.properties_valid) {
      s.area *= l * l;
      const double l4 = l * l * l * l;
      s.ixx *= l4;
      s.iyy *= l4;
      s.ixy *= l4;
      s.torsion_constant *= l4;
      for (double& v : s.property_lengths) v *= l;
    }
  }
  for (auto& entry : curves) entry.second->width *= l;
  for (auto& entry : points) {
    entry.second->x *= l;
    entry.second->y *= l;
  }
  for (auto& entry : ucss) {
    UCS& u = *entry.second;
    for (double* pair : {u.input_origin, u.gcs_x_axis_uv_1, u.gcs_x_axis_uv_2, u.gcs_translation}) {
      pair[0] *= l;
      pair[1] *= l;
    }
  }
}

void scaleModuliOf(std::map<int, Material*>& materials, double factor) {
  for (auto& entry : materials) entry.second->elastic_modulus *= factor;
}

// The journal's snapshots are kept in the document's units, so that an undo after the change
// puts back values in the new unit.
template <class Fn>
void forEachStep(Section_Modeler& doc, Fn fn) {
  for (auto& entry : doc.undo_steps) fn(*entry.second);
  for (auto& entry : doc.redo_steps) fn(*entry.second);
}

}  // namespace

void Section_Modeler::scaleLengths(double l) {
  scaleLengthsOf(sections, curves, points, ucss, l);
  forEachStep(*this, [l](UndoRedo& step) {
    scaleLengthsOf(step.old_sections, step.old_curves, step.old_points, step.old_ucss, l);
  });
}

void Section_Modeler::ChangeUnitSystem(int length_unit_, int force_unit_, bool without_question) {
  if (length_unit_ == length_unit) {
    if (force_unit_ == force_unit) return;
    // Only materials depend on the force unit.
    if (materials.empty()) {
      // Materials the journal holds still follow the unit.
      const double f = ForceUnitFactor(force_unit, force_unit_);
      forEachStep(*this, [f](UndoRedo& step) { scaleModuliOf(step.old_materials, f); });
      force_unit = force_unit_;
      return;
    }
  }
  const int oldLength = length_unit;
  const int oldForce = force_unit;
  length_unit = length_unit_;
  force_unit = force_unit_;
  const double l = LengthUnitFactor(oldLength, length_unit);
  const double f = ForceUnitFactor(oldForce, force_unit);
  const double modulus = f / (l * l);

  if (points.empty() && materials.empty()) {
    // Nothing to ask about; the settings, any coordinate systems and what the journal holds
    // follow the unit.
    tolerance *= l;
    mesh_size *= l;
    forEachStep(*this, [modulus](UndoRedo& step) { scaleModuliOf(step.old_materials, modulus); });
    if (oldLength != length_unit) scaleLengths(l);
    rebuildPointGrid();
    return;
  }
  if (!without_question && message_handler.Ask("Change the magnitudes for the new unit system?", 1) == 2) return;

  tolerance *= l;
  mesh_size *= l;
  scaleModuliOf(materials, modulus);
  forEachStep(*this, [modulus](UndoRedo& step) { scaleModuliOf(step.old_materials, modulus); });
  if (oldLength != length_unit) scaleLengths(l);
  rebuildPointGrid();
}

void Section_Modeler::ExportSectionMesh(Section* section) {
  if (!section || section->nodes.empty()) return;
  // The name is only a file name within the output folder.
  const std::string& name = section->name;
  if (name.find_first_of(std::string("/\\:\0", 4)) != std::string::npos) return;
  char fileName[kModelerMessageBufferSize];
  const int n = PrintfToBuffer(fileName, "%s.ksx", name.c_str());
  if (n < 0 || static_cast<size_t>(n) != name.size() + 4) return;

  const std::string text = meshFileText(*section, force_unit, length_unit);
  std::string path = ZyrOutputFolder();
  if (!path.empty() && path.back() != '/') path += '/';
  path += fileName;
  // Through a temporary file renamed over the old one: a failed write (a full disk) keeps the
  // earlier export whole instead of leaving it cut short.
  const auto write = [&text](FILE* fp) { return std::fwrite(text.data(), 1, text.size(), fp) == text.size(); };
  if (!ZyrReplaceFileWith(path.c_str(), write)) return;
  char buffer[kModelerMessageBufferSize];
  PrintfToBuffer(buffer, "* DEBUG: Section mesh are exported to \"%s\" [Vorn KSX file].", path.c_str());
  message_handler.Print(buffer, 0);
  PrintfToBuffer(buffer, "* DEBUG: > Mesh: node [%d], element [%d]", static_cast<int>(section->nodes.size()),
                 static_cast<int>(section->elements.size()));
  message_handler.Print(buffer, 0);
}
