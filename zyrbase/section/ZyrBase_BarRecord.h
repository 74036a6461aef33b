// Reinforcing-bar records (beam, column and girder reinforcement, and placed bars) and the two
// girder-property records. Lengths are in the unit of the section's dimensions, areas in its
// square. The host fills them; the bar layouts read them and the unit converter scales them.
#pragma once

#include "zyrbase/platform/CArray.h"
#include "zyrbase/platform/CString.h"
#include "zyrbase/platform/Export.h"
#include "zyrbase/section/ZyrBase_SectRecord.h"

// One placed bar: the output of every bar layout and a user bar of a column.
struct ZYRBASE_API ZYR_GSEC_MBAR_GEN {
  double dX;
  double dY;
  double dDia;
  double dArea;

  ZYR_GSEC_MBAR_GEN() { Initialize(); }
  void Initialize() { dX = dY = dDia = dArea = 0.0; }
  ZYR_GSEC_VERTEX GetVertex() const { return ZYR_GSEC_VERTEX(dX, dY); }
};

// One layer of beam main bars; bars alternate between the two diameters and areas.
struct ZYR_GSEC_MBAR_BEAM {
  double dSpace;   // bar spacing, used when the beam record's mode is 1
  double dNum;     // number of bars, used when the mode is 0
  double dDist;    // distance of the layer from its face; not above 0 skips the layer
  double dDia[2];
  double dArea[2];
};

// Records where a double follows an int: 4-byte packing, no gap.
#pragma pack(push, 4)

struct ZYR_GSEC_HBAR_BEAM {
  int nValue[5];
  double dLength[4];
  double dArea;
};

struct ZYR_GSEC_STBAR_BEAM {
  int nValue[2];
  double dLength[4];
  double dArea;
};

// One layer of column main bars: three groups, each alternating between two diameters.
struct ZYR_GSEC_MBAR_COLUMN {
  int nNum[3];
  double dCover;  // the layout stops at the first layer whose cover is not above 0 ("P", "SR": skips it)
  double dDia[3][2];
  double dArea[3][2];
};

struct ZYR_GSEC_STBAR_COLUMN {
  int nValue[2];
  double dLength[2];
  double dArea;
};

struct ZYR_GSEC_SBAR_PSC {
  int nNum;
  double dDia;
  double dArea;
};

#pragma pack(pop)

// Girder properties: only these leading fields are read or converted by the library.
struct ZYR_SPSC_SECT_STIFFNESS {
  double dLen[4];
  double dArea[3];
  double dInertia[3];
};

// Beam reinforcement. nMode 0: bars by count, 1: by spacing.
struct ZYR_GSEC_REBAR_BEAM {
  int nMode;
  CArray<ZYR_GSEC_MBAR_BEAM, ZYR_GSEC_MBAR_BEAM&> arTopBar;  // placed at height H - dDist
  CArray<ZYR_GSEC_MBAR_BEAM, ZYR_GSEC_MBAR_BEAM&> arBotBar;  // placed at height dDist
  double dLength;
  ZYR_GSEC_HBAR_BEAM HBar;
  ZYR_GSEC_STBAR_BEAM StBar;
};

// Column reinforcement. nAbsPos 0: user bars are relative to the section (dRefPos is added).
struct ZYR_GSEC_REBAR_COLUMN {
  CArray<ZYR_GSEC_MBAR_COLUMN, ZYR_GSEC_MBAR_COLUMN&> arMBar;  // layers from the outside in
  int nAbsPos;
  CArray<ZYR_GSEC_MBAR_GEN, ZYR_GSEC_MBAR_GEN&> arUserBar;
  ZYR_GSEC_STBAR_COLUMN StBar;
};

// One row of girder bars.
struct ZYR_GSEC_MBAR_PSC {
  CString strName;
  int nNum = 0;
  int nXType = 0;  // 0: the row is centred on dX measured from the reference position; else it starts at dX
  double dX = 0.0;
  int nYType = 0;  // non-zero: the row lies at height dDist; 0: at the girder's height minus dDist
  double dDist = 0.0;
  double dSpace = 0.0;
  int nReserved = 0;  // never read
  double dDia = 0.0;
  double dArea = 0.0;
};

// Girder reinforcement.
struct ZYR_GSEC_REBAR_PSC {
  CArray<ZYR_GSEC_MBAR_PSC, ZYR_GSEC_MBAR_PSC&> arMBar;
  ZYR_GSEC_SBAR_PSC SBar;
};

// Girder coordinates: two lists of equal length.
struct ZYR_SPSC_COOR {
  CArray<double, double&> arCoor[2];
};

static_assert(sizeof(ZYR_GSEC_MBAR_GEN) == 32);
static_assert(sizeof(ZYR_GSEC_MBAR_BEAM) == 56);
static_assert(sizeof(ZYR_GSEC_HBAR_BEAM) == 60);
static_assert(sizeof(ZYR_GSEC_STBAR_BEAM) == 48);
static_assert(sizeof(ZYR_GSEC_MBAR_COLUMN) == 116);
static_assert(sizeof(ZYR_GSEC_STBAR_COLUMN) == 32);
static_assert(sizeof(ZYR_GSEC_SBAR_PSC) == 20);
static_assert(sizeof(ZYR_SPSC_SECT_STIFFNESS) == 80);
