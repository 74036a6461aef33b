// CZyrBaseTable: questions about report tables held as text cells: whether a cell exists,
// and which cells disappear when cells are merged.
#pragma once

#include "zyrbase/platform/CArray.h"
#include "zyrbase/platform/CStringArray.h"
#include "zyrbase/platform/Export.h"

// One merged area: first row and column (1-based) and the rows and columns it spans.
struct ZYRBASE_API ZYR_REPORT_MERGE_CELL_D {
  int nRow;
  int nCol;
  int nRowSpan;
  int nColSpan;
};

// The merged areas of a table.
struct ZYRBASE_API ZYR_REPORT_MERGE_D {
  CArray<ZYR_REPORT_MERGE_CELL_D, ZYR_REPORT_MERGE_CELL_D&> arMergeCell;
};

// A report table: its size and merged areas.
struct ZYRBASE_API ZYR_REPORT_RECORD_D {
  int nRow;
  int nCol;
  ZYR_REPORT_MERGE_D Merge;
};

class ZYRBASE_API CZyrBaseTable {
 public:
  CZyrBaseTable();
  CZyrBaseTable(const CZyrBaseTable&);
  CZyrBaseTable& operator=(const CZyrBaseTable&);
  virtual ~CZyrBaseTable();

  // 1 when the 1-based row and column name a cell of the table.
  int IsExists(int nRow, int nCol, CArray<CStringArray, CStringArray&>& arTable);
  // Per 0-based row, the ascending 0-based columns of the cells that merging removes (every
  // cell of a merged area but its first); 1 when there is at least one.
  int GetRemoveMergeCellList(ZYR_REPORT_RECORD_D& record, CArray<CArray<int, int>, CArray<int, int>&>& arRemove);
  int GetRemoveMergeCellList(int nRow, int nCol, ZYR_REPORT_MERGE_D& merge,
                             CArray<CArray<int, int>, CArray<int, int>&>& arRemove);
  // Inserts the value keeping the array ascending and without duplicates.
  void Add_IntArray(CArray<int, int>& arValue, int nValue);
};
