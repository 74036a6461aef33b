// QRX_3dp and QRX_Line3d.
#include "zyrbase/geometry/QRX_Geom.h"

#include <cstddef>
#include <type_traits>

// Implements two plain value types, a point of three doubles and a segment of two such points,
// both copied member by member. The compile-time check fixes the layout behind the pointer
// conversions: callers may index the returned double pointer from 0 to 2, so padding, a reordered
// coordinate or an added field has to stop the build.
static_assert(std::is_standard_layout_v<QRX_3dp> && offsetof(QRX_3dp, m_x) == 0 &&
                  offsetof(QRX_3dp, m_y) == sizeof(double) &&
                  offsetof(QRX_3dp, m_z) == 2 * sizeof(double) && sizeof(QRX_3dp) == 3 * sizeof(double),
              "QRX_3dp must be exactly three contiguous doubles");

QRX_3dp::QRX_3dp() : m_x(0.0), m_y(0.0), m_z(0.0) {}
QRX_3dp::QRX_3dp(QRX_3dp& p) : m_x(p.m_x), m_y(p.m_y), m_z(p.m_z) {}
QRX_3dp::QRX_3dp(const QRX_3dp& p) : m_x(p.m_x), m_y(p.m_y), m_z(p.m_z) {}
QRX_3dp::~QRX_3dp() {}

QRX_3dp& QRX_3dp::operator=(const QRX_3dp& p) {
  m_x = p.m_x;
  m_y = p.m_y;
  m_z = p.m_z;
  return *this;
}

// The pointer refers to the point itself, so writing through it changes the coordinates.
QRX_3dp::operator double*() { return &m_x; }
QRX_3dp::operator void*() { return &m_x; }

void QRX_3dp::Get(double& x, double& y, double& z) {
  x = m_x;
  y = m_y;
  z = m_z;
}

// The caller provides room for three doubles.
void QRX_3dp::Get(double* const p) {
  p[0] = m_x;
  p[1] = m_y;
  p[2] = m_z;
}

void QRX_3dp::Set3d(double* const p) {
  m_x = p[0];
  m_y = p[1];
  m_z = p[2];
}

void QRX_3dp::Set(double x, double y, double z) {
  m_x = x;
  m_y = y;
  m_z = z;
}

double QRX_3dp::x() { return m_x; }
double QRX_3dp::y() { return m_y; }
double QRX_3dp::z() { return m_z; }

QRX_Line3d::QRX_Line3d() {}
QRX_Line3d::QRX_Line3d(QRX_Line3d& l) : p1(l.p1), p2(l.p2) {}
QRX_Line3d::QRX_Line3d(const QRX_Line3d& l) : p1(l.p1), p2(l.p2) {}
QRX_Line3d::~QRX_Line3d() {}

QRX_Line3d& QRX_Line3d::operator=(const QRX_Line3d& l) {
  p1 = l.p1;
  p2 = l.p2;
  return *this;
}
