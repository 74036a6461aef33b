// CBnFile and CBnFileResult: the directory of a block-structured binary data file on a file
// that the host opens, owns and closes. The host keeps named, numbered records in it; these
// classes write the head of a new file, check the head of an existing one, find or make the
// slot of a record, change its block count, free it, and leave the file positioned at its
// first block for the host's own reading or writing.
//
// Layout (little-endian, 32-bit words, names of 4 characters without terminator): a chain
// of head groups, each a main head {file name, kind, version (float), 20, next group's head
// block or 0} followed by 20 sub heads {record name, id, first block, last block, record
// length in words}, all in 20-byte head blocks numbered from 1. The first sub head of a group
// is its head record "HEAD" {1, M + 1, M + 20, 5}; four blanks mark a free sub head. A record
// of length R occupies blocks of 4R bytes, block n starting at byte (n - 1) * 4R.
//
// Result codes: 0 done, 2 seek or read failure, 3 newer file version, 4 no such record,
// 5 record exists with another length or count, 6 invalid arguments or a growth that does
// not fit, 8 other file kind, 9 older file version; 1 and 10 are for the host. Errors that
// the file raises (CFileException*) reach the caller.
//
// Free sub heads do not end the directory: every walk passes them, new records take the
// first free sub head and their blocks go after the highest block in use, so freeing or
// adding a record never hides or overwrites another.
//
// Damage is answered with code 2 rather than built on: a group's head record that is not
// {"HEAD", 1, M + 1, M + 20, 5}, a record whose numbers describe no area, a record whose
// blocks start or end past the end of the file or cover a group's heads (READ_F, WRITE_F and
// MODIFY_F see the groups up to the record's own), or a version that is not a number. CHKHED_F
// checks the whole directory, a new record is placed only on an undamaged one, and READ_F,
// WRITE_F and MODIFY_F refuse a damaged record (DELETE_F frees it); the head blocks of every
// group are never given to a record.
#pragma once

#include "zyrbase/platform/CFile.h"
#include "zyrbase/platform/CString.h"
#include "zyrbase/platform/Export.h"

// A main head as held in memory; on disk its fields are read and written one by one.
struct T_BNFILE_MAINHEAD_D {
  char szFileName[4];
  int nFileKind;
  float fVersion;
  int nSubHeadCount;
  int nNextHeadBlock;
};

// A sub head as held in memory.
struct T_BNFILE_SUBHEAD_D {
  char szRecordName[4];
  int nRecordId;
  int nFirstBlock;
  int nLastBlock;
  int nRecordLength;
};

namespace zyr_bnfile {
struct BnFileOps;
}

class ZYRBASE_API CBnFile {
 public:
  CBnFile();
  CBnFile(const CBnFile& other);  // both objects then work on the same file
  CBnFile& operator=(const CBnFile& other);
  virtual ~CBnFile();  // leaves the file alone

  // Names are up to 4 characters; a shorter name is padded with blanks.
  void INIT_F(CFile* pFile, const char* szFileName, int nFileKind, float fVersion);
  void SET_T2F_READ(int nValue);
  int CREATE_F();
  int CHKHED_F(float& fVersion);
  int READ_F(const char* szRecordName, int nRecordId, int& nFirstBlock, int& nRecordLength, int& nBlockCount);
  int WRITE_F(const char* szRecordName, int nRecordId, int& nFirstBlock, int nRecordLength, int nBlockCount);
  int MODIFY_F(const char* szRecordName, int nRecordId, int nBlockCount);
  int DELETE_F(const char* szRecordName, int nRecordId);

  // Positions the file at byte (block - 1) * size; 1 when reached, else 0.
  int SeekBN(LONGLONG nBlock, LONGLONG nBlockSize);
  static int SeekBN(CFile* pFile, LONGLONG nBlock, LONGLONG nBlockSize);
  static void GetErrorMessage(int nCode, CString& strMessage);
  CFile* GetFile();

  static const int m_MULT_LNG_R;  // bytes per word

 protected:
  int ReadMainHead(int nBlock, int nBlockSize);
  int WriteMainHead(int nBlock, int nBlockSize);
  int ReadSubHead(int nBlock, int nBlockSize);
  int WriteSubHead(int nBlock, int nBlockSize);
  // Places a new group after the area that ends at nPrevLastBlock * nPrevRecordLength words
  // and links it to the group at nMainHeadBlock; then nMainHeadBlock is the new group and the
  // previous area its head record's.
  int CreateMainHead(int& nMainHeadBlock, int& nPrevLastBlock, int& nPrevRecordLength);
  // Places a record after the area that ends at nPrevLastBlock * nPrevRecordLength words and
  // writes its sub head at nSubHeadBlock.
  int CreateSubHead(int nSubHeadBlock, const char* szRecordName, int nRecordId, int nRecordLength,
                    int nBlockCount, int nPrevLastBlock, int nPrevRecordLength);

  CFile* m_pFile;
  int m_nFileKind;
  char m_szHeadRecordName[4];
  char m_szFileHeadName[4];
  float m_fVersion;
  int m_nSubHeadCount;
  int m_nHeadRecordLength;
  T_BNFILE_MAINHEAD_D m_MainHead;
  T_BNFILE_SUBHEAD_D m_SubHead;
  // End in words of the areas this object has made or grown since INIT_F: the host fills them
  // after the call, so until then they may lie past the end of the file without being damage.
  ULONGLONG m_nMadeEnd;

  friend struct zyr_bnfile::BnFileOps;
};

// The same file layer, kept for the host's result files.
class ZYRBASE_API CBnFileResult {
 public:
  CBnFileResult();
  CBnFileResult(const CBnFileResult& other);
  CBnFileResult& operator=(const CBnFileResult& other);
  virtual ~CBnFileResult();

  void INIT_F(CFile* pFile, const char* szFileName, int nFileKind, float fVersion);
  void SET_T2F_READ(int nValue);
  int CREATE_F();
  int CHKHED_F(float& fVersion);
  int READ_F(const char* szRecordName, int nRecordId, int& nFirstBlock, int& nRecordLength, int& nBlockCount);
  int WRITE_F(const char* szRecordName, int nRecordId, int& nFirstBlock, int nRecordLength, int nBlockCount);
  int MODIFY_F(const char* szRecordName, int nRecordId, int nBlockCount);
  int DELETE_F(const char* szRecordName, int nRecordId);

  int SeekBN(LONGLONG nBlock, LONGLONG nBlockSize);
  static int SeekBN(CFile* pFile, LONGLONG nBlock, LONGLONG nBlockSize);
  void GetErrorMessage(int nCode, CString& strMessage);

  static const int m_MULT_LNG_R;  // bytes per word
  // What the host gives INIT_F for its result files.
  static const char m_HeadName[4];
  static const int m_FileType;
  static const float m_FileVersion;

 protected:
  int ReadMainHead(int nBlock, int nBlockSize);
  int WriteMainHead(int nBlock, int nBlockSize);
  int ReadSubHead(int nBlock, int nBlockSize);
  int WriteSubHead(int nBlock, int nBlockSize);
  int CreateMainHead(int& nMainHeadBlock, int& nPrevLastBlock, int& nPrevRecordLength);
  int CreateSubHead(int nSubHeadBlock, const char* szRecordName, int nRecordId, int nRecordLength,
                    int nBlockCount, int nPrevLastBlock, int nPrevRecordLength);

  CFile* m_pFile;
  int m_nFileKind;
  char m_szHeadRecordName[4];
  char m_szFileHeadName[4];
  float m_fVersion;
  int m_nSubHeadCount;
  int m_nHeadRecordLength;
  T_BNFILE_MAINHEAD_D m_MainHead;
  T_BNFILE_SUBHEAD_D m_SubHead;
  // End in words of the areas this object has made or grown since INIT_F: the host fills them
  // after the call, so until then they may lie past the end of the file without being damage.
  ULONGLONG m_nMadeEnd;

  friend struct zyr_bnfile::BnFileOps;
};
