// Section_Modeler: the document of the 2D section modeller. It owns every entity of a model
// (points, curves, closed loops, sections, materials, groups, user coordinate systems) in
// maps keyed by id, the undo and redo journal, four selection lists, the modelling settings,
// the id counters and the message hooks. Every modeller operation is a member of it; the
// entities carry data only.
//
// Ownership: the document owns every object its maps point to; a map entry's key always
// equals the id stored in the object. Selection lists and the lists inside entities hold ids,
// which may name entities that no longer exist: readers look them up and skip the missing.
// UCS 0 ("GCS", origin (0, 0), angle 0) exists from construction to destruction.
//
// Entities enter and leave the maps only through the entity helpers (AddEntity, AdoptEntity,
// DetachEntity, DeleteEntity), point coordinates change only through MovePoint and curve point
// lists only through SetCurvePointIds: the document keeps a point grid for FindPointAt and a
// point-to-curves index in step with them.
//
// The command frame that every command of the modeller follows:
//  1. A command returns bool: true when it did its work, false when it refused or failed.
//  2. Positions from the caller are in the current UCS (GetCurrentUCS()->ToGlobal); what is
//     stored is global. Printed coordinates are in the current UCS, and also global when that
//     is not UCS 0 ("UCS: (%.3lf, %.3lf), GCS: (%.3lf, %.3lf)").
//  3. Checks come first and change nothing: an id that names nothing goes to the invalid-id
//     hook of its kind, a wrong value to Error(text); the command returns the hook's answer.
//     Texts are formatted with PrintfToBuffer into a local buffer of 1024 characters.
//  4. Names are compared through their name keys in ascending id order; a question answered
//     2 ends the command with false, any other answer lets it go on.
//  5. One journal step per command: opened before the first change, every created entity
//     recorded by id after it is inserted, every existing entity recorded before it is first
//     changed or deleted, one undo message per command. A command that fails after opening
//     its step rolls the step back.
//  6. New entities take their ids from the counters; new points are made only where
//     FindPointAt finds none.
//  7. The outcome goes to Print(text, 0), side effects the user should know to Warning(text).
//  8. What the command created or changed becomes the selection.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "zyrbase/modeller/Message_Handler.h"
#include "zyrbase/modeller/Modeler_Entities.h"
#include "zyrbase/modeller/Modeler_Section.h"
#include "zyrbase/modeller/UndoRedo.h"
#include "zyrbase/platform/Export.h"

class Modeler_Index;

// One domain of one section, named for the material assignment.
struct Section_Domain {
  int section_id = 0;
  int domain_id = 0;
};

class ZYRBASE_API Section_Modeler {
 public:
  // A document with the library's stub hooks.
  explicit Section_Modeler(double tolerance);
  // A document whose hooks are the host's; the handler must outlive the document.
  Section_Modeler(double tolerance, Message_Handler& handler);
  virtual ~Section_Modeler();
  Section_Modeler(const Section_Modeler&) = delete;
  Section_Modeler& operator=(const Section_Modeler&) = delete;

  // ---- Getters: the entity with that id, or null ----
  Section* GetSection(int id) const;
  Closed_Loop* GetClosedLoop(int id) const;
  Curve* GetCurve(int id) const;
  Point* GetPoint(int id) const;
  Material* GetMaterial(int id) const;
  UCS* GetUCS(int id) const;
  Group* GetGroup(int id) const;
  UndoRedo* GetCurrentUndoStep() const;
  UndoRedo* GetCurrentRedoStep() const;

  // ---- Id counters: the counter's value, then the counter is incremented ----
  int NextSectionId();
  int NextClosedLoopId();
  int NextCurveId();
  int NextPointId();
  int NextUCSId();
  int NextGroupId();

  // ---- Current coordinate system (never null; an id that names no UCS falls back to 0) ----
  UCS* GetCurrentUCS();
  UCS* SetCurrentUCS(int id);
  UCS* SetCurrentUCSToGCS();

  // ---- Settings ----
  void SetTolerance(double tolerance);
  // Odd counts are raised by 1 (-3 becomes -2).
  void SetMeshDensity(int count_1, int count_2, double size);
  // Changes the unit codes and rescales the stored magnitudes; asks first unless told not to.
  void ChangeUnitSystem(int length_unit, int force_unit, bool without_question);
  // f such that a length (force) in the target unit = the value in the source unit x f; 1.0
  // for equal codes or a code outside the table.
  static double LengthUnitFactor(int source, int target);
  static double ForceUnitFactor(int source, int target);

  // The first point in ascending id order with |dx| <= tolerance, |dy| <= tolerance and a
  // distance below the tolerance from the global position; 0 when there is none (always for
  // a tolerance that is not above 0).
  int FindPointAt(const double xy[2]) const;
  // The interruption hook, asked by facet generation once per front side (stage 0); true
  // stops it. This library never interrupts; a host (or a test) may override it.
  virtual bool IsInterrupted(int stage);

  // ---- Selection lists ----
  void ClearSectionSelection();
  void ClearCurveSelection();
  void ClearPointSelection();
  void SelectSection(int id, bool clear_first);
  void SelectClosedLoop(int id, bool clear_first);
  void SelectCurve(int id, bool clear_first);
  void SelectPoint(int id, bool clear_first);
  void SelectSections(const std::vector<int>& ids, bool replace);
  void SelectClosedLoops(const std::vector<int>& ids, bool replace);
  void SelectCurves(const std::vector<int>& ids, bool replace);
  void SelectPoints(const std::vector<int>& ids, bool replace);
  // Sort, drop repeats and ids of entities that no longer exist; the stored list keeps the
  // cleaned form and the argument receives a copy.
  void GetSelectedSections(std::vector<int>& ids);
  void GetSelectedClosedLoops(std::vector<int>& ids);
  void GetSelectedCurves(std::vector<int>& ids);
  void GetSelectedPoints(std::vector<int>& ids);

  // Deep copy of a section into a freshly constructed target: every field and a new copy of
  // every domain, loop, edge, facet, vertex, node and element record under the same keys; the
  // traced maps are not copied. Records the target held before are deleted first.
  void CopySection(const Section* source, Section* target);

  // Writes the section's mesh as an analysis-model text file "<name>.ksx" in the output folder
  // (ZYRBASE_OUTPUT_DIR, else the temporary folder). Ends silently without a mesh, for a name
  // with a path separator, a colon or a zero byte, or when the file cannot be written.
  void ExportSectionMesh(Section* section);

  // Journal housekeeping: delete every undo (redo) step and reset its count.
  void ClearUndoSteps();
  void ClearRedoSteps();

  // ---- Undo and redo journal (Section_Modeler_Journal.cpp) ----
  // A step holds the ids a command created and a snapshot of every entity as it was before
  // the command first changed or deleted it. Records act on the current undo step; a record
  // with new_step true opens a further step of its own. Every record first empties the redo
  // steps. A record with new_step false, or SetUndoMessage, without an open step is a caller
  // error (asserted); such a record opens a step, so nothing goes unrecorded.
  void BeginUndoStep();
  void SetUndoMessage(const char* message);
  void RecordNewSection(int id, bool new_step);
  void RecordNewClosedLoop(int id, bool new_step);
  void RecordNewCurve(int id, bool new_step);
  void RecordNewPoint(int id, bool new_step);
  void RecordNewUCS(int id, bool new_step);
  void RecordNewGroup(int id, bool new_step);
  void RecordNewMaterial(int id, bool new_step);
  void RecordNewSections(const std::vector<int>& ids, bool new_step);
  void RecordNewClosedLoops(const std::vector<int>& ids, bool new_step);
  void RecordNewCurves(const std::vector<int>& ids, bool new_step);
  void RecordNewPoints(const std::vector<int>& ids, bool new_step);
  void RecordNewUCSs(const std::vector<int>& ids, bool new_step);
  void RecordNewGroups(const std::vector<int>& ids, bool new_step);
  void RecordNewMaterials(const std::vector<int>& ids, bool new_step);
  // Snapshot of the entity before its first change in the step; nothing for an entity the
  // step created or already holds.
  void RecordOldSection(Section* section, bool new_step);
  void RecordOldClosedLoop(Closed_Loop* closed_loop, bool new_step);
  void RecordOldCurve(Curve* curve, bool new_step);
  void RecordOldPoint(Point* point, bool new_step);
  void RecordOldUCS(UCS* ucs, bool new_step);
  void RecordOldGroup(Group* group, bool new_step);
  void RecordOldMaterial(Material* material, bool new_step);
  bool IsUndoEmpty() const;
  bool IsRedoEmpty() const;
  // Undoes the current undo step and files its inverse as the current redo step; false when
  // there is none. Prints "Undo: <message>" when asked.
  bool Undo(bool show_message);
  // Replays the current redo step and files its inverse as a new undo step; false when there
  // is none. Always prints "Redo: <message>".
  bool Redo();
  // Undoes the current undo step and discards the inverse that this undo made, so that the
  // step leaves no trace. With no open step it changes nothing (redo steps included).
  void RollBackUndoStep();

  // ---- Lines, rectangles, circles and arcs (Section_Modeler_Line.cpp, _Circle.cpp) ----
  // Journal-free, hook-free line between global positions: the new curve's id, or -1 when the
  // ends are closer than the tolerance, resolve to one existing point or are not finite
  // (nothing is created).
  int AddLine(double x1, double y1, double x2, double y2);
  // The commands below take positions in the current UCS and follow the command frame.
  bool CreateLine(const double* p1, const double* p2, int alignment, double width);
  // The angle is measured from the global x axis at the converted start point.
  bool CreateLineByLengthAndAngle(const double* start, double length, double angle, int alignment, double width);
  // Four two-point curves along the UCS axes; a side that an existing curve already joins is
  // not made again.
  bool CreateRectangle(const double* corner1, const double* corner2, int alignment, double width);
  // A closed polyline of n = trunc(360 / step) points at equal angles from startAngle; step
  // must lie in (0, 360] and the circle must come to at least three distinct points.
  bool CreateCircle(const double* centre, double radius, double step, int alignment, double width,
                    double startAngle);
  bool CreateCircleBy2Points(const double* p1, const double* p2, double step, int alignment, double width);
  bool CreateCircleBy3Points(const double* p1, const double* p2, const double* p3, double step, int alignment,
                             double width);
  // An open polyline over the signed sweep angle (|angle| at most 360) in as many equal steps
  // as whole steps of step degrees fit in it (so each at least step: 90 at step 40 gives two of
  // 45); it must come to at least two distinct points.
  bool CreateArc(const double* centre, double radius, double angle, double step, int alignment, double width,
                 double startAngle);

  // ---- Point creation and transforms (Section_Modeler_PointCmd.cpp) ----
  // Positions and vectors are in the current UCS; angles in degrees, counter-clockwise. Each
  // command makes one journal step and refuses through the hooks before any change.
  bool CreatePointByCoordinate(const double* position);
  bool CreatePointsOnCurveByRatio(const std::vector<int>& curveIds, double ratio, bool split);
  // count points at equal steps along each curve, or (count below 1) as many as the spacing
  // gives.
  bool CreatePointsOnCurveByDivision(const std::vector<int>& curveIds, int count, double spacing, bool split);
  bool CreatePointBetweenByRatio(int id1, int id2, double ratio);
  bool CreatePointsBetweenByInterpolation(int id1, int id2, int count, double spacing);
  // The moving forms skip points of sections and need every point of a closed loop's curves;
  // the copy forms make `times` copies (mirroring one), joined by two-point curves on request.
  bool TranslatePoints(std::vector<int> ids, double dx, double dy);
  bool TranslateCopyPoints(const std::vector<int>& ids, double dx, double dy, int times, bool connect, int alignment,
                           double width);
  bool RotatePoints(std::vector<int> ids, const double* origin, double angle);
  bool RotateCopyPoints(const std::vector<int>& ids, const double* origin, double angle, int times, bool connect,
                        int alignment, double width);
  bool MirrorPoints(std::vector<int> ids, const double* lineStart, const double* lineEnd);
  bool MirrorCopyPoints(const std::vector<int>& ids, const double* lineStart, const double* lineEnd, bool connect,
                        int alignment, double width);

  // ---- Arcs, ellipses, quadratic, cubic and Bezier curves (Section_Modeler_Smooth.cpp) ----
  // Counter-clockwise from start to end about the centre; the end fixes only the direction.
  bool CreateArcByCenterPoints(const double* centre, const double* start, const double* end, double step,
                               int alignment, double width);
  // The arc of the circle through the three points that runs from p1 through p2 to p3.
  bool CreateArcBy3Points(const double* p1, const double* p2, const double* p3, double step, int alignment,
                          double width);
  // A closed curve on the ellipse with the UCS axes; it must come to three distinct points.
  bool CreateEllipse(const double* centre, double xRadius, double yRadius, double step, int alignment, double width);
  // y = a x^2 + b x + c through three points (21 samples), y = a x^3 + ... through four (31
  // samples; turned by 90 degrees when two x coincide), and the cubic Bezier curve on four
  // control points (21 samples).
  bool CreateQuadraticCurve(const double* p1, const double* p2, const double* p3, int alignment, double width);
  bool CreateCubicCurve(const double* p1, const double* p2, const double* p3, const double* p4, int alignment,
                        double width);
  bool CreateBezierCurve(const double* p1, const double* p2, const double* p3, const double* p4, int alignment,
                         double width);

  // ---- Shortest-path lines (Section_Modeler_Path.cpp) ----
  // A line from the base point to the nearest point of each curve, which is inserted into the
  // curve or splits it.
  bool CreateShortestPathLines(const std::vector<int>& curveIds, const double* basePoint, bool split, int alignment,
                               double width);

  // ---- Curve chaining and clean-up (Section_Modeler_Chain.cpp) ----
  // Two curves touch only where they share a point id. None of these opens a journal step:
  // the ones that change the document record into the caller's open step.
  // Orders the curves into one chain of signed ids (-c: curve c from its last point to its
  // first); what does not attach goes to rest. Both stay empty when an id names no curve.
  void ChainCurves(const std::vector<int>& curve_ids, std::vector<int>& chain, std::vector<int>& rest);
  // Deletes curves (outside sections) that duplicate a curve of lower id, or of the list
  // earlier; a curve of a registered closed loop is never deleted.
  void DeleteDuplicateCurves();
  void DeleteDuplicateCurvesOf(const std::vector<int>& curve_ids);
  // Gives the listed curves sole use of their points: every curve outside the list that used
  // one of them switches (at every occurrence) to one copy of the point per shared point.
  void SeparateSharedPoints(const std::vector<int>& curve_ids);
  // Filters in place: drop curves of a section, curves of a registered closed loop, points
  // used by a section, points on a registered closed loop.
  void DropSectionCurves(std::vector<int>& curve_ids);
  void DropSectionAndLoopCurves(std::vector<int>& curve_ids);
  void DropSectionPoints(std::vector<int>& point_ids);
  void DropSectionAndLoopPoints(std::vector<int>& point_ids);
  // true when every registered closed loop touched by the selection is covered whole.
  bool CheckWholeClosedLoopCurves(const std::vector<int>& curve_ids);
  bool CheckWholeClosedLoopPoints(const std::vector<int>& point_ids);
  // The key under which names are compared: the name itself (case and blanks count).
  void GetNameKey(std::string name, std::string& key);
  // Records the section, drops its mesh, marks its properties out of date and deletes its
  // centroid point when no curve uses it. Call inside an open journal step.
  void InvalidateSectionProperties(Section* section);

  // ---- Point equalizing, insertion, curve splitting, deletion and report
  //      (Section_Modeler_Point.cpp) ----
  // Relative positions run from 0 at a curve's first point to 1 at its last (length along the
  // polyline over its total length). Both below sort and thin the positions (of a run closer
  // than 0.001 the last stays), drop those that give no proper piece (at or beyond 0 or 1, on
  // the curve's first or last point, on the point of the previous position or behind it) and
  // leave the positions used in the vector. They open no journal step: the caller has one
  // open and has recorded the curve.
  void InsertPointsIntoCurve(Curve* curve, std::vector<double>& positions);
  void SplitCurve(Curve* curve, std::vector<double>& positions, bool report);
  // Merges the points into one: the point found at the merge position (the given one, else
  // the centroid), else the lowest listed id moved there (removeMerged) or a new point.
  bool EqualizePoints(std::vector<int> ids, bool atPosition, const double* position, bool removeMerged, bool report,
                      bool openStep);
  // Merges every cluster of listed points chained closer than the tolerance; at most one
  // journal step, none when nothing merges.
  bool EqualizePointsInTolerance(std::vector<int> ids, double tolerance, bool atPosition, const double* position,
                                 bool removeMerged, bool report, bool openStep);
  // Deletes the points, takes them out of their curves and deletes the curves left with
  // fewer than two distinct points.
  bool DeletePoints(std::vector<int> ids, bool openStep);
  bool ReportPoint(int id);
  // Collectors: the output is cleared, filled, sorted and freed of repeats.
  void GetSectionCentroidPointIds(const std::vector<int>& sectionIds, std::vector<int>& out);
  void GetCurvePointIds(int curveId, std::vector<int>& out);
  void GetClosedLoopPointIds(int loopId, std::vector<int>& out);
  void GetSectionPointIds(int sectionId, std::vector<int>& out);

  // ---- Curve deletion, width, selection and report (Section_Modeler_Curve.cpp) ----
  // Deletes the curves (each once; curves of sections are skipped), unregisters the closed
  // loops that chain them and, when asked, deletes the points nothing uses any more.
  bool DeleteCurves(std::vector<int> ids, bool deletePoints, bool report, bool newUndoStep);
  // Alignment choice: 0 Center, 1 Left, 2 Right, 3 swap Left and Right.
  bool ChangeCurveWidth(const std::vector<int>& ids, bool changeAlignment, int alignmentChoice, bool changeWidth,
                        double width);
  void SelectCurvesByWidth(double width, std::vector<int>& out);
  // Curves with a width and the alignment code (1 Center, 2 Left, 3 Right).
  void SelectCurvesByAlignment(int alignment, std::vector<int>& out);
  // The signed curve ids, sorted, each once; empty for a missing loop or section.
  void GetClosedLoopCurveIds(int loopId, std::vector<int>& out);
  void GetSectionCurveIds(int sectionId, std::vector<int>& out);
  bool ReportCurve(int id);

  // ---- Curve translation, rotation and mirroring (Section_Modeler_Move.cpp) ----
  // The move commands transform the points of the curves in place; a point that they share
  // with a curve that stays is split off first. Curves of sections are skipped, and a closed
  // loop moves whole or not at all.
  bool TranslateCurves(std::vector<int> ids, double dx, double dy);
  bool RotateCurves(std::vector<int> ids, const double* centre, double angle);
  bool MirrorCurves(std::vector<int> ids, const double* linePoint1, const double* linePoint2);
  // The copy commands make `times` transformed copies (repetition k at k steps), sharing the
  // copies of shared points; with connect, every end point is joined to its copies by lines of
  // the given alignment and width.
  bool TranslateCopyCurves(const std::vector<int>& ids, double dx, double dy, int times, bool connect, int alignment,
                           double width);
  bool RotateCopyCurves(const std::vector<int>& ids, const double* centre, double angle, int times, bool connect,
                        int alignment, double width);
  bool MirrorCopyCurves(const std::vector<int>& ids, const double* linePoint1, const double* linePoint2, bool connect,
                        int alignment, double width);

  // ---- Curve intersection, fillet and extension (Section_Modeler_Trim.cpp) ----
  // Splits the listed curves where they cross one another (or only inserts points there).
  bool IntersectCurves(std::vector<int> ids, bool split, bool newUndoStep);
  // Joins two lines by an arc of the radius in as many equal steps as whole steps of angleStep
  // degrees fit in its sweep, or meets them at their crossing for radius 0.
  bool FilletLines(int curveId1, int curveId2, double radius, double angleStep, int alignment, double width);
  // Moves the nearer end of each listed open curve onto the line of the target curve's nearest
  // segment and marks the meeting points on the target (or splits it there).
  bool ExtendCurves(int targetId, std::vector<int> ids, bool splitTarget);

  // ---- Width curves and closed loops (Section_Modeler_Loop.cpp) ----
  // Turns every segment of the curves into a rectangle of the curve's width, placed by its
  // alignment, and makes the asked sides as two-point lines (a side that a two-point curve
  // already joins is not made again); the converted curves can be deleted.
  bool ConvertWidthsToCurves(std::vector<int> ids, bool endCaps, bool longSides, bool deleteConverted);
  // Registers the curves as one closed loop: a simple chain through shared points, closed and
  // convex within 1 degree. The only maker of closed loops.
  bool RegisterClosedLoop(const std::vector<int>& ids);
  bool UnregisterClosedLoops(const std::vector<int>& ids);

  // ---- Curve merge, split, reverse and scale (Section_Modeler_Edit.cpp) ----
  // Joins each chain of connected curves into its first curve.
  bool MergeCurves(std::vector<int> ids);
  // Cuts the curve at the listed points of its own polyline (its ends excepted).
  bool SplitCurveAtPoints(int curveId, const std::vector<int>& pointIds);
  // With keepSide, Left and Right are exchanged so each width stays where it lies.
  bool ReverseCurves(const std::vector<int>& ids, bool keepSide);
  // Lengthens or shortens two-point curves about their midpoints; ends shared with other
  // curves are detached first.
  bool ScaleLines(std::vector<int> ids, double ratio);

  // ---- UCS, material and group commands and group queries (Section_Modeler_Group.cpp) ----
  // Method 0: global origin and angle (degrees); method 1: two points on the x axis, in the
  // current UCS. The current UCS does not change.
  bool CreateUCS(int method, std::string name, const double origin[2], double angle, const double p1[2],
                 const double p2[2]);
  bool RedefineUCS(int id, int method, std::string name, const double origin[2], double angle, const double p1[2],
                   const double p2[2]);
  bool DeleteUCS(int id);
  bool CreateMaterial(int id, std::string name, double elasticModulus, double poissonRatio);
  bool RedefineMaterial(int id, std::string name, double elasticModulus, double poissonRatio);
  bool DeleteMaterial(int id);
  // Groups are found by name: the first in ascending id order whose name key is equal.
  bool CreateGroup(std::string name);
  bool DeleteGroup(std::string name);
  bool RenameGroup(std::string oldName, std::string newName);
  bool MergeGroup(std::string sourceName, std::string targetName, bool deleteSource);
  bool ReportGroup(std::string name);
  // A section brings its curves and their points, a curve its points; the group is created
  // when no group has the name. Without newStep the caller has opened the step.
  bool AddToGroup(std::string name, const std::vector<int>& sectionIds, const std::vector<int>& curveIds,
                  const std::vector<int>& pointIds, bool newStep);
  bool ExpelFromGroup(std::string name, const std::vector<int>& sectionIds, const std::vector<int>& curveIds,
                      const std::vector<int>& pointIds);
  void AddSectionToGroup(std::string groupName, int sectionId);
  // The queries and the report pass over the ids of entities that no longer exist and append
  // the rest to the outputs, which they do not clear; a name that finds no group adds nothing.
  // They leave the group's lists as they are, so an undo that restores an entity finds it in
  // its groups again.
  void GetGroupMembers(std::string name, std::vector<int>& sectionIds, std::vector<int>& curveIds,
                       std::vector<int>& pointIds);
  void GetGroupSections(std::string name, std::vector<int>& ids);
  void GetGroupCurves(std::string name, std::vector<int>& ids);
  void GetGroupPoints(std::string name, std::vector<int>& ids);
  // The closed loops of the group's curves; the output is sorted and freed of repeats.
  void GetGroupClosedLoops(std::string name, std::vector<int>& ids);
  void PruneGroup(Group* group);

  // ---- Section editing (Section_Modeler_SectionEdit.cpp) ----
  // Section ids listed more than once are taken once, in the order of their first appearance.
  // An empty name keeps the name; the colour (three ints) is read only with setColor.
  bool RedefineSection(int id, std::string name, bool setLocation, double location, bool setColor,
                       const int* color);
  // The displacement and the centre are in the current UCS. A point that a moved curve shares
  // with a curve that stays is split off: the moved curves go on a new point.
  bool TranslateSections(const std::vector<int>& ids, double dx, double dy);
  bool RotateSections(std::vector<int> ids, const double* centre, double angle);
  // Without deleteCurves the curves stay as free curves; with it they go, with the closed loops
  // they chain and the points nothing uses any more. Without newUndoStep the caller's open step
  // takes the records.
  bool DeleteSections(const std::vector<int>& ids, bool deleteCurves, bool newUndoStep, bool report);

  // ---- Section arrangement and domain materials (Section_Modeler_Arrange.cpp) ----
  // Lays the sections out in a matrix of equal cells centred on the global origin, row by row
  // from the top left. Order: 0 creation, 1 name, 2 location (reversed), 3 A, 4 Ixx, 5 Iyy,
  // 6 Ixy, 7 J (ascending, equal values by id). Rows or columns of 0 or less are chosen.
  // Each section moves whole: where its curves share a point with another arranged section or
  // with a curve outside the arrangement, it moves a new twin of the point (the twins become
  // the point selection).
  bool ArrangeSections(std::vector<int> ids, int order, int rows, int columns, bool journal);
  // Material 0 removes the material information. Sections whose valid properties the change
  // makes out of date lose them.
  bool AssignDomainMaterial(const std::vector<Section_Domain>& domains, int materialId, bool setBase);

  // ---- Section filters and report (Section_Modeler_Filter.cpp) ----
  // Each empties the output, then lists the matching sections in ascending id. Property
  // filters compare strictly and match only sections with valid properties.
  void SelectSectionsByName(std::string name, std::vector<int>& out);
  void SelectSectionsByType(int type, std::vector<int>& out);
  // Located within 1e-6 of the value.
  void SelectSectionsByLocation(double location, std::vector<int>& out);
  void SelectSectionsWithoutLocation(std::vector<int>& out);
  void SelectSectionsByAreaAbove(double value, std::vector<int>& out);
  void SelectSectionsByAreaBelow(double value, std::vector<int>& out);
  void SelectSectionsByIxxAbove(double value, std::vector<int>& out);
  void SelectSectionsByIxxBelow(double value, std::vector<int>& out);
  void SelectSectionsByIyyAbove(double value, std::vector<int>& out);
  void SelectSectionsByIyyBelow(double value, std::vector<int>& out);
  void SelectSectionsByIxyAbove(double value, std::vector<int>& out);
  void SelectSectionsByIxyBelow(double value, std::vector<int>& out);
  void SelectSectionsByJAbove(double value, std::vector<int>& out);
  void SelectSectionsByJBelow(double value, std::vector<int>& out);
  bool ReportSection(int id);

  // ---- Plane-section construction (Section_Modeler_PlaneSection.cpp, _Facets.cpp,
  //      _Topology.cpp) ----
  // Builds one island of free curves into a new plane section: checks the curves, traces the
  // counter-clockwise outer loop, drops the edges outside it, makes facets and topology and
  // sets the domains' area flags. The new section's id, or 0 when refused or failed (the
  // reason has gone to a hook). No journal entry, no selection, curves keep section_id 0.
  int BuildPlaneSection(std::string name, std::vector<int>& curve_ids, bool has_location, double location,
                        const int* color);
  // Fills the section with triangular facets over its own vertices by an advancing front:
  // 2 done, 1 interrupted (the facets made so far stay), 0 inconsistent data (reported
  // through SectionDataError) or facets that do not cover the outer loop's area exactly.
  int BuildSectionFacets(Section* section);
  // Traces the section's edges into face loops, hole loops and domains and hands each facet
  // to its domain; false on inconsistent data (SectionDataError's answer).
  bool BuildSectionTopology(Section* section);

  // ---- Section generation (Section_Modeler_Generate.cpp) ----
  // Turns free curves into a new section: type 1 a plane section built island by island (a
  // result of several islands is asked about first), type 2 a line section. The new id, or 0
  // when nothing was generated (a type other than 1 or 2 is refused before anything changes).
  int GenerateSection(std::string name, int type, std::vector<int> curve_ids, bool has_location, double location,
                      const int* color, std::string group_name);
  // GenerateSection named "NULL", without location, colour (0, 0, 0), in no group.
  int GeneratePlaneSection(int type, std::vector<int> curve_ids);
  int BuildLineSection(std::string name, const std::vector<int>& curve_ids, bool has_location, double location,
                       const int* color, std::string group_name);

  // ---- Section union, intersection and subtraction (Section_Modeler_Boolean.cpp) ----
  // One undo step each, rolled back completely on failure (selections included). The result
  // takes the first section's id; the second section is gone.
  bool UniteSections(int first_id, int second_id, bool keep_inner_curves);
  bool IntersectSections(int first_id, int second_id);
  // Takes the second section away from the first.
  bool SubtractSection(int first_id, int second_id);
  // Cuts the curves of the two sections where they meet and deletes the higher-id copy of
  // coincident pieces (the survivor's id goes to the duplicate list); the list is rewritten.
  bool SplitCurvesAtIntersections(int first_id, int second_id, std::vector<int>& curve_ids,
                                  std::vector<int>& duplicate_curve_ids);
  // Appends to the invading list every curve whose middle lies inside the other section.
  bool ClassifyCurvesAgainstSection(int first_id, int second_id, const std::vector<int>& curve_ids,
                                    std::vector<int>& invading_curve_ids);
  // Builds the surviving free curves into one plane section under the given id.
  bool RebuildBooleanSection(int section_id, std::string name, std::vector<int> curve_ids, bool has_location,
                             double location, const int* color);
  bool AcceptIdPair(int first, int second);

  // ---- Entity helpers: one family for the seven kinds ----
  // A new copy of the value inserted under value.id (a section is copied with CopySection);
  // null, and nothing inserted, when the id is taken.
  template <class T>
  T* AddEntity(const T& value);
  // Inserts an object made by the caller under its id; null (and the object deleted) when
  // the id is taken.
  template <class T>
  T* AdoptEntity(std::unique_ptr<T> entity);
  // Removes the entity from its map and hands it over; null when the id names nothing, and
  // for UCS 0, which lives as long as the document.
  template <class T>
  std::unique_ptr<T> DetachEntity(int id);
  // Removes and deletes the entity; false when the id names nothing.
  template <class T>
  bool DeleteEntity(int id);
  template <class T>
  T* GetEntity(int id) const;
  // Moves a point of the document to global (x, y).
  void MovePoint(Point* point, double x, double y);
  // Replaces the point list of a curve of the document.
  void SetCurvePointIds(Curve* curve, std::vector<int> point_ids);
  // Ids of the curves whose point lists hold the point id, ascending, each once.
  const std::vector<int>& GetCurvesUsingPoint(int point_id) const;

  // ---- Members ----
  std::map<int, Section*> sections;
  std::map<int, Closed_Loop*> closed_loops;
  std::map<int, Curve*> curves;
  std::map<int, Point*> points;
  std::map<int, UndoRedo*> undo_steps;
  std::map<int, UndoRedo*> redo_steps;
  std::map<int, UCS*> ucss;
  std::map<int, Group*> groups;
  int undo_count = 0;
  int redo_count = 0;
  int current_ucs_id = 0;
  int last_reported_point_id = 0;
  std::map<int, Material*> materials;
  std::vector<int> selected_sections;
  std::vector<int> selected_closed_loops;
  std::vector<int> selected_curves;
  std::vector<int> selected_points;
  // Unit codes of the stored magnitudes: length 1 m, 2 cm, 3 mm, 4 ft, 5 in; force 1 N,
  // 2 kN, 3 kgf, 4 tonf, 5 lbf, 6 kip.
  int length_unit = 3;
  int force_unit = 3;
  int mesh_division_count_1 = 50;
  int mesh_division_count_2 = 50;
  double mesh_size = 100.0;
  int next_section_id = 1;
  int next_closed_loop_id = 1;
  int next_curve_id = 1;
  int next_point_id = 1;
  int next_ucs_id = 1;
  int next_group_id = 1;
  // Every message, question and error of the modeller goes through these hooks.
  Message_Handler& message_handler;
  double tolerance;

 private:
  template <class T>
  std::map<int, T*>& mapOf();
  template <class T>
  const std::map<int, T*>& mapOf() const {
    return const_cast<Section_Modeler*>(this)->mapOf<T>();
  }
  // Index upkeep when a point or curve enters or leaves its map.
  void indexAdded(Point* point);
  void indexRemoved(Point* point);
  void indexAdded(Curve* curve);
  void indexRemoved(Curve* curve);
  void rebuildPointGrid() const;
  void scaleLengths(double factor);
  // A new section record of the type with the next section id, named "Section-<id>" when the
  // name is empty, its location, colour (may be null) and properties not yet valid.
  std::unique_ptr<Section> newSectionRecord(int type, const std::string& name, bool has_location, double location,
                                            const int* color);

  // Journal internals (Section_Modeler_Journal.cpp).
  UndoRedo* openUndoStep();
  UndoRedo* stepForRecord(bool new_step);
  template <class T>
  void recordNew(const int* ids, size_t count, bool new_step);
  template <class T>
  void recordOld(T* entity, bool new_step);
  void replayStep(UndoRedo* step, UndoRedo* inverse);
  // Replays the current step of one list and files its inverse in the other; false when the
  // list has no current step.
  bool replayCurrent(std::map<int, UndoRedo*>& from, int& from_count, std::map<int, UndoRedo*>& to, int& to_count,
                     const char* print_prefix);
  // Command back ends (Section_Modeler_Line.cpp, _Circle.cpp). The id getters draw from the
  // counters and pass over ids that an entity added by hand already holds.
  int freshPointId();
  int freshCurveId();
  // A new point at a global position (its id drawn here), and the existing point of a
  // looked-up end or a new one recorded into the open step.
  // Back ends of the point commands (Section_Modeler_Point.cpp).
  // With a length tolerance > 0, positions are thinned only where they lie closer than the
  // tolerance along the curve (and 0.001 apart at most), as the Booleans' cuts need.
  bool cutCurve(Curve* curve, std::vector<double>& positions, std::vector<std::vector<int>>& pieces,
                std::vector<int>& newcome, double lengthTolerance = 0.0);
  void splitCurve(Curve* curve, std::vector<double>& positions, bool report, double lengthTolerance);
  bool equalize(std::vector<int>& ids, bool atPosition, const double* position, bool removeMerged, bool report,
                bool openStep, bool dropUsed);
  int createPointAt(const double g[2]);
  int obtainPoint(int found, const double g[2], std::vector<int>& newcome);
  std::unique_ptr<Curve> newCommandCurve(int alignment, double width);
  bool createLineGlobal(const double* g1, const double* g2, int alignment, double width, double length);
  bool createRound(const double* centre, double radius, double sweep, int count, int alignment, double width,
                   double startAngle, bool closed);
  // The circle through three points: answers x1 (y3 - y2) + x2 (y1 - y3) + x3 (y2 - y1), twice
  // the triangle's signed area negated (positive when the points turn clockwise); centre and
  // radius are written only when it is not zero.
  static double circleThrough(const double* p1, const double* p2, const double* p3, double centre[2],
                              double& radius);
  // Builds a command curve over global sample positions (x, y pairs): each resolved to an
  // existing point or a new one, runs of one point entered once, a closed curve closed on its
  // first point. With fewer than minDistinct distinct points nothing changes: 0, and `answer`
  // holds the Error hook's answer to `refusal`. Otherwise it opens the step, records the
  // points and the curve, selects them and answers the curve id (drawn before the point ids).
  int buildSampledCurve(const std::vector<double>& samples, bool closed, size_t minDistinct, int alignment,
                        double width, const char* refusal, bool& answer);
  // Back ends of the point transforms (Section_Modeler_PointCmd.cpp). `place` writes where
  // copy t (1 for the moving forms) of a global position goes; `texts` holds the undo message
  // for one point, its format for n points, then the same two for the result line; `unplaced`
  // is the command's refusal when a place is no finite position.
  template <class Place>
  bool movePoints(std::vector<int>& ids, Place place, const char* const (&texts)[4], const char* unplaced);
  template <class Place>
  bool copyPoints(const std::vector<int>& ids, Place place, int times, bool connect, bool markSource, int alignment,
                  double width, const char* const (&texts)[4], const char* unplaced);

  // Split back end (Section_Modeler_Point.cpp): the curve keeps the first piece, every further
  // piece that is not empty becomes a new curve like it ("- curve [id] " added to the report),
  // and the loops through the curve pass the pieces; answers the new curve ids.
  std::vector<int> makeSplitPieces(Curve* curve, std::vector<std::vector<int>>& pieces, std::string& report);
  // Line sections (Section_Modeler_Loop.cpp): adds the curve's line section with valid
  // properties to the list (each once); records and invalidates the listed ones and warns.
  void collectLineSection(const Curve& curve, std::vector<int>& sectionIds) const;
  void invalidateLineSections(const std::vector<int>& sectionIds);
  // The centroid points of the sections with valid properties, each with the section (the
  // lowest id where two name one point) (Section_Modeler_Chain.cpp).
  std::unordered_map<int, int> centroidPointSections() const;
  Group* findGroup(const std::string& name);
  // Section commands (Section_Modeler_SectionEdit.cpp): a new point at the global position
  // (recorded, appended to newPoints) replaces the point in the listed curves (recorded).
  int twinPointForCurves(int pointId, const double at[2], const std::vector<int>& curveIds,
                         std::vector<int>& newPoints);
  // Gives the moved curves a twin of each listed point that a curve outside them also uses, or
  // that is the centroid point of a section that stays; the list takes the twins' ids. Answers
  // the twins.
  std::vector<int> separateMovedPoints(const std::vector<int>& movedCurveIds, std::vector<int>& pointIds,
                                       const std::vector<Section*>& movedSections);
  // The centroid point of a recorded section with valid properties, moved by d along with the
  // section: movedWith names the point it has already moved as (itself on a moved curve, or the
  // twin that the moved curves took for it), 0 when it has not moved. A centroid that has not
  // moved and that curves staying in place use stays with them, and the section takes a new
  // centroid point at the moved place (recorded, appended to newPoints). Answers the section's
  // centroid point, 0 when there is none.
  int moveCentroidPoint(Section* section, const double d[2], int movedWith, std::vector<int>& newPoints);
  // Records and deletes the closed loops that still exist and takes them out of their
  // surviving curves (recorded) (Section_Modeler_Curve.cpp).
  void deleteClosedLoops(const std::vector<int>& loopIds);
  // Plane-section islands (Section_Modeler_Generate.cpp): builds sections from the curves
  // until every curve is used, asks the question (formatted with the island count) when there
  // are several and merges them into the first; its id, or 0 with no section left.
  int buildIslands(const std::string& name, const std::vector<int>& curve_ids, bool has_location, double location,
                   const int* color, const char* question_format);
  // BuildPlaneSection (Section_Modeler_PlaneSection.cpp); with pairs_checked the curves are a
  // part of a list whose segment pairs and curve lengths have passed its checks, which are then
  // not made again (the dangling ends are: a curve's partner may have left with an island).
  int buildPlaneSection(std::string name, std::vector<int>& curve_ids, bool has_location, double location,
                        const int* color, bool pairs_checked);
  // Back end of the three section Booleans (Section_Modeler_Boolean.cpp); mode 0 union,
  // 1 intersection, 2 subtraction.
  bool combineSections(int mode, int first_id, int second_id, bool keep_inner_curves);
  // The listed curves' points that a curve outside the list uses are replaced in them by copies.
  void takeOwnPoints(const std::vector<int>& curve_ids);
  // In each listed curve, every point id that the map holds becomes the id it maps to (the curve
  // recorded first).
  void replacePointsOfCurves(const std::vector<int>& curve_ids, const std::map<int, int>& replacements);

  std::unique_ptr<Modeler_Index> index_;

  // Back ends of the move and copy commands (Section_Modeler_Move.cpp).
  class CurveTransform;
  bool moveCurves(std::vector<int>& ids, const CurveTransform& transform);
  bool copyCurves(const std::vector<int>& ids, const CurveTransform& transform, int times, bool connect, int alignment,
                  double width);
};

template <class T>
std::map<int, T*>& Section_Modeler::mapOf() {
  if constexpr (std::is_same_v<T, Section>)
    return sections;
  else if constexpr (std::is_same_v<T, Closed_Loop>)
    return closed_loops;
  else if constexpr (std::is_same_v<T, Curve>)
    return curves;
  else if constexpr (std::is_same_v<T, Point>)
    return points;
  else if constexpr (std::is_same_v<T, UCS>)
    return ucss;
  else if constexpr (std::is_same_v<T, Group>)
    return groups;
  else {
    static_assert(std::is_same_v<T, Material>, "not a modeller entity");
    return materials;
  }
}

template <class T>
T* Section_Modeler::GetEntity(int id) const {
  const std::map<int, T*>& map = mapOf<T>();
  const auto it = map.find(id);
  return it == map.end() ? nullptr : it->second;
}

template <class T>
T* Section_Modeler::AdoptEntity(std::unique_ptr<T> entity) {
  if (!entity) return nullptr;
  std::map<int, T*>& map = mapOf<T>();
  const auto [it, inserted] = map.emplace(entity->id, entity.get());
  if (!inserted) return nullptr;
  T* added = entity.release();
  if constexpr (std::is_same_v<T, Point> || std::is_same_v<T, Curve>) {
    // An index that cannot take the entity (no memory) sends it out of the map again: left
    // there, it would stand in the document before its command could record it.
    try {
      indexAdded(added);
    } catch (...) {
      map.erase(it);
      indexRemoved(added);
      delete added;
      throw;
    }
  }
  return added;
}

template <class T>
T* Section_Modeler::AddEntity(const T& value) {
  if (GetEntity<T>(value.id)) return nullptr;
  if constexpr (std::is_same_v<T, Section>) {
    auto copy = std::make_unique<Section>();
    CopySection(&value, copy.get());
    return AdoptEntity(std::move(copy));
  } else {
    return AdoptEntity(std::make_unique<T>(value));
  }
}

template <class T>
std::unique_ptr<T> Section_Modeler::DetachEntity(int id) {
  if constexpr (std::is_same_v<T, UCS>)
    if (id == 0) return nullptr;
  std::map<int, T*>& map = mapOf<T>();
  const auto it = map.find(id);
  if (it == map.end()) return nullptr;
  std::unique_ptr<T> entity(it->second);
  map.erase(it);
  if constexpr (std::is_same_v<T, Point> || std::is_same_v<T, Curve>) indexRemoved(entity.get());
  return entity;
}

template <class T>
bool Section_Modeler::DeleteEntity(int id) {
  return DetachEntity<T>(id) != nullptr;
}
