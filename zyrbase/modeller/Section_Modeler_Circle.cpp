// Round curves of the modeller: circles (by centre, by a diameter, through three points) and
// circular arcs, stored as polylines of points at equal angular steps.
//
// The positions are resolved to points before anything is created: each goes to an existing
// point within the tolerance, else to a point planned earlier in the same curve, else to a new
// planned point, exactly as creating them one by one would. So a curve that would come to too
// few distinct points (a circle needs three, an arc two) is refused with nothing changed.
// The same curve building (buildSampledCurve) serves the ellipse and the smooth curves.
#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <vector>

#include "zyrbase/math/ExactAngles.h"
#include "zyrbase/math/WholeSteps.h"
#include "zyrbase/math/math_lib.h"
#include "zyrbase/modeller/Modeler_Finite.h"
#include "zyrbase/modeller/Modeler_Index.h"
#include "zyrbase/modeller/Section_Modeler.h"

namespace {

// Points of one curve, resolved before any is created. A reference is > 0 for an existing
// point id and -(k + 1) for the k-th planned point.
class PointPlan {
 public:
  explicit PointPlan(Section_Modeler& doc) : doc_(doc) { grid_.ResetGrid(doc.tolerance); }

  int Resolve(const double g[2]) {
    if (const int found = doc_.FindPointAt(g)) return found;
    // Planned points come after every existing one, so they take ids above all of them: the
    // lowest planned index within the tolerance is the point FindPointAt would find.
    const int planned = findPlanned(g);
    if (planned != 0) return -planned;
    planned_.push_back({g[0], g[1]});
    const int k = static_cast<int>(planned_.size());
    grid_.AddPoint(k, g[0], g[1]);
    return -k;
  }

  // Creates the planned points in order, each recorded into the open step.
  template <class Obtain>
  void Commit(Obtain obtain) {
    for (const Position& p : planned_) {
      const double g[2] = {p.x, p.y};
      obtain(g);
    }
  }

 private:
  struct Position {
    double x;
    double y;
  };

  int findPlanned(const double g[2]) const {
    const double tol = doc_.tolerance;
    if (!(tol > 0.0)) return 0;
    if (grid_.GridUsable()) return grid_.FindPoint(g[0], g[1], tol);
    for (size_t k = 0; k < planned_.size(); ++k) {
      const Position& p = planned_[k];
      if (std::fabs(p.x - g[0]) <= tol && std::fabs(p.y - g[1]) <= tol &&
          math_lib::distance_2d(p.x, p.y, g[0], g[1]) < tol)
        return static_cast<int>(k) + 1;
    }
    return 0;
  }

  Section_Modeler& doc_;
  Modeler_Index grid_;
  std::vector<Position> planned_;
};

bool refuse(Section_Modeler& doc, const char* text) { return doc.message_handler.Error(text); }

}  // namespace

int Section_Modeler::buildSampledCurve(const std::vector<double>& samples, bool closed, size_t minDistinct,
                                       int alignment, double width, const char* refusal, bool& answer) {
  PointPlan plan(*this);
  std::vector<int> refs;
  int last = 0;
  for (size_t i = 0; i + 1 < samples.size(); i += 2) {
    const int ref = plan.Resolve(&samples[i]);
    // Neighbouring positions within the tolerance of each other enter one point once.
    if (ref != last) refs.push_back(ref);
    last = ref;
  }
  // A closed curve whose last position came back to its first point is closed already.
  if (closed && refs.size() > 1 && refs.back() == refs.front()) refs.pop_back();

  std::vector<int> distinct = refs;
  std::sort(distinct.begin(), distinct.end());
  distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
  if (distinct.size() < minDistinct || distinct.empty()) {
    answer = refuse(*this, refusal);
    return 0;
  }

  BeginUndoStep();
  // The curve id is drawn before the ids of the new points.
  std::unique_ptr<Curve> curve = newCommandCurve(alignment, width);
  std::vector<int> newcome_point_id_list;
  plan.Commit([&](const double g[2]) { obtainPoint(0, g, newcome_point_id_list); });
  std::vector<int> pointIds;
  pointIds.reserve(refs.size() + 1);
  for (const int ref : refs) pointIds.push_back(ref > 0 ? ref : newcome_point_id_list[size_t(-ref - 1)]);
  if (closed) pointIds.push_back(pointIds.front());
  curve->point_ids = std::move(pointIds);
  const int curveId = AdoptEntity(std::move(curve))->id;
  RecordNewCurve(curveId, false);

  SelectCurve(curveId, true);
  if (!newcome_point_id_list.empty()) SelectPoints(newcome_point_id_list, true);
  return curveId;
}

bool Section_Modeler::createRound(const double* centre, double radius, double sweep, int count, int alignment,
                                  double width, double startAngle, bool closed) {
  const UCS* ucs = GetCurrentUCS();
  const double step = sweep / count;
  const int positions = closed ? count : count + 1;
  std::vector<double> samples(size_t(positions) * 2);
  for (int i = 0; i < positions; ++i) {
    const double a = math_lib::radian(startAngle + step * i);
    const double local[2] = {centre[0] + radius * std::cos(a), centre[1] + radius * std::sin(a)};
    ucs->ToGlobal(local, &samples[size_t(i) * 2]);
  }
  // A start angle that is no finite number (or too large for its radians) and a centre and
  // radius that overflow leave the positions unknown; stored, they would be NaN or inf points.
  if (!std::all_of(samples.begin(), samples.end(), [](double v) { return std::isfinite(v); }))
    return refuse(*this, closed ? "Cannot create a new curve (circle).\n\nA position is missing."
                                : "Cannot create a new curve (arc).\n\nA position is missing.");
  bool answer = false;
  const int curveId =
      closed ? buildSampledCurve(samples, true, 3, alignment, width,
                                 "Cannot create a new curve (circle).\n\nThe circle comes to fewer than three distinct points.",
                                 answer)
             : buildSampledCurve(samples, false, 2, alignment, width,
                                 "Cannot create a new curve (arc).\n\nThe arc comes to fewer than two distinct points.",
                                 answer);
  if (curveId == 0) return answer;

  char text[kModelerMessageBufferSize];
  if (closed) {
    PrintfToBuffer(text, "Create new curve (circle) [%d]", curveId);
    SetUndoMessage(text);
    PrintfToBuffer(text, "New curve (circle) [%d] is created with a radius %.3lf.", curveId, radius);
  } else {
    PrintfToBuffer(text, "Create new curve (arc) [%d]", curveId);
    SetUndoMessage(text);
    PrintfToBuffer(text, "New curve (arc) [%d] is created with a radius %.3lf and an angle %.2lf degree..", curveId,
                   radius, sweep);
  }
  message_handler.Print(text, 0);
  return true;
}

bool Section_Modeler::CreateCircle(const double* centre, double radius, double step, int alignment, double width,
                                   double startAngle) {
  if (!modeler_finite::Given({centre}))
    return refuse(*this, "Cannot create a new curve (circle).\n\nA position is missing.");
  if (!modeler_finite::Positive(radius))
    return refuse(*this, "Cannot create a new curve (circle).\n\nRadius should be greater than 0.");
  if (tolerance > radius)
    return refuse(*this, "Cannot create a new curve (circle).\n\nRadius is too small. It is less than the tolerance.");
  // A step outside (0, 360] gives no positive count of points.
  if (!(step > 0.0 && step <= 360.0))
    return refuse(*this, "Cannot create a new curve (circle).\n\nAngle step should be greater than 0 and at most 360.");
  // Whole steps with a billionth to spare, as for arcs: a step of 360.0 / 169 rounds a hair
  // above the 169th of a turn, and a plain quotient gave 168 points.
  const double n = whole_steps::Within(360.0, step);
  if (n > INT_MAX) return refuse(*this, "Cannot create a new curve (circle).\n\nAngle step is too small.");
  return createRound(centre, radius, 360.0, static_cast<int>(n), alignment, width, startAngle, true);
}

bool Section_Modeler::CreateCircleBy2Points(const double* p1, const double* p2, double step, int alignment,
                                            double width) {
  if (!modeler_finite::Given({p1, p2}))
    return refuse(*this, "Cannot create a new curve (circle).\n\nA position is missing.");
  const double d = math_lib::distance_2d(p1, p2);
  if (math_lib::is_zero(d)) return refuse(*this, "Cannot create a new curve (circle).\n\nPoint 1 and 2 are identical.");
  const double centre[2] = {(p1[0] + p2[0]) / 2.0, (p1[1] + p2[1]) / 2.0};
  // The exact direction of p1, so that the circle starts on it (ExactAngles.h).
  const double toP1[2] = {p1[0] - centre[0], p1[1] - centre[1]};
  const double startAngle = exact_angles::Direction(toP1);
  return CreateCircle(centre, d / 2.0, step, alignment, width, startAngle);
}

double Section_Modeler::circleThrough(const double* p1, const double* p2, const double* p3, double centre[2],
                                      double& radius) {
  // Worked about p1: the squares of coordinates far from the origin would swallow a small
  // circle's digits (three points on a circle of radius 1 about (1000, 1000) gave a radius off
  // by 0.4). The circle and D are the same about any origin.
  const double x1 = 0.0, y1 = 0.0, x2 = p2[0] - p1[0], y2 = p2[1] - p1[1], x3 = p3[0] - p1[0], y3 = p3[1] - p1[1];
  const double D = x2 * y1 - x3 * y1 - x1 * y2 + x3 * y2 + x1 * y3 - x2 * y3;
  if (math_lib::is_zero(D)) return D;
  // x^2 + y^2 + A x + B y + C = 0 through the three points, by Cramer's rule; the system's
  // determinant |xi yi 1| is -D.
  const double k1 = -(x1 * x1 + y1 * y1), k2 = -(x2 * x2 + y2 * y2), k3 = -(x3 * x3 + y3 * y3);
  const double det = -D;
  const double A = (k1 * (y2 - y3) - y1 * (k2 - k3) + (k2 * y3 - k3 * y2)) / det;
  const double B = (x1 * (k2 - k3) - k1 * (x2 - x3) + (x2 * k3 - x3 * k2)) / det;
  const double C = (x1 * (y2 * k3 - y3 * k2) - y1 * (x2 * k3 - x3 * k2) + k1 * (x2 * y3 - x3 * y2)) / det;
  radius = std::sqrt(A * A / 4.0 + B * B / 4.0 - C);
  centre[0] = p1[0] - A / 2.0;
  centre[1] = p1[1] - B / 2.0;
  return D;
}

bool Section_Modeler::CreateCircleBy3Points(const double* p1, const double* p2, const double* p3, double step,
                                            int alignment, double width) {
  if (!modeler_finite::Given({p1, p2, p3}))
    return refuse(*this, "Cannot create a new curve (circle).\n\nA position is missing.");
  if (math_lib::is_zero(math_lib::distance_2d(p1, p2)))
    return refuse(*this, "Cannot create a new curve (circle).\n\nPoint 1 and 2 are identical.");
  if (math_lib::is_zero(math_lib::distance_2d(p1, p3)))
    return refuse(*this, "Cannot create a new curve (circle).\n\nPoint 1 and 3 are identical.");
  if (math_lib::is_zero(math_lib::distance_2d(p2, p3)))
    return refuse(*this, "Cannot create a new curve (circle).\n\nPoint 2 and 3 are identical.");
  if (math_lib::distance_line_point_2d(p1, p2, p3) < 1e-6)
    return refuse(*this, "Cannot create a new curve (circle).\n\nGiven three points are collinear.");
  double centre[2], radius;
  if (math_lib::is_zero(circleThrough(p1, p2, p3, centre, radius)))
    return refuse(*this, "Cannot create a new curve (circle).\n\nCondition seems quite improper.");
  if (tolerance > radius)
    return refuse(*this, "Cannot create a new curve (circle).\n\nRadius.is less than the tolerance");
  return CreateCircle(centre, radius, step, alignment, width, 0.0);
}

bool Section_Modeler::CreateArc(const double* centre, double radius, double angle, double step, int alignment,
                                double width, double startAngle) {
  if (!modeler_finite::Given({centre}))
    return refuse(*this, "Cannot create a new curve (arc).\n\nA position is missing.");
  if (!modeler_finite::Positive(radius))
    return refuse(*this, "Cannot create a new curve (arc).\n\nRadius should be greater than 0.");
  if (tolerance > radius)
    return refuse(*this, "Cannot create a new curve (arc).\n\nRadius is too small. It is less than the tolerance.");
  if (math_lib::is_zero(angle)) return refuse(*this, "Cannot create a new curve (arc).\n\nAngle cannot be 0.");
  // A sweep past a full turn would run over the arc's own points again.
  if (!(std::fabs(angle) <= 360.0))
    return refuse(*this, "Cannot create a new curve (arc).\n\nAngle cannot be greater than 360 degrees.");
  if (!(step > 0.0)) return refuse(*this, "Cannot create a new curve (arc).\n\nAngle step should be greater than 0.");
  // A sweep worked out from points (the arcs through three points or about a centre) gets its
  // whole steps.
  const double n = whole_steps::Within(std::fabs(angle), step);
  if (n < 1.0) return refuse(*this, "Cannot create a new curve (arc).\n\nAngle step is greater than angle.");
  if (n >= INT_MAX) return refuse(*this, "Cannot create a new curve (arc).\n\nAngle step is too small.");
  return createRound(centre, radius, angle, static_cast<int>(n), alignment, width, startAngle, false);
}
