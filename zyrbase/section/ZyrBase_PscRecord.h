// Girder dimension records: the dimension values and option bits of one prestressed-concrete
// girder section, copied out of its ZYR_GSEC_SHAPE_D (dSize, nPscOption) into the grouping and
// order that the girder family's outline generator reads. A record lives on the stack of one
// generator for one call. Every field starts at 0; the fill operations overwrite every field
// they name and convert nothing (lengths stay in the section's own unit).
//
// The option mask is nPscOption[1]; nOpt[k] of a record is its bit k (0 or 1).
#pragma once

#include "zyrbase/section/ZyrBase_SectRecord.h"

// "PSCH": the 30 values by position.
struct T_ZYR_PSC_PSCH_D {
  int nOpt[8];
  double dSize[30];

  T_ZYR_PSC_PSCH_D() : nOpt(), dSize() {}
  void SetData(const double* pDims, int nMask);
};

// "3CEL": values 0 to 30 and 35 to 38 by position, the break-point values 31 to 34 and 39 to 47
// regrouped (see SetData).
struct T_ZYR_PSC_3CEL_D {
  int nOpt[13];
  double dSize[48];

  T_ZYR_PSC_3CEL_D() : nOpt(), dSize() {}
  void SetData(const double* pDims, int nMask);
};

// "NCEL", raw values: dimensions 0 to 12, the outer-web type nOption2 (0 vertical, 1 sloped,
// 2 vertical with a bottom chamfer) and the interior web count nCellNum (nCellNum + 1 cells).
struct T_ZYR_PSC_NCEL_SIZE_D {
  int nOption2;
  int nCellNum;
  double dSize[13];

  T_ZYR_PSC_NCEL_SIZE_D() : nOption2(0), nCellNum(0), dSize() {}
  // Clears dimensions 11 and 12 for type 0 and dimension 12 for type 1 (values those outer
  // webs do not have).
  void SetData(const double* pDims, int nOption2In, int nCellNumIn);
};

// "NCEL", the cell geometry derived by CZyrBase_SectTool::MakePscSize_NCEL.
struct T_ZYR_PSC_NCEL_D {
  int nCellNum;
  int bChamfer;
  double dWebH;
  double dCantRise;
  double dTipT;
  double dBotSlabT;
  double dVoidH;
  double dChamferV;
  double dBotHalfW;
  double dWebRun;
  double dCantL;
  double dVoidTopW;
  double dVoidBotW;
  double dTopHaunch;
  double dBotHaunch;
  double dWebT;
  double dChamferH;

  T_ZYR_PSC_NCEL_D()
      : nCellNum(0), bChamfer(0), dWebH(0), dCantRise(0), dTipT(0), dBotSlabT(0), dVoidH(0), dChamferV(0),
        dBotHalfW(0), dWebRun(0), dCantL(0), dVoidTopW(0), dVoidBotW(0), dTopHaunch(0), dBotHaunch(0), dWebT(0),
        dChamferH(0) {}
};

// "PSCB": two top-corner chamfer bits, the void's size and height, the two sides' 13 values and
// the offset of an off-centre circular void.
struct T_ZYR_PSC_PSCB_D {
  int nOpt[2];
  double dVoidSize;
  double dVoidBottom;
  double dSide1[13];
  double dVoidOffset;
  double dSide2[13];

  T_ZYR_PSC_PSCB_D() : nOpt(), dVoidSize(0), dVoidBottom(0), dSide1(), dVoidOffset(0), dSide2() {}
  void SetData(const double* pDims, int nMask);
};

// "PSCI", "PSCM", "PSCT": the centre height (taken when nOpt[0] is set), then the first side's
// values and the second side's, by position.
struct T_ZYR_PSC_PSCI_D {
  int nOpt[9];
  double dSize[33];

  T_ZYR_PSC_PSCI_D() : nOpt(), dSize() {}
  void SetData(const double* pDims, int nMask);
};

struct T_ZYR_PSC_PSCM_D {
  int nOpt[9];
  double dSize[31];

  T_ZYR_PSC_PSCM_D() : nOpt(), dSize() {}
  void SetData(const double* pDims, int nMask);
};

struct T_ZYR_PSC_PSCT_D {
  int nOpt[9];
  double dSize[31];

  T_ZYR_PSC_PSCT_D() : nOpt(), dSize() {}
  void SetData(const double* pDims, int nMask);
};

// "NCE2": cell count, symmetry, the option bits 0 and 1 (bit 1 kept as 0 or 2), the layout
// (nOption2), option 5, the total width, the two sides' 27 values and two shared values.
struct T_ZYR_PSC_NCE2_D {
  int nCellNum;
  int bSymmetric;
  int nOptBit0;
  int nOptBit1;
  int nOption2;
  int nOption5;
  double dTotal;
  double dSide1[27];
  double dSide2[27];
  double dShared[2];

  T_ZYR_PSC_NCE2_D()
      : nCellNum(0), bSymmetric(0), nOptBit0(0), nOptBit1(0), nOption2(0), nOption5(0), dTotal(0), dSide1(),
        dSide2(), dShared() {}
  // Options, values, symmetry and the derived values.
  void SetData(const ZYR_GSEC_SHAPE_D& section);
  // The value copy alone.
  void SetSize(const double* pDims);
};

// "CMPW": four further values (dAux[3] the web thickness), the first side's 31 values and the
// second side's, which differ from the first in elements 7, 8 and 17 only.
struct T_ZYR_PSC_CMPW_D {
  double dAux[4];
  double dSide1[31];
  double dSide2[31];

  T_ZYR_PSC_CMPW_D() : dAux(), dSide1(), dSide2() {}
  void SetSize(const double* pDims);
};
