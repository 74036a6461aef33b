// QRX_3dp and QRX_Line3d: the exported 3D point and segment values that the polygon cutter
// and the section code exchange. Plain values: no virtual table, no heap storage.
#pragma once

#include "zyrbase/platform/Export.h"

class ZYRBASE_API QRX_3dp {
 public:
  QRX_3dp();
  QRX_3dp(QRX_3dp& p);
  // Copies from constant points and temporaries too, so the point can live in containers.
  QRX_3dp(const QRX_3dp& p);
  ~QRX_3dp();

  QRX_3dp& operator=(const QRX_3dp& p);

  // The address of x; y and z follow it as a three-element array.
  operator double*();
  operator void*();

  void Get(double& x, double& y, double& z);
  void Get(double* const p);
  void Set3d(double* const p);
  void Set(double x, double y, double z);

  double x();
  double y();
  double z();

  // The coordinates, contiguous and first in the object (the conversions rely on it).
  double m_x;
  double m_y;
  double m_z;
};

class ZYRBASE_API QRX_Line3d {
 public:
  QRX_Line3d();
  QRX_Line3d(QRX_Line3d& l);
  QRX_Line3d(const QRX_Line3d& l);
  ~QRX_Line3d();

  QRX_Line3d& operator=(const QRX_Line3d& l);

  QRX_3dp p1;  // start point
  QRX_3dp p2;  // end point
};
