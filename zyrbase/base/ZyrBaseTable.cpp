// CZyrBaseTable: cell existence and the cells that merged areas remove.
#include "zyrbase/base/ZyrBaseTable.h"

#include <algorithm>

// Checks cell positions against rows of text cells and turns merged areas into per-row lists of
// columns to drop. The class keeps no state, so copying and assigning do nothing. The record
// overload forwards to the one taking sizes, which files each column through Add_IntArray.
CZyrBaseTable::CZyrBaseTable() {}
CZyrBaseTable::CZyrBaseTable(const CZyrBaseTable&) {}
CZyrBaseTable& CZyrBaseTable::operator=(const CZyrBaseTable&) { return *this; }
CZyrBaseTable::~CZyrBaseTable() {}

int CZyrBaseTable::IsExists(int nRow, int nCol, CArray<CStringArray, CStringArray&>& arTable) {
  if (nRow < 1 || nRow > arTable.GetSize()) return 0;
  // Rows may differ in length, so the column is checked against its own row, after the row index
  // is known to be valid.
  if (nCol < 1 || nCol > arTable[nRow - 1].GetSize()) return 0;
  return 1;
}

int CZyrBaseTable::GetRemoveMergeCellList(ZYR_REPORT_RECORD_D& record,
                                          CArray<CArray<int, int>, CArray<int, int>&>& arRemove) {
  return GetRemoveMergeCellList(record.nRow, record.nCol, record.Merge, arRemove);
}

int CZyrBaseTable::GetRemoveMergeCellList(int nRow, int nCol, ZYR_REPORT_MERGE_D& merge,
                                          CArray<CArray<int, int>, CArray<int, int>&>& arRemove) {
  arRemove.RemoveAll();
  if (nRow > 0) arRemove.SetSize(nRow);

  for (int m = 0; m < merge.arMergeCell.GetSize(); ++m) {
    const ZYR_REPORT_MERGE_CELL_D& cell = merge.arMergeCell[m];
    // Only the part of the area inside the table is walked (0-based row r0 + i, column c0 + j).
    const long long r0 = cell.nRow - 1LL, c0 = cell.nCol - 1LL;
    // With 5 rows, an area starting at row 4 and spanning 3 has r0 = 3 and iEnd = min(3, 2) = 2,
    // so rows 3 and 4 are walked. The 64-bit arithmetic keeps extreme positions from overflowing.
    const long long iFirst = std::max(0LL, -r0), iEnd = std::min<long long>(cell.nRowSpan, nRow - r0);
    const long long jFirst = std::max(0LL, -c0), jEnd = std::min<long long>(cell.nColSpan, nCol - c0);
    for (long long i = iFirst; i < iEnd; ++i) {
      for (long long j = jFirst; j < jEnd; ++j) {
        // The first cell keeps the merged content.
        if (i == 0 && j == 0) continue;
        // Cells shared by overlapping areas are listed once, since Add_IntArray drops duplicates.
        Add_IntArray(arRemove[static_cast<int>(r0 + i)], static_cast<int>(c0 + j));
      }
    }
  }

  for (int r = 0; r < arRemove.GetSize(); ++r)
    if (arRemove[r].GetSize() > 0) return 1;
  return 0;
}

// Relies on the array being ascending already: 4 goes into {2, 5} before the 5, giving {2, 4, 5}.
void CZyrBaseTable::Add_IntArray(CArray<int, int>& arValue, int nValue) {
  for (int i = 0; i < arValue.GetSize(); ++i) {
    if (arValue[i] == nValue) return;
    if (arValue[i] > nValue) {
      arValue.InsertAt(i, nValue);
      return;
    }
  }
  arValue.Add(nValue);
}
