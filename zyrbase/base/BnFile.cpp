// The block data file's directory operations. CBnFile and CBnFileResult are the same file
// layer; both forward to the operations here.
#include "zyrbase/base/BnFile.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "zyrbase/platform/ZyrAssert.h"

namespace {

const int kHeadBytes = 20;
const std::int64_t kIntMax = std::numeric_limits<int>::max();
const char kFreeName[4] = {' ', ' ', ' ', ' '};

struct CodeText {
  int code;
  const char* text;
};

const CodeText kCodeTexts[] = {
    {0, "오류가 없습니다."},
    {1, "데이터의 형태가 맞지 않습니다."},
    {2, "파일을 읽는 중 오류가 발생하였습니다."},
    {3, "상위버전의 프로그램에서 작성된 파일입니다."},
    {4, "데이터를 찾을 수 없습니다."},
    {5, "파일의 버전이 일치하지 않습니다."},
    {6, "잘못된 입력데이터 입니다."},
    {8, "파일의 종류번호가 일치하지 않습니다."},
    {9, "하위버전의 프로그램에서 작성된 파일입니다."},
    {10, "데이터가 올바르지 않습니다."},
};
const char kUnknownCodeText[] = "알 수 없는 오류가 발생하였습니다.";

void putInt(unsigned char* p, std::int32_t value) {
  const std::uint32_t u = static_cast<std::uint32_t>(value);
  p[0] = static_cast<unsigned char>(u);
  p[1] = static_cast<unsigned char>(u >> 8);
  p[2] = static_cast<unsigned char>(u >> 16);
  p[3] = static_cast<unsigned char>(u >> 24);
}

std::int32_t getInt(const unsigned char* p) {
  const std::uint32_t u = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                          (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
  return static_cast<std::int32_t>(u);
}

void encodeMain(const T_BNFILE_MAINHEAD_D& head, unsigned char* buf) {
  std::memcpy(buf, head.szFileName, 4);
  putInt(buf + 4, head.nFileKind);
  putInt(buf + 8, std::bit_cast<std::int32_t>(head.fVersion));
  putInt(buf + 12, head.nSubHeadCount);
  putInt(buf + 16, head.nNextHeadBlock);
}

void decodeMain(const unsigned char* buf, T_BNFILE_MAINHEAD_D& head) {
  std::memcpy(head.szFileName, buf, 4);
  head.nFileKind = getInt(buf + 4);
  head.fVersion = std::bit_cast<float>(getInt(buf + 8));
  head.nSubHeadCount = getInt(buf + 12);
  head.nNextHeadBlock = getInt(buf + 16);
}

void encodeSub(const T_BNFILE_SUBHEAD_D& head, unsigned char* buf) {
  std::memcpy(buf, head.szRecordName, 4);
  putInt(buf + 4, head.nRecordId);
  putInt(buf + 8, head.nFirstBlock);
  putInt(buf + 12, head.nLastBlock);
  putInt(buf + 16, head.nRecordLength);
}

void decodeSub(const unsigned char* buf, T_BNFILE_SUBHEAD_D& head) {
  std::memcpy(head.szRecordName, buf, 4);
  head.nRecordId = getInt(buf + 4);
  head.nFirstBlock = getInt(buf + 8);
  head.nLastBlock = getInt(buf + 12);
  head.nRecordLength = getInt(buf + 16);
}

// Up to 4 characters of a name, padded with blanks; a null name is four blanks.
void padName(const char* name, char (&out)[4]) {
  std::memset(out, ' ', 4);
  if (!name) return;
  for (int i = 0; i < 4 && name[i]; ++i) out[i] = name[i];
}

T_BNFILE_SUBHEAD_D makeSub(const char* name, int id, int first, int last, int length) {
  T_BNFILE_SUBHEAD_D head;
  std::memcpy(head.szRecordName, name, 4);
  head.nRecordId = id;
  head.nFirstBlock = first;
  head.nLastBlock = last;
  head.nRecordLength = length;
  return head;
}

bool isFree(const T_BNFILE_SUBHEAD_D& head) { return std::memcmp(head.szRecordName, kFreeName, 4) == 0; }

// A sub head whose numbers describe an area; a damaged one is left out of placement.
bool isSane(const T_BNFILE_SUBHEAD_D& head) {
  return head.nRecordLength >= 1 && head.nFirstBlock >= 1 && head.nLastBlock >= head.nFirstBlock - 1;
}

int seekBlock(CFile* file, LONGLONG block, LONGLONG size) {
  // A closed file reaches no position; asking it where it is would answer the failure value,
  // which is also the low half of a real position.
  if (!file || file->m_hFile == CFile::hFileNull) return 0;
  LONGLONG offset = 0;
  if (__builtin_mul_overflow(block - 1, size, &offset) || offset < 0) return 0;
  LONG high = static_cast<LONG>(offset >> 32);
  const DWORD low = SetFilePointer(file->m_hFile, static_cast<LONG>(static_cast<DWORD>(offset)), &high, FILE_BEGIN);
  if (low == INVALID_SET_FILE_POINTER) {
    // The low half of a real position may look like the failure value: ask where the file is.
    high = 0;
    if (SetFilePointer(file->m_hFile, 0, &high, FILE_CURRENT) != low) return 0;
  }
  const std::uint64_t reached = (static_cast<std::uint64_t>(static_cast<std::uint32_t>(high)) << 32) | low;
  return reached == static_cast<std::uint64_t>(offset) ? 1 : 0;
}

void codeText(int code, CString& text) {
  for (const CodeText& entry : kCodeTexts)
    if (entry.code == code) {
      text = entry.text;
      return;
    }
  text = kUnknownCodeText;
}

// An area of a file in words: [begin, end).
struct Area {
  std::int64_t begin;
  std::int64_t end;
  bool overlaps(const Area& other) const {
    return begin < end && other.begin < other.end && begin < other.end && other.begin < end;
  }
};

Area areaOf(const T_BNFILE_SUBHEAD_D& head) {
  return {(static_cast<std::int64_t>(head.nFirstBlock) - 1) * head.nRecordLength,
          static_cast<std::int64_t>(head.nLastBlock) * head.nRecordLength};
}

struct DirEntry {
  int nBlock;  // head block of the sub head
  T_BNFILE_SUBHEAD_D sub;
};

// The damaged-file code: what a failed read answers.
const int kDamaged = 2;

// What a walk of the directory met.
struct Directory {
  std::vector<DirEntry> used;     // used sub heads, head records included
  std::vector<int> mainBlocks;    // head blocks of the main heads
  int nFirstFree = 0;             // head block of the first free sub head, 0 when none
  int nLastMain = 0;              // head block of the last main head
  int nMatch = -1;                // index in used of the record searched for
  bool bHeadDamaged = false;      // a group's head record is not the group's own
  // The area that ends highest, as the last block and the block length in words whose
  // product is its end.
  int nTopLast = 0;
  int nTopLength = 0;

  void noteEnd(int last, int length) {
    if (static_cast<std::int64_t>(last) * length > static_cast<std::int64_t>(nTopLast) * nTopLength) {
      nTopLast = last;
      nTopLength = length;
    }
  }
};

}  // namespace

namespace zyr_bnfile {

struct BnFileOps {
  template <class BN>
  static int headBlockSize(const BN& f) {
    return BN::m_MULT_LNG_R * f.m_nHeadRecordLength;
  }

  template <class BN>
  static void init(BN& f, CFile* file, const char* name, int kind, float version) {
    ZYR_ASSERT(file != nullptr);
    f.m_pFile = file;
    padName(name, f.m_szFileHeadName);
    f.m_nFileKind = kind;
    f.m_fVersion = version;
    f.m_nMadeEnd = 0;
  }

  template <class BN>
  static void construct(BN& f) {
    f.m_pFile = nullptr;
    f.m_nFileKind = 0;
    std::memcpy(f.m_szHeadRecordName, "HEAD", 4);
    std::memcpy(f.m_szFileHeadName, "NONE", 4);
    f.m_fVersion = 0.0f;
    f.m_nSubHeadCount = 20;
    f.m_nHeadRecordLength = 5;
    std::memcpy(f.m_MainHead.szFileName, kFreeName, 4);
    f.m_MainHead.nFileKind = 0;
    f.m_MainHead.fVersion = 0.0f;
    f.m_MainHead.nSubHeadCount = 0;
    f.m_MainHead.nNextHeadBlock = 0;
    f.m_SubHead = makeSub(kFreeName, 0, 0, 0, 0);
    f.m_nMadeEnd = 0;
  }

  template <class BN>
  static int readMainHead(BN& f, int block, int size) {
    if (!seekBlock(f.m_pFile, block, size)) return 2;
    unsigned char buf[kHeadBytes];
    if (f.m_pFile->Read(buf, kHeadBytes) < static_cast<UINT>(kHeadBytes)) return 2;
    decodeMain(buf, f.m_MainHead);
    return f.m_MainHead.nFileKind != f.m_nFileKind ? 8 : 0;
  }

  template <class BN>
  static int writeMainHead(BN& f, int block, int size) {
    if (!seekBlock(f.m_pFile, block, size)) return 2;
    unsigned char buf[kHeadBytes];
    encodeMain(f.m_MainHead, buf);
    f.m_pFile->Write(buf, kHeadBytes);
    return 0;
  }

  template <class BN>
  static int readSubHead(BN& f, int block, int size) {
    if (!seekBlock(f.m_pFile, block, size)) return 2;
    unsigned char buf[kHeadBytes];
    if (f.m_pFile->Read(buf, kHeadBytes) < static_cast<UINT>(kHeadBytes)) return 2;
    decodeSub(buf, f.m_SubHead);
    return 0;
  }

  template <class BN>
  static int writeSubHead(BN& f, int block, int size) {
    if (!seekBlock(f.m_pFile, block, size)) return 2;
    unsigned char buf[kHeadBytes];
    encodeSub(f.m_SubHead, buf);
    f.m_pFile->Write(buf, kHeadBytes);
    return 0;
  }

  // Zero words from word `from` up to word `to` (word numbers counted from 0).
  template <class BN>
  static int writeZeroWords(BN& f, std::int64_t from, std::int64_t to) {
    if (to <= from) return 0;
    if (!seekBlock(f.m_pFile, from + 1, BN::m_MULT_LNG_R)) return 2;
    std::int64_t bytes = (to - from) * BN::m_MULT_LNG_R;
    const std::vector<char> zeros(static_cast<size_t>(std::min<std::int64_t>(bytes, 65536)), 0);
    while (bytes > 0) {
      const UINT n = static_cast<UINT>(std::min<std::int64_t>(bytes, static_cast<std::int64_t>(zeros.size())));
      f.m_pFile->Write(zeros.data(), n);
      bytes -= n;
    }
    return 0;
  }

  template <class BN>
  static int createSubHead(BN& f, int subBlock, const char* name, int id, int length, int count, int prevLast,
                           int prevLength) {
    if (length < 1 || count < 0) return 6;
    const std::int64_t end = std::max<std::int64_t>(0, static_cast<std::int64_t>(prevLast) * prevLength);
    // The new area starts at the end of the previous one rounded up to a whole block.
    const std::int64_t start = (end + length - 1) / length * length;
    const std::int64_t first = start / length + 1;
    const std::int64_t last = first + count - 1;
    if (first > kIntMax || last > kIntMax) return 6;
    if (const int code = writeZeroWords(f, end, start)) return code;
    f.m_SubHead = makeSub(name, id, static_cast<int>(first), static_cast<int>(last), length);
    return f.WriteSubHead(subBlock, headBlockSize(f));
  }

  template <class BN>
  static int createMainHead(BN& f, int& mainBlock, int& prevLast, int& prevLength) {
    const int size = headBlockSize(f);
    const int headLength = f.m_nHeadRecordLength;
    const int subCount = f.m_nSubHeadCount;
    const std::int64_t end = std::max<std::int64_t>(0, static_cast<std::int64_t>(prevLast) * prevLength);
    const std::int64_t start = (end + headLength - 1) / headLength * headLength;
    const std::int64_t newMain = start / headLength + 1;
    if (newMain + subCount > kIntMax) return 6;
    const int block = static_cast<int>(newMain);
    // The group being extended gives the new main head its values.
    if (const int code = f.ReadMainHead(mainBlock, size)) return code;
    T_BNFILE_MAINHEAD_D previous = f.m_MainHead;
    if (const int code = writeZeroWords(f, end, start)) return code;

    // The new group is complete before the chain reaches it.
    f.m_MainHead = previous;
    f.m_MainHead.nSubHeadCount = subCount;
    f.m_MainHead.nNextHeadBlock = 0;
    if (const int code = f.WriteMainHead(block, size)) return code;
    f.m_SubHead = makeSub(f.m_szHeadRecordName, 1, block + 1, block + subCount, headLength);
    if (const int code = f.WriteSubHead(block + 1, size)) return code;
    for (int k = 2; k <= subCount; ++k) {
      f.m_SubHead = makeSub(kFreeName, 0, 0, 0, 0);
      if (const int code = f.WriteSubHead(block + k, size)) return code;
    }
    previous.nNextHeadBlock = block;
    f.m_MainHead = previous;
    if (const int code = f.WriteMainHead(mainBlock, size)) return code;

    mainBlock = block;
    prevLast = block + subCount;
    prevLength = headLength;
    return 0;
  }

  template <class BN>
  static int create(BN& f) {
    const int size = headBlockSize(f);
    std::memcpy(f.m_MainHead.szFileName, f.m_szFileHeadName, 4);
    f.m_MainHead.nFileKind = f.m_nFileKind;
    f.m_MainHead.fVersion = f.m_fVersion;
    f.m_MainHead.nSubHeadCount = f.m_nSubHeadCount;
    f.m_MainHead.nNextHeadBlock = 0;
    if (const int code = f.WriteMainHead(1, size)) return code;
    f.m_SubHead = makeSub(f.m_szHeadRecordName, 1, 2, 1 + f.m_nSubHeadCount, f.m_nHeadRecordLength);
    if (const int code = f.WriteSubHead(2, size)) return code;
    for (int k = 2; k <= f.m_nSubHeadCount; ++k) {
      f.m_SubHead = makeSub(kFreeName, 0, 0, 0, 0);
      if (const int code = f.WriteSubHead(1 + k, size)) return code;
    }
    return 0;
  }

  template <class BN>
  static int checkHead(BN& f, float& version) {
    if (!seekBlock(f.m_pFile, 1, headBlockSize(f))) return 2;
    unsigned char buf[kHeadBytes] = {};
    const UINT got = f.m_pFile->Read(buf, kHeadBytes);
    decodeMain(buf, f.m_MainHead);
    version = f.m_MainHead.fVersion;
    if (got < static_cast<UINT>(kHeadBytes)) return 2;
    // A version that is no number compares neither above nor below: it is damage.
    if (std::isnan(version)) return kDamaged;
    if (version > f.m_fVersion) return 3;
    if (version < f.m_fVersion) return 9;
    if (f.m_MainHead.nFileKind != f.m_nFileKind) return 8;
    // A file that opens must hold the directory it describes.
    Directory dir;
    const char none[4] = {' ', ' ', ' ', ' '};
    if (const int code = walk(f, none, 0, dir, false)) return code;
    return damage(f, dir);
  }

  // True when the blocks of a sane record lie within the file, or within what this object has
  // made or grown and the host has yet to fill.
  template <class BN>
  static bool inFile(const BN& f, const T_BNFILE_SUBHEAD_D& sub) {
    // In words: two 32-bit numbers multiply within 64 bits, a further factor might not.
    const std::int64_t endWords = static_cast<std::int64_t>(sub.nLastBlock) * sub.nRecordLength;
    if (endWords < 0) return false;
    const ULONGLONG end = static_cast<ULONGLONG>(endWords);
    return end <= f.m_nMadeEnd || end <= f.m_pFile->GetLength() / BN::m_MULT_LNG_R;
  }

  // Notes the area of a record this object has just made or grown.
  template <class BN>
  static void noteMade(BN& f, const T_BNFILE_SUBHEAD_D& sub) {
    const std::int64_t endWords = static_cast<std::int64_t>(sub.nLastBlock) * sub.nRecordLength;
    if (endWords > 0) f.m_nMadeEnd = std::max(f.m_nMadeEnd, static_cast<ULONGLONG>(endWords));
  }

  // True when the blocks of a sane record cover part of a group's main head or sub heads: the
  // host's write of the record would overwrite the directory. A walk meets the groups in
  // ascending order, so only the first group whose heads end after the record's start can be
  // the one it reaches.
  template <class BN>
  static bool overHeads(const BN& f, const T_BNFILE_SUBHEAD_D& sub, const std::vector<int>& mainBlocks) {
    const std::int64_t headLength = f.m_nHeadRecordLength;
    const Area area = areaOf(sub);
    const auto headsOf = [&](int mainBlock) -> Area {
      return {(mainBlock - 1) * headLength, (mainBlock + f.m_nSubHeadCount) * headLength};
    };
    const auto it = std::partition_point(mainBlocks.begin(), mainBlocks.end(),
                                         [&](int mainBlock) { return headsOf(mainBlock).end <= area.begin; });
    return it != mainBlocks.end() && area.overlaps(headsOf(*it));
  }

  // A record found by a walk that is not one to build on: numbers that describe no area,
  // blocks past the end of the file, or blocks over the heads of a group walked.
  template <class BN>
  static bool isDamaged(const BN& f, const T_BNFILE_SUBHEAD_D& sub, const Directory& dir) {
    return !isSane(sub) || !inFile(f, sub) || overHeads(f, sub, dir.mainBlocks);
  }

  // The damaged-file code when a walked directory is not one to build on: a group's head
  // record that is not the group's own, a record whose numbers describe no area, one whose
  // blocks start or end past the end of the file (a position gigabytes away, a count of
  // billions of blocks), or one whose blocks cover a group's heads; else 0.
  template <class BN>
  static int damage(const BN& f, const Directory& dir) {
    if (dir.bHeadDamaged) return kDamaged;
    for (const DirEntry& entry : dir.used)
      if (isDamaged(f, entry.sub, dir)) return kDamaged;
    return 0;
  }

  // The head record that a group at head block m must hold.
  template <class BN>
  static bool isOwnHeadRecord(const BN& f, const T_BNFILE_SUBHEAD_D& sub, int m) {
    return std::memcmp(sub.szRecordName, f.m_szHeadRecordName, 4) == 0 && sub.nRecordId == 1 &&
           sub.nFirstBlock == m + 1 && sub.nLastBlock == m + f.m_nSubHeadCount &&
           sub.nRecordLength == f.m_nHeadRecordLength;
  }

  template <class BN>
  static bool isReserved(const BN& f, const char (&name)[4]) {
    return std::memcmp(name, kFreeName, 4) == 0 || std::memcmp(name, f.m_szHeadRecordName, 4) == 0;
  }

  // Walks the directory from head block 1 along the chain of groups, passing free sub heads;
  // with stopAtMatch the walk ends at the record searched for.
  template <class BN>
  static int walk(BN& f, const char (&name)[4], int id, Directory& dir, bool stopAtMatch) {
    const int size = headBlockSize(f);
    const int subCount = f.m_nSubHeadCount;
    int mainBlock = 1;
    for (;;) {
      if (const int code = f.ReadMainHead(mainBlock, size)) return code;
      const int next = f.m_MainHead.nNextHeadBlock;
      dir.mainBlocks.push_back(mainBlock);
      dir.nLastMain = mainBlock;
      // The group's main head and all its sub heads are in use, whatever the head record says.
      dir.noteEnd(mainBlock + subCount, f.m_nHeadRecordLength);
      for (int k = 1; k <= subCount; ++k) {
        if (const int code = f.ReadSubHead(mainBlock + k, size)) return code;
        const T_BNFILE_SUBHEAD_D& sub = f.m_SubHead;
        // The first sub head is the group's head record: never a record, never free.
        if (k == 1) {
          if (!isOwnHeadRecord(f, sub, mainBlock)) dir.bHeadDamaged = true;
          continue;
        }
        if (isFree(sub)) {
          if (dir.nFirstFree == 0) dir.nFirstFree = mainBlock + k;
          continue;
        }
        dir.used.push_back({mainBlock + k, sub});
        if (isSane(sub)) dir.noteEnd(sub.nLastBlock, sub.nRecordLength);
        if (dir.nMatch < 0 && std::memcmp(sub.szRecordName, name, 4) == 0 && sub.nRecordId == id) {
          dir.nMatch = static_cast<int>(dir.used.size()) - 1;
          if (stopAtMatch) return 0;
        }
      }
      if (next == 0) return 0;
      // A next group lies after this group's sub heads; anything else is a damaged chain that
      // would loop or overlap.
      if (next <= mainBlock + subCount || next > kIntMax - subCount) return 2;
      mainBlock = next;
    }
  }

  template <class BN>
  static int read(BN& f, const char* szName, int id, int& first, int& length, int& count) {
    first = length = count = 0;
    char name[4];
    padName(szName, name);
    if (isReserved(f, name)) return 6;
    Directory dir;
    if (const int code = walk(f, name, id, dir, true)) return code;
    if (dir.nMatch < 0) return 4;
    const T_BNFILE_SUBHEAD_D sub = dir.used[static_cast<size_t>(dir.nMatch)].sub;
    if (isDamaged(f, sub, dir)) return kDamaged;
    first = sub.nFirstBlock;
    length = sub.nRecordLength;
    count = sub.nLastBlock - sub.nFirstBlock + 1;
    return seekBlock(f.m_pFile, first, static_cast<LONGLONG>(BN::m_MULT_LNG_R) * length) ? 0 : 2;
  }

  template <class BN>
  static int write(BN& f, const char* szName, int id, int& first, int length, int count) {
    first = 0;
    char name[4];
    padName(szName, name);
    if (isReserved(f, name) || length < 1 || count < 0) return 6;
    Directory dir;
    if (const int code = walk(f, name, id, dir, true)) return code;
    if (dir.nMatch >= 0) {
      const T_BNFILE_SUBHEAD_D sub = dir.used[static_cast<size_t>(dir.nMatch)].sub;
      if (sub.nRecordLength != length) return 5;
      if (static_cast<std::int64_t>(sub.nLastBlock) - sub.nFirstBlock + 1 != count) return 5;
      // The host writes the record's blocks next: a damaged record is not built on.
      if (isDamaged(f, sub, dir)) return kDamaged;
      first = sub.nFirstBlock;
      return seekBlock(f.m_pFile, first, static_cast<LONGLONG>(BN::m_MULT_LNG_R) * length) ? 0 : 2;
    }
    // A new record is placed on the whole directory (walked to its end when nothing
    // matched), so damage anywhere refuses it.
    if (const int code = damage(f, dir)) return code;
    // New space goes after the highest block in use, whichever slot the sub head takes.
    int prevLast = dir.nTopLast;
    int prevLength = dir.nTopLength;
    int slot = dir.nFirstFree;
    if (slot == 0) {
      int mainBlock = dir.nLastMain;
      if (const int code = f.CreateMainHead(mainBlock, prevLast, prevLength)) return code;
      slot = mainBlock + 2;
    }
    if (const int code = f.CreateSubHead(slot, name, id, length, count, prevLast, prevLength)) return code;
    noteMade(f, f.m_SubHead);
    first = f.m_SubHead.nFirstBlock;
    return seekBlock(f.m_pFile, first, static_cast<LONGLONG>(BN::m_MULT_LNG_R) * length) ? 0 : 2;
  }

  template <class BN>
  static int modify(BN& f, const char* szName, int id, int count) {
    char name[4];
    padName(szName, name);
    if (isReserved(f, name) || count < 0) return 6;
    Directory dir;
    if (const int code = walk(f, name, id, dir, true)) return code;
    if (dir.nMatch < 0) return 4;
    const DirEntry entry = dir.used[static_cast<size_t>(dir.nMatch)];
    T_BNFILE_SUBHEAD_D sub = entry.sub;
    if (!isSane(sub)) return 2;
    const std::int64_t last = static_cast<std::int64_t>(sub.nFirstBlock) + count - 1;
    if (last > kIntMax) return 6;
    // A damaged record is not changed: blocks past the end of the file would then count as made
    // by this object, and READ_F and the placement of new records would build on them.
    if (isDamaged(f, sub, dir)) return kDamaged;
    if (last > sub.nLastBlock) {
      // A record may grow only into blocks that no other record, head or group uses.
      Directory all;
      if (const int code = walk(f, name, id, all, false)) return code;
      if (all.bHeadDamaged) return kDamaged;
      const Area grown = {(static_cast<std::int64_t>(sub.nFirstBlock) - 1) * sub.nRecordLength,
                          last * sub.nRecordLength};
      for (const DirEntry& other : all.used)
        if (other.nBlock != entry.nBlock && isSane(other.sub) && grown.overlaps(areaOf(other.sub))) return 6;
      // Every group's main head and sub heads, whatever its head record says.
      const std::int64_t headLength = f.m_nHeadRecordLength;
      for (int mainBlock : all.mainBlocks)
        if (grown.overlaps({(mainBlock - 1) * headLength, (mainBlock + f.m_nSubHeadCount) * headLength})) return 6;
    }
    sub.nLastBlock = static_cast<int>(last);
    f.m_SubHead = sub;
    if (const int code = f.WriteSubHead(entry.nBlock, headBlockSize(f))) return code;
    noteMade(f, sub);
    return 0;
  }

  template <class BN>
  static int remove(BN& f, const char* szName, int id) {
    char name[4];
    padName(szName, name);
    if (isReserved(f, name)) return 6;
    Directory dir;
    if (const int code = walk(f, name, id, dir, true)) return code;
    if (dir.nMatch < 0) return 4;
    f.m_SubHead = makeSub(kFreeName, 0, 0, 0, 0);
    return f.WriteSubHead(dir.used[static_cast<size_t>(dir.nMatch)].nBlock, headBlockSize(f));
  }
};

}  // namespace zyr_bnfile

using zyr_bnfile::BnFileOps;

// ---------------------------------------------------------------------------------------
// CBnFile

const int CBnFile::m_MULT_LNG_R = 4;

CBnFile::CBnFile() { BnFileOps::construct(*this); }
CBnFile::CBnFile(const CBnFile& other) = default;
CBnFile& CBnFile::operator=(const CBnFile& other) = default;
CBnFile::~CBnFile() = default;

void CBnFile::INIT_F(CFile* pFile, const char* szFileName, int nFileKind, float fVersion) {
  BnFileOps::init(*this, pFile, szFileName, nFileKind, fVersion);
}
void CBnFile::SET_T2F_READ(int) {}
int CBnFile::CREATE_F() { return BnFileOps::create(*this); }
int CBnFile::CHKHED_F(float& fVersion) { return BnFileOps::checkHead(*this, fVersion); }
int CBnFile::READ_F(const char* szRecordName, int nRecordId, int& nFirstBlock, int& nRecordLength, int& nBlockCount) {
  return BnFileOps::read(*this, szRecordName, nRecordId, nFirstBlock, nRecordLength, nBlockCount);
}
int CBnFile::WRITE_F(const char* szRecordName, int nRecordId, int& nFirstBlock, int nRecordLength, int nBlockCount) {
  return BnFileOps::write(*this, szRecordName, nRecordId, nFirstBlock, nRecordLength, nBlockCount);
}
int CBnFile::MODIFY_F(const char* szRecordName, int nRecordId, int nBlockCount) {
  return BnFileOps::modify(*this, szRecordName, nRecordId, nBlockCount);
}
int CBnFile::DELETE_F(const char* szRecordName, int nRecordId) {
  return BnFileOps::remove(*this, szRecordName, nRecordId);
}
int CBnFile::SeekBN(LONGLONG nBlock, LONGLONG nBlockSize) { return seekBlock(m_pFile, nBlock, nBlockSize); }
int CBnFile::SeekBN(CFile* pFile, LONGLONG nBlock, LONGLONG nBlockSize) { return seekBlock(pFile, nBlock, nBlockSize); }
void CBnFile::GetErrorMessage(int nCode, CString& strMessage) { codeText(nCode, strMessage); }
CFile* CBnFile::GetFile() { return m_pFile; }

int CBnFile::ReadMainHead(int nBlock, int nBlockSize) { return BnFileOps::readMainHead(*this, nBlock, nBlockSize); }
int CBnFile::WriteMainHead(int nBlock, int nBlockSize) { return BnFileOps::writeMainHead(*this, nBlock, nBlockSize); }
int CBnFile::ReadSubHead(int nBlock, int nBlockSize) { return BnFileOps::readSubHead(*this, nBlock, nBlockSize); }
int CBnFile::WriteSubHead(int nBlock, int nBlockSize) { return BnFileOps::writeSubHead(*this, nBlock, nBlockSize); }
int CBnFile::CreateMainHead(int& nMainHeadBlock, int& nPrevLastBlock, int& nPrevRecordLength) {
  return BnFileOps::createMainHead(*this, nMainHeadBlock, nPrevLastBlock, nPrevRecordLength);
}
int CBnFile::CreateSubHead(int nSubHeadBlock, const char* szRecordName, int nRecordId, int nRecordLength,
                           int nBlockCount, int nPrevLastBlock, int nPrevRecordLength) {
  char name[4];
  padName(szRecordName, name);
  return BnFileOps::createSubHead(*this, nSubHeadBlock, name, nRecordId, nRecordLength, nBlockCount, nPrevLastBlock,
                                  nPrevRecordLength);
}

// ---------------------------------------------------------------------------------------
// CBnFileResult

const int CBnFileResult::m_MULT_LNG_R = 4;
const char CBnFileResult::m_HeadName[4] = {'R', 'S', 'L', 'T'};
const int CBnFileResult::m_FileType = 2;
const float CBnFileResult::m_FileVersion = 1.0f;

CBnFileResult::CBnFileResult() { BnFileOps::construct(*this); }
CBnFileResult::CBnFileResult(const CBnFileResult& other) = default;
CBnFileResult& CBnFileResult::operator=(const CBnFileResult& other) = default;
CBnFileResult::~CBnFileResult() = default;

void CBnFileResult::INIT_F(CFile* pFile, const char* szFileName, int nFileKind, float fVersion) {
  BnFileOps::init(*this, pFile, szFileName, nFileKind, fVersion);
}
void CBnFileResult::SET_T2F_READ(int) {}
int CBnFileResult::CREATE_F() { return BnFileOps::create(*this); }
int CBnFileResult::CHKHED_F(float& fVersion) { return BnFileOps::checkHead(*this, fVersion); }
int CBnFileResult::READ_F(const char* szRecordName, int nRecordId, int& nFirstBlock, int& nRecordLength,
                          int& nBlockCount) {
  return BnFileOps::read(*this, szRecordName, nRecordId, nFirstBlock, nRecordLength, nBlockCount);
}
int CBnFileResult::WRITE_F(const char* szRecordName, int nRecordId, int& nFirstBlock, int nRecordLength,
                           int nBlockCount) {
  return BnFileOps::write(*this, szRecordName, nRecordId, nFirstBlock, nRecordLength, nBlockCount);
}
int CBnFileResult::MODIFY_F(const char* szRecordName, int nRecordId, int nBlockCount) {
  return BnFileOps::modify(*this, szRecordName, nRecordId, nBlockCount);
}
int CBnFileResult::DELETE_F(const char* szRecordName, int nRecordId) {
  return BnFileOps::remove(*this, szRecordName, nRecordId);
}
int CBnFileResult::SeekBN(LONGLONG nBlock, LONGLONG nBlockSize) { return seekBlock(m_pFile, nBlock, nBlockSize); }
int CBnFileResult::SeekBN(CFile* pFile, LONGLONG nBlock, LONGLONG nBlockSize) {
  return seekBlock(pFile, nBlock, nBlockSize);
}
void CBnFileResult::GetErrorMessage(int nCode, CString& strMessage) { codeText(nCode, strMessage); }

int CBnFileResult::ReadMainHead(int nBlock, int nBlockSize) { return BnFileOps::readMainHead(*this, nBlock, nBlockSize); }
int CBnFileResult::WriteMainHead(int nBlock, int nBlockSize) {
  return BnFileOps::writeMainHead(*this, nBlock, nBlockSize);
}
int CBnFileResult::ReadSubHead(int nBlock, int nBlockSize) { return BnFileOps::readSubHead(*this, nBlock, nBlockSize); }
int CBnFileResult::WriteSubHead(int nBlock, int nBlockSize) { return BnFileOps::writeSubHead(*this, nBlock, nBlockSize); }
int CBnFileResult::CreateMainHead(int& nMainHeadBlock, int& nPrevLastBlock, int& nPrevRecordLength) {
  return BnFileOps::createMainHead(*this, nMainHeadBlock, nPrevLastBlock, nPrevRecordLength);
}
int CBnFileResult::CreateSubHead(int nSubHeadBlock, const char* szRecordName, int nRecordId, int nRecordLength,
                                 int nBlockCount, int nPrevLastBlock, int nPrevRecordLength) {
  char name[4];
  padName(szRecordName, name);
  return BnFileOps::createSubHead(*this, nSubHeadBlock, name, nRecordId, nRecordLength, nBlockCount, nPrevLastBlock,
                                  nPrevRecordLength);
}
