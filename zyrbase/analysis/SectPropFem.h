// CSectPropFem: the tables of a 3D finite-element model of a short member cut from the
// structure, built from the plane mesh of its section (the mesh repeated in layers along z,
// a master node per model copy rigidly linked to the last layer, supports on the first layer,
// unit load cases at the master nodes), and the writer of such a model as a command file.
//
// The library has no 3D solver: the step that generates the 3D nodes and elements does
// nothing, and CalcSectProp answers 0 with its three results 0.
//
// Model counts for n plane nodes and e plane elements: layers L (1 plate model, 2 solid),
// copies k (2 plate, 1 solid), load cases c (3 plate, 1 solid), nodes N = n (L + 1) k + k
// (the last k are the master nodes), elements E = e L k. Node j of layer l of copy g is
// number g n (L + 1) + l n + j + 1; master node g is number N - k + g + 1.
#pragma once

#include "zyrbase/platform/CArray.h"
#include "zyrbase/platform/Export.h"

// A plane node: x and y in the section plane, and a third value of the caller's.
struct ZYRBASE_API T_NODE_D {
  double dX;
  double dY;
  double dZ;

  T_NODE_D() : dX(0.0), dY(0.0), dZ(0.0) {}
  T_NODE_D(double x, double y) : dX(x), dY(y), dZ(0.0) {}
};

// A plane element: node numbers 1-based; a third node number of 0 marks a plate line drawn by
// its centre line, with its thickness and its offset from that line.
struct ZYRBASE_API T_ELEM_D {
  double dThick;
  double dOffset;
  int nNode[4];

  T_ELEM_D() : dThick(0.0), dOffset(0.0), nNode{0, 0, 0, 0} {}
};

class ZYRBASE_API CSectPropFem {
 public:
  CSectPropFem();
  virtual ~CSectPropFem();

  // Prepares the model of each pass. dUnused and nUnused are not read; pMat1 and pMat2 feed the
  // material table. 0: too few plane nodes or no element, or (always, since nothing solves the
  // model) no results; the three results are 0.
  int CalcSectProp(const CArray<T_NODE_D, T_NODE_D&>& arNode, const CArray<T_ELEM_D, T_ELEM_D&>& arElem,
                   double dUnused, int nUnused, int bSolid, const double* pMat1, const double* pMat2,
                   double* pResult1, double* pResult2, double* pResult3);
  void SetAnalysisOption(int bSolid, int* pISTRESS_OPTION, int* pIPRINT_OPTION, int* pISTRESS_GLOBAL,
                         int* pIREACTION_OPTION);
  // Width and height of the nodes and of the plates of the plate lines; lines of no length
  // and lines naming nodes that do not exist are skipped.
  void GetSectionExtent(const CArray<T_NODE_D, T_NODE_D&>& arNode, const CArray<T_ELEM_D, T_ELEM_D&>& arElem,
                        double* pWidth, double* pHeight);
  // Generates the 3D model: no effect in this library.
  void Make3DModel(const CArray<T_NODE_D, T_NODE_D&>& arNode, const CArray<T_ELEM_D, T_ELEM_D&>& arElem, int k,
                   int L, double* pCentroidY, double* pCentroidZ, double dLength, double dExtent, double* pNodeTable,
                   int* pElemTable, int* pnSHELLTHIK, double* pShellThick, int* pnSHELLOFFS, double* pShellOffs,
                   int nFlag);
  // count rows of four doubles: (pMat1[i], pMat2[i], 0, 0).
  void MakeMaterialTable(int nCount, const double* pMat1, const double* pMat2, double* pTable);
  void SetMaterialRecord(double* pRow, double dValue1, double dValue2);
  // N rows of seven ints: node number and six flags Dx, Dy, Dz, Rx, Ry, Rz (1 fixed).
  void MakeSupportTable(int* pTable, int N, int k, int n, int L);
  // n k rows: slave node of layer L, master node.
  void MakeRigidLinkTable(int* pTable, int N, int k, int n, int L);
  // c k rows of eight doubles: master node, case, FX, FY, FZ, MX, MY, MZ.
  void MakeNodalLoadTable(double* pTable, int N, int c, int k, double dValue);
  // k c rows: master node, case.
  void MakeResultNodeTable(int* pTable, int N, int k, int c);
  // Writes "brdg-section-3d-fem.kcx" in the output folder (ZYRBASE_OUTPUT_DIR, else the
  // temporary folder), replacing an old file only when every write succeeded. 1 written, 0 not.
  int WriteModelFile(int nNode, int nElem, int nLoadCase, int nLoadRow, int nSupport, int nRigidLink,
                     const double* pNodeTable, const int* pElemTable, const double* pLoadTable,
                     const int* pSupportTable, const int* pRigidLinkTable);
  // Frees each table that is not null (tables come from calloc).
  void FreeArrays(void* p1, void* p2 = nullptr, void* p3 = nullptr, void* p4 = nullptr, void* p5 = nullptr,
                  void* p6 = nullptr, void* p7 = nullptr, void* p8 = nullptr, void* p9 = nullptr,
                  void* p10 = nullptr, void* p11 = nullptr, void* p12 = nullptr, void* p13 = nullptr,
                  void* p14 = nullptr, void* p15 = nullptr, void* p16 = nullptr, void* p17 = nullptr);
};
