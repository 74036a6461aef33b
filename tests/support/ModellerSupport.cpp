// Modeller helpers for tests: state dump, builders and the journal round trip.
#include "tests/support/ModellerSupport.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <vector>

#include "zyrbase/modeller/Section_Modeler.h"

namespace zyrtest {

namespace {

// Declared apart from the definition to carry the attribute, which lets the compiler check the
// arguments of each call against its format string.
void add(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));

// Formats in two passes: the first writes nothing and returns the length, the second fills a
// buffer of that size, so long names and lists are not cut off. An empty or failed result appends
// nothing.
void add(std::string& out, const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  // The measuring pass uses up the list it is given, so it works on a copy and leaves args for the
  // second pass.
  va_copy(copy, args);
  const int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (n > 0) {
    // The extra char holds the terminating null that vsnprintf writes; the append below leaves it
    // out.
    std::vector<char> buf(static_cast<size_t>(n) + 1);
    std::vsnprintf(buf.data(), buf.size(), format, args);
    out.append(buf.data(), static_cast<size_t>(n));
  }
  va_end(args);
}

// The separator goes before each item but the first: {3, -1} gives "[3,-1]" and an empty list
// "[]".
std::string ids(const std::vector<int>& list) {
  std::string s = "[";
  for (size_t i = 0; i < list.size(); ++i) add(s, i ? ",%d" : "%d", list[i]);
  return s + "]";
}

// The caller must pass an n no larger than the array. Since %a also prints the sign of zero, a
// change from 0.0 to -0.0 shows in the dump although the two compare equal.
std::string doubles(const double* v, int n) {
  std::string s = "(";
  for (int i = 0; i < n; ++i) add(s, i ? ",%a" : "%a", v[i]);
  return s + ")";
}

// The sign after the id is the direction: edge 4 forward and edge 7 backward give "[4+,7-]".
std::string travels(const std::vector<Section::Edge::Travel>& list) {
  std::string s = "[";
  for (size_t i = 0; i < list.size(); ++i) add(s, "%s%d%s", i ? "," : "", list[i].edge_id, list[i].forward ? "+" : "-");
  return s + "]";
}

// Writes the map key next to the id stored in the entity, so a record filed under the wrong key
// changes the dump. A new field of a section must be added here too, or a round trip that loses it
// goes unnoticed.
void dumpSection(std::string& out, const Section& s) {
  // The strings made by ids and doubles live until the end of the full statement, so their c_str
  // pointers stay valid during the call.
  add(out, "section %d type=%d name=\"%s\" base_material=%d color=(%d,%d,%d) curves=%s\n", s.id, s.type,
      s.name.c_str(), s.base_material_id, s.color_rgb[0], s.color_rgb[1], s.color_rgb[2], ids(s.curve_ids).c_str());
  add(out, "  box=%s-%s has_location=%d location=%a\n", doubles(s.min_uv, 2).c_str(), doubles(s.max_uv, 2).c_str(),
      s.has_location ? 1 : 0, s.location);
  add(out, "  properties_valid=%d centroid_point=%d property_material=%d A=%a Ixx=%a Iyy=%a Ixy=%a J=%a lengths=%s values=%s\n",
      s.properties_valid ? 1 : 0, s.centroid_point_id, s.property_material_id, s.area, s.ixx, s.iyy, s.ixy,
      s.torsion_constant, doubles(s.property_lengths, 4).c_str(), doubles(s.property_values, 2).c_str());
  add(out, "  next domain=%d loop=%d edge=%d facet=%d vertex=%d node=%d element=%d\n", s.next_domain_id,
      s.next_loop_id, s.next_edge_id, s.next_facet_id, s.next_vertex_id, s.next_node_id, s.next_element_id);
  for (const auto& e : s.domains)
    add(out, "  domain %d key=%d active=%d material=%d loops=%s\n", e.second->id, e.first, e.second->active ? 1 : 0,
        e.second->material_id, ids(e.second->loop_ids).c_str());
  for (const auto& e : s.loops)
    add(out, "  loop %d key=%d kind=%d edges=%s\n", e.second->id, e.first, e.second->kind, ids(e.second->edge_ids).c_str());
  for (const auto& e : s.edges) {
    const Section::Edge& g = *e.second;
    add(out, "  edge %d key=%d reverse=%d spare=%d vertices=%s two_way=%d start=%s end=%s remaining=%d\n", g.id,
        e.first, g.reverse_edge_id, g.spare, ids(g.vertex_ids).c_str(), g.two_way ? 1 : 0,
        travels(g.start_travels).c_str(), travels(g.end_travels).c_str(), g.remaining);
  }
  for (const auto& e : s.facets) {
    const Section::Facet& f = *e.second;
    add(out, "  facet %d key=%d spare=%d domain=%d vertices=(%d,%d,%d)\n", f.id, e.first, f.spare, f.domain_id,
        f.vertex_ids[0], f.vertex_ids[1], f.vertex_ids[2]);
  }
  for (const auto& e : s.vertices)
    add(out, "  vertex %d key=%d x=%a y=%a\n", e.second->id, e.first, e.second->x, e.second->y);
  for (const auto& e : s.nodes) {
    const Section::Node& n = *e.second;
    add(out, "  node %d key=%d fixed=%d x=%a y=%a ints=%s values=%s\n", n.id, e.first, n.fixed, n.x, n.y,
        ids(n.int_values).c_str(), doubles(n.values, 7).c_str());
  }
  for (const auto& e : s.elements)
    add(out, "  element %d key=%d material=%d nodes=%s value=%a\n", e.second->id, e.first, e.second->material_id,
        ids(e.second->node_ids).c_str(), e.second->value);
}

}  // namespace

std::string DumpModeller(const Section_Modeler& doc) {
  std::string out;
  add(out, "settings tolerance=%a length_unit=%d force_unit=%d mesh=(%d,%d,%a)\n", doc.tolerance, doc.length_unit,
      doc.force_unit, doc.mesh_division_count_1, doc.mesh_division_count_2, doc.mesh_size);
  // dumpSection gets the section without its map key, so the key goes on a line of its own before
  // it.
  for (const auto& e : doc.sections) {
    add(out, "key %d\n", e.first);
    dumpSection(out, *e.second);
  }
  for (const auto& e : doc.closed_loops)
    add(out, "closed_loop %d key=%d curves=%s\n", e.second->id, e.first, ids(e.second->curve_ids).c_str());
  for (const auto& e : doc.curves) {
    const Curve& c = *e.second;
    add(out, "curve %d key=%d alignment=%d width=%a section=%d loops=%s points=%s\n", c.id, e.first, c.alignment,
        c.width, c.section_id, ids(c.closed_loop_ids).c_str(), ids(c.point_ids).c_str());
  }
  for (const auto& e : doc.points) add(out, "point %d key=%d x=%a y=%a\n", e.second->id, e.first, e.second->x, e.second->y);
  for (const auto& e : doc.ucss) {
    const UCS& u = *e.second;
    add(out, "ucs %d key=%d name=\"%s\" method=%d input=%s,%a axis=%s-%s gcs=%s,%a\n", u.id, e.first, u.name.c_str(),
        u.definition_method, doubles(u.input_origin, 2).c_str(), u.input_angle, doubles(u.gcs_x_axis_uv_1, 2).c_str(),
        doubles(u.gcs_x_axis_uv_2, 2).c_str(), doubles(u.gcs_translation, 2).c_str(), u.gcs_angle);
  }
  for (const auto& e : doc.groups)
    add(out, "group %d key=%d name=\"%s\" sections=%s curves=%s points=%s\n", e.second->id, e.first,
        e.second->name.c_str(), ids(e.second->section_ids).c_str(), ids(e.second->curve_ids).c_str(),
        ids(e.second->point_ids).c_str());
  for (const auto& e : doc.materials)
    add(out, "material %d key=%d name=\"%s\" E=%a nu=%a\n", e.second->id, e.first, e.second->name.c_str(),
        e.second->elastic_modulus, e.second->poisson_ratio);
  return out;
}

// Takes the id from the document before adding, so points added in turn to a fresh document can be
// named by number in a later AddCurve. The result is the pointer AddEntity returns, not the local
// p.
Point* AddPoint(Section_Modeler& doc, double x, double y) {
  Point p;
  p.id = doc.NextPointId();
  p.x = x;
  p.y = y;
  return doc.AddEntity(p);
}

// The point ids are passed on as given, with no check here that such points exist.
Curve* AddCurve(Section_Modeler& doc, std::vector<int> point_ids) {
  Curve c;
  c.id = doc.NextCurveId();
  c.point_ids = std::move(point_ids);
  return doc.AddEntity(c);
}

int AddUCS(Section_Modeler& doc, double x, double y, double angle) {
  UCS u;
  u.id = doc.NextUCSId();
  u.gcs_translation[0] = x;
  u.gcs_translation[1] = y;
  u.gcs_angle = angle;
  doc.AddEntity(u);
  return u.id;
}

// In a UCS at (5, 0) turned by 90 degrees, local (1, 0) becomes global (5, 1), up to rounding.
void UcsToGlobal(const UCS& ucs, const double local[2], double global[2]) {
  if (ucs.id == 0) {
    global[0] = local[0];
    global[1] = local[1];
    return;
  }
  // acos(-1.0) is pi; the angle is stored in degrees while cos and sin take radians.
  const double a = ucs.gcs_angle * std::acos(-1.0) / 180.0;
  // Both coordinates are read before global is written, so local and global may be the same array.
  const double x = local[0], y = local[1];
  global[0] = ucs.gcs_translation[0] + std::cos(a) * x - std::sin(a) * y;
  global[1] = ucs.gcs_translation[1] + std::sin(a) * x + std::cos(a) * y;
}

::testing::AssertionResult UndoRedoRoundTrip(Section_Modeler& doc, const std::function<bool()>& command) {
  // Dump and undo count are taken before the command, as the state that each Undo must bring back.
  const std::string before = DumpModeller(doc);
  const int undoCount = doc.undo_count;
  // A refused command ends the check here, before any Undo, which would otherwise take back some
  // earlier step of the document.
  if (!command()) return ::testing::AssertionFailure() << "the command answered false";
  const std::string after = DumpModeller(doc);
  // The second pass starts from the state that Redo made, not the one the command made, so it
  // catches a Redo that restores the model but leaves a journal step that cannot be undone
  // correctly.
  for (int pass = 0; pass < 2; ++pass) {
    if (!doc.Undo(false)) return ::testing::AssertionFailure() << "Undo answered false";
    if (DumpModeller(doc) != before)
      return ::testing::AssertionFailure() << "after Undo:\n" << DumpModeller(doc) << "expected:\n" << before;
    // One Undo must bring the count back to its starting value, so a command that leaves more than
    // one step in the journal fails even if the dumps agree.
    if (doc.undo_count != undoCount) return ::testing::AssertionFailure() << "undo count " << doc.undo_count;
    if (!doc.Redo()) return ::testing::AssertionFailure() << "Redo answered false";
    // Ending each pass on Redo leaves the command applied when the check succeeds. On a failure
    // the document stays at the step that failed.
    if (DumpModeller(doc) != after)
      return ::testing::AssertionFailure() << "after Redo:\n" << DumpModeller(doc) << "expected:\n" << after;
  }
  return ::testing::AssertionSuccess();
}

}  // namespace zyrtest
