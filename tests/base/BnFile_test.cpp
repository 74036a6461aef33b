// The block-structured data file: byte-exact layouts built here from the format, record
// operations that never lose or overwrite a record, result codes and their texts, and
// truncated or damaged files.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "tests/support/TestSupport.h"
#include "zyrbase/base/BnFile.h"

namespace {

// ---- The format, written out byte by byte.

std::string le32(std::uint32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[static_cast<size_t>(i)] = static_cast<char>((v >> (8 * i)) & 0xFF);
  return s;
}
std::string i32(int v) { return le32(static_cast<std::uint32_t>(v)); }
std::string f32(float f) {
  std::uint32_t u;
  std::memcpy(&u, &f, 4);
  return le32(u);
}
std::string name4(const char* n) { return std::string(n, 4); }

std::string mainHead(const char* name, int kind, float version, int next) {
  return name4(name) + i32(kind) + f32(version) + i32(20) + i32(next);
}
std::string subHead(const char* name, int id, int first, int last, int length) {
  return name4(name) + i32(id) + i32(first) + i32(last) + i32(length);
}
std::string freeSub() { return subHead("    ", 0, 0, 0, 0); }

// A head group at head block m with the given used sub heads after its head record.
std::string group(const char* name, int kind, float version, int m, int next, const std::vector<std::string>& subs) {
  std::string g = mainHead(name, kind, version, next) + subHead("HEAD", 1, m + 1, m + 20, 5);
  for (const std::string& s : subs) g += s;
  for (size_t k = subs.size(); k < 19; ++k) g += freeSub();
  return g;
}

void putAt(std::string& bytes, size_t offset, const std::string& part) {
  if (bytes.size() < offset + part.size()) bytes.resize(offset + part.size(), '\0');
  bytes.replace(offset, part.size(), part);
}

// Record contents the host writes: count blocks of length words, every byte the seed.
std::string content(int length, int count, char seed) {
  return std::string(static_cast<size_t>(length) * 4 * static_cast<size_t>(count), seed);
}

const int kKind = 7;
const float kVersion = 1.5f;

template <class BN>
class BnFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = dir_.file("data.bin");
    openFile();
    bn_.INIT_F(&file_, "TEST", kKind, kVersion);
  }

  void openFile() {
    file_.Abort();
    ASSERT_TRUE(file_.Open(path_.c_str(), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeReadWrite));
  }

  std::string bytes() const { return zyrtest::readFile(path_); }
  // Replaces the file with these bytes and opens it again for the object, as a host opens
  // another file.
  void setBytes(const std::string& b) {
    file_.Abort();
    zyrtest::writeFile(path_, b);
    openFile();
    bn_.INIT_F(&file_, "TEST", kKind, kVersion);
  }
  ULONGLONG position() { return file_.GetPosition(); }

  // Writes a record's slot and its contents, as the host does.
  int writeRecord(const char* name, int id, int length, int count, char seed, int* first = nullptr) {
    int f = -1;
    const int code = bn_.WRITE_F(name, id, f, length, count);
    if (first) *first = f;
    if (code == 0) {
      const std::string c = content(length, count, seed);
      file_.Write(c.data(), static_cast<UINT>(c.size()));
    }
    return code;
  }

  // The record's contents, read at the place READ_F gives.
  std::string readRecord(const char* name, int id, int* code = nullptr) {
    int first = 0, length = 0, count = 0;
    const int c = bn_.READ_F(name, id, first, length, count);
    if (code) *code = c;
    if (c != 0) return "";
    std::string out(static_cast<size_t>(length) * 4 * static_cast<size_t>(count), '\0');
    const UINT got = out.empty() ? 0 : file_.Read(out.data(), static_cast<UINT>(out.size()));
    out.resize(got);
    return out;
  }

  zyrtest::TempDir dir_;
  std::string path_;
  CFile file_;
  BN bn_;
};

typedef ::testing::Types<CBnFile, CBnFileResult> BnFileTypes;
TYPED_TEST_SUITE(BnFileTest, BnFileTypes);

}  // namespace

TYPED_TEST(BnFileTest, NewFileIsItsHeadGroup) {
  EXPECT_EQ(this->bn_.CREATE_F(), 0);
  const std::string expected = group("TEST", kKind, kVersion, 1, 0, {});
  ASSERT_EQ(expected.size(), 420u);
  EXPECT_EQ(this->bytes(), expected);
  float version = 0;
  EXPECT_EQ(this->bn_.CHKHED_F(version), 0);
  EXPECT_EQ(version, kVersion);
  int first = -1, length = -1, count = -1;
  EXPECT_EQ(this->bn_.READ_F("REC1", 1, first, length, count), 4);
  EXPECT_EQ(first + length + count, 0);
}

TYPED_TEST(BnFileTest, FirstRecordOfEightWordsStartsAtBlock15) {
  ASSERT_EQ(this->bn_.CREATE_F(), 0);
  int first = 0;
  EXPECT_EQ(this->bn_.WRITE_F("REC1", 1, first, 8, 10), 0);
  EXPECT_EQ(first, 15);
  EXPECT_EQ(this->position(), 448u);
  // The head area ends at word 105; words 106 to 112 are zero.
  std::string expected = group("TEST", kKind, kVersion, 1, 0, {subHead("REC1", 1, 15, 24, 8)});
  expected += std::string(28, '\0');
  EXPECT_EQ(this->bytes(), expected);

  const std::string data = content(8, 10, 'a');
  this->file_.Write(data.data(), static_cast<UINT>(data.size()));
  EXPECT_EQ(this->bytes(), expected + data);

  // The same record again: its place; another count or length: 5.
  first = 0;
  EXPECT_EQ(this->bn_.WRITE_F("REC1", 1, first, 8, 10), 0);
  EXPECT_EQ(first, 15);
  EXPECT_EQ(this->position(), 448u);
  EXPECT_EQ(this->bn_.WRITE_F("REC1", 1, first, 8, 11), 5);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(this->bn_.WRITE_F("REC1", 1, first, 4, 10), 5);
  EXPECT_EQ(this->bytes(), expected + data);

  int length = 0, count = 0;
  this->file_.SeekToBegin();
  EXPECT_EQ(this->bn_.READ_F("REC1", 1, first, length, count), 0);
  EXPECT_EQ(first, 15);
  EXPECT_EQ(length, 8);
  EXPECT_EQ(count, 10);
  EXPECT_EQ(this->position(), 448u);
  EXPECT_EQ(this->bn_.READ_F("REC1", 2, first, length, count), 4);
}

// The host fills a record after the call that made it, so until then its blocks lie past the
// end of the file: the object reads it, makes records after it and grows it, as long as it is
// the object that made it. (These calls once answered 2, damage.) A file opened afresh with
// such blocks is still damage.
TYPED_TEST(BnFileTest, RecordsNotYetFilledAreFoundAndBuiltOn) {
  ASSERT_EQ(this->bn_.CREATE_F(), 0);
  int first = 0, length = 0, count = 0;
  ASSERT_EQ(this->bn_.WRITE_F("REC1", 1, first, 8, 10), 0);
  EXPECT_EQ(this->bn_.READ_F("REC1", 1, first, length, count), 0);
  EXPECT_EQ(first, 15);
  EXPECT_EQ(length, 8);
  EXPECT_EQ(count, 10);
  EXPECT_EQ(this->position(), 448u);
  // A second record follows the first one's 80 words (bytes 448 to 768): block 25 of 8 words.
  ASSERT_EQ(this->bn_.WRITE_F("REC2", 1, first, 8, 2), 0);
  EXPECT_EQ(first, 25);
  EXPECT_EQ(this->bn_.MODIFY_F("REC2", 1, 5), 0);  // the last record grows
  EXPECT_EQ(this->bn_.READ_F("REC2", 1, first, length, count), 0);
  EXPECT_EQ(count, 5);
  EXPECT_EQ(this->position(), 768u);
  float version = 0;
  EXPECT_EQ(this->bn_.CHKHED_F(version), 0);

  // The host fills both; a fresh object then reads them whole.
  ASSERT_TRUE(this->bn_.SeekBN(15, 32));
  const std::string data = content(8, 10, 'a') + content(8, 5, 'b');
  this->file_.Write(data.data(), static_cast<UINT>(data.size()));
  TypeParam reader;
  reader.INIT_F(&this->file_, "TEST", kKind, kVersion);
  EXPECT_EQ(reader.CHKHED_F(version), 0);
  EXPECT_EQ(reader.READ_F("REC2", 1, first, length, count), 0);
  EXPECT_EQ(count, 5);

  // Unfilled blocks in a file the object did not make them in: damage.
  const std::string unfilled = this->bytes().substr(0, 768 + 32);
  this->setBytes(unfilled);
  EXPECT_EQ(this->bn_.CHKHED_F(version), 2);
  EXPECT_EQ(this->bn_.READ_F("REC2", 1, first, length, count), 2);
  EXPECT_EQ(this->bytes(), unfilled);
}

TYPED_TEST(BnFileTest, PlacementAfterTheHeadArea) {
  ASSERT_EQ(this->bn_.CREATE_F(), 0);
  int first = 0;
  // Length 5 fits the head area's end: block 22, byte 420, no zero words.
  EXPECT_EQ(this->bn_.WRITE_F("R5", 3, first, 5, 2), 0);
  EXPECT_EQ(first, 22);
  EXPECT_EQ(this->position(), 420u);
  EXPECT_EQ(this->bytes(), group("TEST", kKind, kVersion, 1, 0, {subHead("R5  ", 3, 22, 23, 5)}));
  // The host writes the record's blocks.
  const std::string data = content(5, 2, 'r');
  this->file_.Write(data.data(), static_cast<UINT>(data.size()));

  // A count of 0: last block = first block - 1; the next record starts at the same word.
  EXPECT_EQ(this->bn_.WRITE_F("ZERO", 1, first, 10, 0), 0);
  EXPECT_EQ(first, 13);  // R5 ends at word 115, rounded up to 120
  int length = 0, count = -1;
  EXPECT_EQ(this->bn_.READ_F("ZERO", 1, first, length, count), 0);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(this->bytes().substr(60, 20), subHead("ZERO", 1, 13, 12, 10));
}

TYPED_TEST(BnFileTest, TheTwentiethRecordOpensASecondGroup) {
  ASSERT_EQ(this->bn_.CREATE_F(), 0);
  std::vector<std::string> subs;
  std::string data;
  char name[5];
  for (int k = 1; k <= 20; ++k) {
    std::snprintf(name, sizeof name, "R%03d", k);
    int first = 0;
    ASSERT_EQ(this->writeRecord(name, k, 5, 1, static_cast<char>('A' + k), &first), 0);
    if (k < 20) {
      EXPECT_EQ(first, 21 + k);
      subs.push_back(subHead(name, k, 21 + k, 21 + k, 5));
      data += content(5, 1, static_cast<char>('A' + k));
    } else {
      // After the 19th record (word 200) the new main head takes head block 41 (byte 800);
      // its head record covers blocks 42 to 61 and the record follows at block 62.
      EXPECT_EQ(first, 62);
    }
  }
  std::string expected = group("TEST", kKind, kVersion, 1, 41, subs) + data;
  ASSERT_EQ(expected.size(), 800u);
  expected += group("TEST", kKind, kVersion, 41, 0, {subHead("R020", 20, 62, 62, 5)});
  expected += content(5, 1, 'A' + 20);
  EXPECT_EQ(this->bytes(), expected);

  for (int k = 1; k <= 20; ++k) {
    std::snprintf(name, sizeof name, "R%03d", k);
    EXPECT_EQ(this->readRecord(name, k), content(5, 1, static_cast<char>('A' + k))) << name;
  }
}

// A second group whose start is not a whole head block past the 19th record: the gap is
// zero words, and the 20th record is rounded up after the new head record.
TYPED_TEST(BnFileTest, ASecondGroupIsRoundedUpToAHeadBlock) {
  ASSERT_EQ(this->bn_.CREATE_F(), 0);
  std::vector<std::string> subs;
  std::string data;
  char name[5];
  for (int k = 1; k <= 19; ++k) {
    std::snprintf(name, sizeof name, "L%03d", k);
    int first = 0;
    // Record k of 8 words: blocks of 32 bytes, the first at word 112 = block 15.
    ASSERT_EQ(this->writeRecord(name, k, 8, 1, static_cast<char>('a' + k), &first), 0);
    EXPECT_EQ(first, 14 + k);
    subs.push_back(subHead(name, k, 14 + k, 14 + k, 8));
    data += content(8, 1, static_cast<char>('a' + k));
  }
  int first = 0;
  ASSERT_EQ(this->writeRecord("L020", 20, 8, 2, 'z', &first), 0);
  // The 19th record ends at word 264 (byte 1056); 265 is the next multiple of 5, so one zero
  // word and the new main head in head block 54 (byte 1060). Its head record covers head
  // blocks 55 to 74, ending at word 370; rounded up to 376 for blocks of 8 words, six zero
  // words, and the record's first block is 48 (byte 1504).
  EXPECT_EQ(first, 48);
  std::string expected = group("TEST", kKind, kVersion, 1, 54, subs);
  expected += std::string(28, '\0') + data;
  ASSERT_EQ(expected.size(), 1056u);
  expected += std::string(4, '\0');
  expected += group("TEST", kKind, kVersion, 54, 0, {subHead("L020", 20, 48, 49, 8)});
  ASSERT_EQ(expected.size(), 1480u);
  expected += std::string(24, '\0') + content(8, 2, 'z');
  EXPECT_EQ(this->bytes(), expected);

  // A file of this layout written elsewhere reads record by record.
  TypeParam reader;
  reader.INIT_F(&this->file_, "TEST", kKind, kVersion);
  int length = 0, count = 0;
  EXPECT_EQ(reader.READ_F("L020", 20, first, length, count), 0);
  EXPECT_EQ(first, 48);
  EXPECT_EQ(length, 8);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(this->position(), 1504u);
  EXPECT_EQ(this->readRecord("L007", 7), content(8, 1, 'a' + 7));
}

// The 19th record ends one word past a head block (word 126 = 25 * 5 + 1): the new group
// starts at the next whole head block, word 130, and never covers that last word.
TYPED_TEST(BnFileTest, ASecondGroupNeverCoversTheRecordBeforeIt) {
  ASSERT_EQ(this->bn_.CREATE_F(), 0);
  char name[5];
  for (int k = 1; k <= 19; ++k) {
    std::snprintf(name, sizeof name, "W%03d", k);
    int first = 0;
    ASSERT_EQ(this->writeRecord(name, k, 1, k == 19 ? 3 : 1, static_cast<char>('a' + k), &first), 0);
    EXPECT_EQ(first, 105 + k);
  }
  int first = 0;
  ASSERT_EQ(this->writeRecord("W020", 20, 1, 1, 'z', &first), 0);
  // Main head in head block 27, its head record over head blocks 28 to 47 (to word 235).
  EXPECT_EQ(first, 236);
  EXPECT_EQ(this->bytes().substr(520, 420), group("TEST", kKind, kVersion, 27, 0, {subHead("W020", 20, 236, 236, 1)}));
  for (int k = 1; k <= 19; ++k) {
    std::snprintf(name, sizeof name, "W%03d", k);
    EXPECT_EQ(this->readRecord(name, k), content(1, k == 19 ? 3 : 1, static_cast<char>('a' + k))) << name;
  }
  EXPECT_EQ(this->readRecord("W020", 20), content(1, 1, 'z'));
}

TYPED_TEST(BnFileTest, DeletingAndWritingNeverLosesARecord) {
  ASSERT_EQ(this->bn_.CREATE_F(), 0);
  int first = 0;
  ASSERT_EQ(this->writeRecord("A", 1, 2, 3, 'a', &first), 0);
  EXPECT_EQ(first, 54);  // words 106 .. 112
  ASSERT_EQ(this->writeRecord("B", 1, 3, 2, 'b', &first), 0);
  EXPECT_EQ(first, 39);  // words 114 .. 120
  ASSERT_EQ(this->writeRecord("C", 1, 4, 1, 'c', &first), 0);
  EXPECT_EQ(first, 31);  // words 120 .. 124

  // Freeing a record that is not the last keeps the records behind it.
  EXPECT_EQ(this->bn_.DELETE_F("B", 1), 0);
  int code = -1;
  EXPECT_EQ(this->readRecord("C", 1, &code), content(4, 1, 'c'));
  EXPECT_EQ(code, 0);
  this->readRecord("B", 1, &code);
  EXPECT_EQ(code, 4);
  EXPECT_EQ(this->bn_.DELETE_F("B", 1), 4);
  EXPECT_EQ(this->bytes().substr(60, 20), freeSub());

  // A new record takes the free sub head, and its blocks go after the highest in use.
  ASSERT_EQ(this->writeRecord("D", 1, 1, 4, 'd', &first), 0);
  EXPECT_EQ(first, 125);
  EXPECT_EQ(this->bytes().substr(60, 20), subHead("D   ", 1, 125, 128, 1));
  ASSERT_EQ(this->writeRecord("E", 7, 2, 1, 'e', &first), 0);
  EXPECT_EQ(first, 65);  // words 128 .. 130

  EXPECT_EQ(this->readRecord("A", 1), content(2, 3, 'a'));
  EXPECT_EQ(this->readRecord("C", 1), content(4, 1, 'c'));
  EXPECT_EQ(this->readRecord("D", 1), content(1, 4, 'd'));
  EXPECT_EQ(this->readRecord("E", 7), content(2, 1, 'e'));

  // Deleting the first record of all hides nothing either.
  EXPECT_EQ(this->bn_.DELETE_F("A", 1), 0);
  EXPECT_EQ(this->readRecord("E", 7), content(2, 1, 'e'));
  const size_t length = this->bytes().size();
  EXPECT_EQ(length, 130u * 4);  // the file keeps its length
}

TYPED_TEST(BnFileTest, ModifyRefusesAGrowthThatDoesNotFit) {
  ASSERT_EQ(this->bn_.CREATE_F(), 0);
  ASSERT_EQ(this->writeRecord("A", 1, 2, 3, 'a'), 0);  // words 106 .. 112
  ASSERT_EQ(this->writeRecord("B", 1, 3, 2, 'b'), 0);  // words 114 .. 120
  ASSERT_EQ(this->writeRecord("C", 1, 4, 1, 'c'), 0);  // words 120 .. 124
  const std::string before = this->bytes();

  EXPECT_EQ(this->bn_.MODIFY_F("A", 1, 5), 6);  // would reach into B
  EXPECT_EQ(this->bn_.MODIFY_F("B", 1, 3), 6);  // would reach into C
  EXPECT_EQ(this->bytes(), before);

  EXPECT_EQ(this->bn_.MODIFY_F("A", 1, 2), 0);  // shrinking always fits
  EXPECT_EQ(this->bytes().substr(40, 20), subHead("A   ", 1, 54, 55, 2));
  EXPECT_EQ(this->bn_.MODIFY_F("A", 1, 4), 0);  // into the zero words before B
  EXPECT_EQ(this->bn_.MODIFY_F("C", 1, 10), 0);  // the last record grows freely
  EXPECT_EQ(this->bytes().substr(80, 20), subHead("C   ", 1, 31, 40, 4));
  // The host writes the grown blocks, so the record can be read whole.
  ASSERT_TRUE(this->bn_.SeekBN(32, 16));
  const std::string grown = content(4, 9, 'c');
  this->file_.Write(grown.data(), static_cast<UINT>(grown.size()));

  // Once B is freed, A may grow into B's blocks up to C.
  ASSERT_EQ(this->bn_.DELETE_F("B", 1), 0);
  EXPECT_EQ(this->bn_.MODIFY_F("A", 1, 7), 0);
  EXPECT_EQ(this->bn_.MODIFY_F("A", 1, 8), 6);
  int first = 0, length = 0, count = 0;
  EXPECT_EQ(this->bn_.READ_F("A", 1, first, length, count), 0);
  EXPECT_EQ(count, 7);
  EXPECT_EQ(this->readRecord("C", 1).substr(0, 16), content(4, 1, 'c'));

  EXPECT_EQ(this->bn_.MODIFY_F("B", 1, 1), 4);
  EXPECT_EQ(this->bn_.MODIFY_F("A", 1, -1), 6);
  EXPECT_EQ(this->bn_.MODIFY_F("A", 1, 0), 0);
}

TYPED_TEST(BnFileTest, GrowthNeverReachesASecondGroup) {
  ASSERT_EQ(this->bn_.CREATE_F(), 0);
  char name[5];
  for (int k = 1; k <= 20; ++k) {
    std::snprintf(name, sizeof name, "R%03d", k);
    ASSERT_EQ(this->writeRecord(name, k, 5, 1, 'x'), 0);
  }
  // R019 ends at word 200, where the second group's main head begins.
  EXPECT_EQ(this->bn_.MODIFY_F("R019", 19, 2), 6);
  EXPECT_EQ(this->bn_.MODIFY_F("R020", 20, 5), 0);
  // Once R019 is freed, R018 (words 190 .. 195) may grow right up to that main head.
  ASSERT_EQ(this->bn_.DELETE_F("R019", 19), 0);
  EXPECT_EQ(this->bn_.MODIFY_F("R018", 18, 3), 6);
  EXPECT_EQ(this->bn_.MODIFY_F("R018", 18, 2), 0);
  EXPECT_EQ(this->bytes().substr(380, 20), subHead("R018", 18, 39, 40, 5));
}

// A record refused after its new group was made leaves that group whole: the file still
// checks, and the next record takes the group's first free sub head.
TYPED_TEST(BnFileTest, ARecordRefusedInANewGroupLeavesTheGroupWhole) {
  ASSERT_EQ(this->bn_.CREATE_F(), 0);
  char name[5];
  for (int k = 1; k <= 19; ++k) {
    std::snprintf(name, sizeof name, "R%03d", k);
    ASSERT_EQ(this->writeRecord(name, k, 5, 1, 'x'), 0);
  }
  // The record would start at block 306 of one word: its last block passes the int range.
  int first = -1;
  EXPECT_EQ(this->bn_.WRITE_F("HUGE", 1, first, 1, INT_MAX), 6);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(this->bytes().substr(800, 420), group("TEST", kKind, kVersion, 41, 0, {}));
  float version = 0;
  EXPECT_EQ(this->bn_.CHKHED_F(version), 0);
  ASSERT_EQ(this->writeRecord("R020", 20, 5, 1, 'y', &first), 0);
  EXPECT_EQ(first, 62);
  EXPECT_EQ(this->readRecord("R020", 20), content(5, 1, 'y'));
  EXPECT_EQ(this->readRecord("R001", 1), content(5, 1, 'x'));
}

TYPED_TEST(BnFileTest, FilesOfTheOriginalLayoutReadTheSame) {
  // Two records placed one after the other, the second with its contents.
  std::string file = group("ORIG", kKind, kVersion, 1, 0,
                           {subHead("REC1", 1, 15, 24, 8), subHead("REC2", 5, 25, 26, 12)});
  file += std::string(28, '\0') + content(8, 10, 'p');
  ASSERT_EQ(file.size(), 768u);
  file += std::string(1152 - 768, '\0') + content(12, 2, 'q');
  this->setBytes(file);
  float version = 0;
  EXPECT_EQ(this->bn_.CHKHED_F(version), 0);
  int first = 0, length = 0, count = 0;
  EXPECT_EQ(this->bn_.READ_F("REC2", 5, first, length, count), 0);
  EXPECT_EQ(first, 25);
  EXPECT_EQ(length, 12);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(this->position(), 1152u);
  EXPECT_EQ(this->readRecord("REC1", 1), content(8, 10, 'p'));
  EXPECT_EQ(this->readRecord("REC2", 5), content(12, 2, 'q'));
  // A new record follows the last one, as it always has.
  EXPECT_EQ(this->bn_.WRITE_F("REC3", 1, first, 6, 1), 0);
  EXPECT_EQ(first, 53);  // REC2 ends at word 312 = byte 1248 = 52 blocks of 24 bytes
  EXPECT_EQ(this->bytes().substr(80, 20), subHead("REC3", 1, 53, 53, 6));

  // A hole left by an earlier deletion hides nothing behind it.
  std::string holed = group("ORIG", kKind, kVersion, 1, 0, {freeSub(), subHead("REC2", 5, 25, 26, 12)});
  holed += std::string(1152 - 420, '\0') + content(12, 2, 'q');
  this->setBytes(holed);
  EXPECT_EQ(this->readRecord("REC2", 5), content(12, 2, 'q'));
  EXPECT_EQ(this->bn_.WRITE_F("NEW", 1, first, 12, 1), 0);
  EXPECT_EQ(first, 27);  // after REC2, not over it
  EXPECT_EQ(this->bytes().substr(40, 20), subHead("NEW ", 1, 27, 27, 12));
}

TYPED_TEST(BnFileTest, CheckHead) {
  TypeParam writer;
  writer.INIT_F(&this->file_, "TEST", 3, 2.0f);
  ASSERT_EQ(writer.CREATE_F(), 0);
  struct Case {
    int kind;
    float version;
    int code;
  };
  const Case cases[] = {
      {4, 1.0f, 3},  // newer file, even with another kind
      {3, 3.0f, 9},  // older file
      {4, 2.0f, 8},
      {3, 2.0f, 0},
  };
  for (const Case& c : cases) {
    TypeParam reader;
    reader.INIT_F(&this->file_, "XXXX", c.kind, c.version);
    float version = 0;
    EXPECT_EQ(reader.CHKHED_F(version), c.code);
    EXPECT_EQ(version, 2.0f);
  }
  // Another kind in the main head stops every record operation.
  TypeParam other;
  other.INIT_F(&this->file_, "TEST", 4, 2.0f);
  int first = 0, length = 0, count = 0;
  EXPECT_EQ(other.READ_F("R", 1, first, length, count), 8);
  EXPECT_EQ(other.WRITE_F("R", 1, first, 1, 1), 8);

  this->setBytes(this->bytes().substr(0, 10));
  float version = 0;
  EXPECT_EQ(writer.CHKHED_F(version), 2);
  this->setBytes("");
  EXPECT_EQ(writer.CHKHED_F(version), 2);
}

TYPED_TEST(BnFileTest, ReservedNamesAndBadArguments) {
  ASSERT_EQ(this->bn_.CREATE_F(), 0);
  const std::string before = this->bytes();
  const char* const names[] = {"HEAD", "    ", "", nullptr, "  "};
  for (const char* name : names) {
    SCOPED_TRACE(name ? name : "null");
    int first = -1, length = -1, count = -1;
    EXPECT_EQ(this->bn_.READ_F(name, 1, first, length, count), 6);
    EXPECT_EQ(this->bn_.WRITE_F(name, 1, first, 5, 1), 6);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(this->bn_.MODIFY_F(name, 1, 1), 6);
    EXPECT_EQ(this->bn_.DELETE_F(name, 1), 6);
  }
  int first = -1;
  EXPECT_EQ(this->bn_.WRITE_F("R", 1, first, 0, 1), 6);
  EXPECT_EQ(this->bn_.WRITE_F("R", 1, first, 5, -1), 6);
  EXPECT_EQ(this->bytes(), before);
}

TYPED_TEST(BnFileTest, ShortNamesArePaddedWithBlanks) {
  ASSERT_EQ(this->bn_.CREATE_F(), 0);
  const char name[] = {'A', 'B', '\0', 'Z', 'Z'};  // nothing after the terminator is read
  int first = 0;
  ASSERT_EQ(this->writeRecord(name, 2, 5, 1, 'n', &first), 0);
  EXPECT_EQ(this->bytes().substr(40, 20), subHead("AB  ", 2, 22, 22, 5));
  int length = 0, count = 0;
  EXPECT_EQ(this->bn_.READ_F("AB  ", 2, first, length, count), 0);
  EXPECT_EQ(this->bn_.READ_F("AB", 2, first, length, count), 0);
  EXPECT_EQ(this->bn_.READ_F("ABZ", 2, first, length, count), 4);
  // A name longer than 4 characters is read as its first 4.
  EXPECT_EQ(this->bn_.READ_F("AB  XYZ", 2, first, length, count), 0);

  TypeParam named;
  named.INIT_F(&this->file_, "F", 1, 1.0f);
  ASSERT_EQ(named.CREATE_F(), 0);
  EXPECT_EQ(this->bytes().substr(0, 4), "F   ");
}

TYPED_TEST(BnFileTest, TruncatedAndDamagedFilesAnswerTheirCodes) {
  ASSERT_EQ(this->bn_.CREATE_F(), 0);
  ASSERT_EQ(this->writeRecord("R", 1, 5, 1, 'r'), 0);
  const std::string good = this->bytes();
  int first = 0, length = 0, count = 0;

  // Cut inside the sub heads.
  this->setBytes(good.substr(0, 100));
  EXPECT_EQ(this->bn_.READ_F("S", 1, first, length, count), 2);
  EXPECT_EQ(this->bn_.WRITE_F("S", 1, first, 5, 1), 2);
  EXPECT_EQ(this->bn_.MODIFY_F("S", 1, 1), 2);
  EXPECT_EQ(this->bn_.DELETE_F("S", 1), 2);
  EXPECT_EQ(this->bytes().size(), 100u);

  // A chain that points back at its own group, or past the end of the file.
  for (int next : {1, 15, -3, 1000, INT_MAX}) {
    SCOPED_TRACE(next);
    std::string damaged = good;
    putAt(damaged, 16, i32(next));
    this->setBytes(damaged);
    EXPECT_EQ(this->bn_.READ_F("S", 1, first, length, count), 2);
    // A new record needs the whole directory, so a damaged chain refuses it.
    EXPECT_EQ(this->bn_.WRITE_F("S", 1, first, 5, 1), 2);
    EXPECT_EQ(this->bytes(), damaged);
    // A record found before the damage is read, written and deleted as ever.
    EXPECT_EQ(this->bn_.READ_F("R", 1, first, length, count), 0);
    first = 0;
    EXPECT_EQ(this->bn_.WRITE_F("R", 1, first, 5, 1), 0);
    EXPECT_EQ(first, 22);
    EXPECT_EQ(this->bn_.DELETE_F("R", 1), 0);
    EXPECT_EQ(this->bytes().substr(40, 20), freeSub());
  }

  // A found record with numbers that describe no area.
  std::string damaged = good;
  putAt(damaged, 40, subHead("R   ", 1, 22, 22, 0));
  this->setBytes(damaged);
  EXPECT_EQ(this->bn_.READ_F("R", 1, first, length, count), 2);
  EXPECT_EQ(this->bn_.MODIFY_F("R", 1, 3), 2);

  // A record whose blocks lie at the end of what 32-bit block numbers reach, far past the end
  // of the file: damage, so no new record is placed after it (it once answered 6, the
  // invalid-argument code).
  damaged = good;
  putAt(damaged, 40, subHead("R   ", 1, INT_MAX - 1, INT_MAX, INT_MAX));
  this->setBytes(damaged);
  EXPECT_EQ(this->bn_.WRITE_F("S", 1, first, 8, 1), 2);
  EXPECT_EQ(this->bn_.READ_F("R", 1, first, length, count), 2);  // past any file position
  EXPECT_EQ(this->bn_.MODIFY_F("R", 1, 5), 6);
  EXPECT_EQ(this->bytes(), damaged);

  // An empty file has no head.
  this->setBytes("");
  EXPECT_EQ(this->bn_.READ_F("R", 1, first, length, count), 2);
  EXPECT_EQ(this->bn_.WRITE_F("R", 1, first, 5, 1), 2);
  EXPECT_EQ(this->bytes(), "");
}

// A file cut anywhere, in a head of either group or in a record's blocks, is never taken for
// a sound one: CHKHED_F refuses it, no record that runs past the cut is read, and neither a
// new record nor the growth of the last one is built on it, so the cut file stays as it is.
TYPED_TEST(BnFileTest, EveryCutOfAFileIsRefused) {
  ASSERT_EQ(this->bn_.CREATE_F(), 0);
  char name[5];
  // 25 records of 1 to 7 words and 1 to 3 blocks: two groups, blocks of many sizes.
  for (int k = 0; k < 25; ++k) {
    std::snprintf(name, sizeof name, "R%03d", k);
    ASSERT_EQ(this->writeRecord(name, k, 1 + k % 7, 1 + k % 3, static_cast<char>('a' + k)), 0) << name;
  }
  const std::string good = this->bytes();
  ASSERT_GT(good.size(), 1000u);  // past the second group's heads
  // A stride of 7 bytes meets every place within a word and a head block.
  for (size_t cut = 0; cut < good.size(); cut += 7) {
    SCOPED_TRACE(cut);
    const std::string cutFile = good.substr(0, cut);
    this->setBytes(cutFile);
    float version = 0;
    EXPECT_NE(this->bn_.CHKHED_F(version), 0);
    for (int k = 0; k < 25; ++k) {
      std::snprintf(name, sizeof name, "R%03d", k);
      int first = 0, length = 0, count = 0;
      if (this->bn_.READ_F(name, k, first, length, count) != 0) continue;
      EXPECT_LE(static_cast<size_t>(first - 1 + count) * 4 * static_cast<size_t>(length), cut) << name;
    }
    int first = 0;
    EXPECT_NE(this->bn_.WRITE_F("NEW", 1, first, 3, 2), 0);
    EXPECT_NE(this->bn_.MODIFY_F("R024", 24, 5), 0);
    EXPECT_EQ(this->bytes(), cutFile);
  }
}

// A record's sub head written over a sound file, and the record's length and block count.
struct DamagedRecord {
  const char* what;
  std::string sub;
  int length;
  int count;
};

// Numbers that look plausible but put a record's blocks past the end of the file are damage:
// a new record is not placed gigabytes into the file after them, READ_F does not report
// billions of blocks, and CHKHED_F refuses the file. Nothing is written. WRITE_F of the record
// itself and MODIFY_F refuse it too: the first sent the host there to write (21 GB into the
// file for a first block of 2^30), and the second answered 0 and took the blocks for ones this
// object had grown, after which READ_F answered 0 there and WRITE_F placed a new record after
// them (at byte 21,474,836,480). DELETE_F frees the record, and the file is sound again.
TYPED_TEST(BnFileTest, BlocksPastTheEndOfTheFileAreDamage) {
  const DamagedRecord cases[] = {
      {"a first block of 2^30", subHead("R   ", 1, 1 << 30, 1 << 30, 5), 5, 1},
      {"a last block of INT_MAX", subHead("R   ", 1, 22, INT_MAX, 5), 5, INT_MAX - 21},
      {"one block past the end", subHead("R   ", 1, 22, 24, 5), 5, 3},
      {"a length past the end", subHead("R   ", 1, 22, 23, 6), 6, 2},
  };
  for (const DamagedRecord& c : cases) {
    SCOPED_TRACE(c.what);
    // The head group and two blocks of 5 words: bytes 420 to 459.
    const std::string file = group("TEST", kKind, kVersion, 1, 0, {c.sub}) + content(5, 2, 'r');
    this->setBytes(file);
    float version = 0;
    EXPECT_EQ(this->bn_.CHKHED_F(version), 2);
    EXPECT_EQ(version, kVersion);
    int first = -1, length = -1, count = -1;
    EXPECT_EQ(this->bn_.READ_F("R", 1, first, length, count), 2);
    EXPECT_EQ(first + length + count, 0);
    first = -1;
    EXPECT_EQ(this->bn_.WRITE_F("NEW", 1, first, 5, 1), 2);
    EXPECT_EQ(first, 0);
    first = -1;
    EXPECT_EQ(this->bn_.WRITE_F("R", 1, first, c.length, c.count), 2);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(this->bn_.MODIFY_F("R", 1, 1), 2);
    EXPECT_EQ(this->bn_.READ_F("R", 1, first, length, count), 2);
    EXPECT_EQ(this->bn_.WRITE_F("NEW", 1, first, 5, 1), 2);
    EXPECT_EQ(this->bytes(), file);
    EXPECT_EQ(this->bn_.DELETE_F("R", 1), 0);
    EXPECT_EQ(this->bn_.CHKHED_F(version), 0);
    EXPECT_EQ(this->bn_.WRITE_F("NEW", 1, first, 5, 1), 0);
    EXPECT_EQ(first, 22);
  }
  // The same record within the file is sound.
  const std::string file = group("TEST", kKind, kVersion, 1, 0, {subHead("R   ", 1, 22, 23, 5)}) + content(5, 2, 'r');
  this->setBytes(file);
  float version = 0;
  EXPECT_EQ(this->bn_.CHKHED_F(version), 0);
  EXPECT_EQ(this->readRecord("R", 1), content(5, 2, 'r'));
  int first = 0;
  EXPECT_EQ(this->bn_.WRITE_F("R", 1, first, 5, 2), 0);
  EXPECT_EQ(first, 22);
  EXPECT_EQ(this->position(), 420u);
  EXPECT_EQ(this->bn_.WRITE_F("NEW", 1, first, 5, 1), 0);
  EXPECT_EQ(first, 24);
  EXPECT_EQ(this->bn_.MODIFY_F("R", 1, 1), 0);
}

// A record whose blocks cover a group's main head or sub heads is damage: the host's write of
// it would overwrite the directory. (Its sub head, pointed at the main head, passed CHKHED_F,
// WRITE_F answered 0 at byte 0, and the host's 20 bytes there left CHKHED_F answering 3 and
// every record lost.) DELETE_F frees it, and the file is sound again.
TYPED_TEST(BnFileTest, RecordsOverTheHeadsAreDamage) {
  const DamagedRecord cases[] = {
      {"the main head", subHead("R   ", 1, 1, 1, 5), 5, 1},
      {"the first words of the main head", subHead("R   ", 1, 1, 1, 2), 2, 1},
      {"its own sub head", subHead("R   ", 1, 3, 3, 5), 5, 1},
      {"the last sub head and the record after it", subHead("R   ", 1, 21, 22, 5), 5, 2},
  };
  for (const DamagedRecord& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string file =
        group("TEST", kKind, kVersion, 1, 0, {c.sub, subHead("S   ", 1, 22, 22, 5)}) + content(5, 1, 's');
    this->setBytes(file);
    float version = 0;
    EXPECT_EQ(this->bn_.CHKHED_F(version), 2);
    int first = -1, length = -1, count = -1;
    EXPECT_EQ(this->bn_.READ_F("R", 1, first, length, count), 2);
    first = -1;
    EXPECT_EQ(this->bn_.WRITE_F("R", 1, first, c.length, c.count), 2);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(this->bn_.MODIFY_F("R", 1, 0), 2);
    EXPECT_EQ(this->bn_.WRITE_F("NEW", 1, first, 5, 1), 2);
    EXPECT_EQ(this->bytes(), file);
    // The sound record after it reads as ever.
    EXPECT_EQ(this->readRecord("S", 1), content(5, 1, 's'));
    EXPECT_EQ(this->bn_.DELETE_F("R", 1), 0);
    EXPECT_EQ(this->bn_.CHKHED_F(version), 0);
  }

  // A record of the second group over the first group's heads or its own; a record between
  // the groups is sound. The first group holds 19 empty records after its heads.
  std::vector<std::string> empties;
  for (int k = 0; k < 19; ++k) empties.push_back(subHead(("E" + std::to_string(k) + "  ").c_str(), 1, 22, 21, 5));
  const std::string first = group("TEST", kKind, kVersion, 1, 23, empties);
  const std::string between = content(5, 1, 'b');  // block 22, bytes 420 to 439
  for (const auto& [sub, damaged] : {std::pair{subHead("R   ", 1, 2, 2, 5), true},
                                     std::pair{subHead("R   ", 1, 30, 30, 5), true},
                                     std::pair{subHead("R   ", 1, 22, 22, 5), false}}) {
    const std::string file = first + between + group("TEST", kKind, kVersion, 23, 0, {sub});
    this->setBytes(file);
    float version = 0;
    EXPECT_EQ(this->bn_.CHKHED_F(version), damaged ? 2 : 0);
    int code = -1;
    EXPECT_EQ(this->readRecord("R", 1, &code), damaged ? "" : between);
    EXPECT_EQ(code, damaged ? 2 : 0);
    int at = -1;
    EXPECT_EQ(this->bn_.WRITE_F("R", 1, at, 5, 1), damaged ? 2 : 0);
    EXPECT_EQ(this->bytes(), file);
  }
}

// A group's head record that is blank or not the group's own is damage: the head blocks are
// never handed out, and no record is placed over the sub heads (a new record once landed at
// block 4, on the directory itself).
TYPED_TEST(BnFileTest, ADamagedHeadRecordIsNeverBuiltOn) {
  ASSERT_EQ(this->bn_.CREATE_F(), 0);
  ASSERT_EQ(this->writeRecord("KEEP", 1, 5, 1, 'k'), 0);
  const std::string good = this->bytes();
  const std::string heads[] = {
      std::string(20, '\0'),
      freeSub(),
      subHead("HEAD", 1, 2, 5, 5),
      subHead("HEAD", 2, 2, 21, 5),
      subHead("HEAD", 1, 2, 21, 1),
      subHead("R000", 0, 2, 21, 5),
  };
  for (const std::string& head : heads) {
    std::string damaged = good;
    putAt(damaged, 20, head);
    this->setBytes(damaged);
    float version = 0;
    EXPECT_EQ(this->bn_.CHKHED_F(version), 2);
    int first = -1;
    EXPECT_EQ(this->bn_.WRITE_F("R000", 0, first, 2, 3), 2);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(this->bn_.MODIFY_F("KEEP", 1, 3), 2);  // growth
    // The head slot is no record, whatever it holds.
    int length = 0, count = 0;
    EXPECT_EQ(this->bn_.READ_F("R000", 0, first, length, count), 4);
    EXPECT_EQ(this->bn_.DELETE_F("R000", 0), 4);
    EXPECT_EQ(this->bytes(), damaged);
    // The records beside it still read, and shrinking moves no block.
    EXPECT_EQ(this->readRecord("KEEP", 1), content(5, 1, 'k'));
    EXPECT_EQ(this->bn_.MODIFY_F("KEEP", 1, 1), 0);
  }
}

// A version that is not a number compares neither above nor below the current one: damage.
TYPED_TEST(BnFileTest, ANanVersionIsDamage) {
  ASSERT_EQ(this->bn_.CREATE_F(), 0);
  std::string file = this->bytes();
  putAt(file, 8, le32(0x7FC00000u));  // a quiet NaN
  this->setBytes(file);
  float version = 0;
  EXPECT_EQ(this->bn_.CHKHED_F(version), 2);
  EXPECT_TRUE(std::isnan(version));
}

TYPED_TEST(BnFileTest, SeekAndCopies) {
  ASSERT_EQ(this->bn_.CREATE_F(), 0);
  EXPECT_EQ(TypeParam::SeekBN(&this->file_, 3, 10), 1);
  EXPECT_EQ(this->position(), 20u);
  EXPECT_EQ(this->bn_.SeekBN(1, 8), 1);
  EXPECT_EQ(this->position(), 0u);
  EXPECT_EQ(this->bn_.SeekBN(5LL << 30, 4), 1);  // past 4 GiB
  EXPECT_EQ(this->position(), ((5ULL << 30) - 1) * 4);
  EXPECT_EQ(TypeParam::SeekBN(&this->file_, 0, 10), 0);
  EXPECT_EQ(TypeParam::SeekBN(&this->file_, LLONG_MAX, 1LL << 40), 0);
  EXPECT_EQ(TypeParam::SeekBN(nullptr, 1, 10), 0);

  // A copy works on the same file.
  int first = 0;
  TypeParam copy(this->bn_);
  ASSERT_EQ(copy.WRITE_F("CP", 1, first, 5, 1), 0);
  const std::string data = content(5, 1, 'p');
  this->file_.Write(data.data(), static_cast<UINT>(data.size()));
  int length = 0, count = 0;
  EXPECT_EQ(this->bn_.READ_F("CP", 1, first, length, count), 0);
  TypeParam assigned;
  assigned = this->bn_;
  EXPECT_EQ(assigned.DELETE_F("CP", 1), 0);
  EXPECT_EQ(this->bn_.READ_F("CP", 1, first, length, count), 4);
  TypeParam().SET_T2F_READ(1);
}

TYPED_TEST(BnFileTest, WithoutAFileEveryOperationFails) {
  zyrtest::AssertRecorder asserts;
  TypeParam none;
  none.INIT_F(nullptr, "NONE", 0, 0.0f);
  EXPECT_EQ(asserts.count(), 1);
  float version = 0;
  int first = 0, length = 0, count = 0;
  EXPECT_EQ(none.CREATE_F(), 2);
  EXPECT_EQ(none.CHKHED_F(version), 2);
  EXPECT_EQ(none.READ_F("R", 1, first, length, count), 2);
  EXPECT_EQ(none.WRITE_F("R", 1, first, 5, 1), 2);
  EXPECT_EQ(none.MODIFY_F("R", 1, 1), 2);
  EXPECT_EQ(none.DELETE_F("R", 1), 2);
  TypeParam unset;  // constructed, never given a file
  EXPECT_EQ(unset.CREATE_F(), 2);

  // A closed file reaches no position, also where the offset is the one whose low half reads
  // as the failure value (2^32 - 1 bytes).
  CFile closed;
  struct Seek {
    LONGLONG block;
    LONGLONG size;
  };
  const Seek seeks[] = {{1, 20}, {858993460, 5}, {1LL << 32, 1}, {5LL << 30, 4}};
  for (const Seek& s : seeks) {
    EXPECT_EQ(TypeParam::SeekBN(&closed, s.block, s.size), 0) << s.block << " x " << s.size;
    TypeParam onClosed;
    onClosed.INIT_F(&closed, "NONE", 0, 0.0f);
    EXPECT_EQ(onClosed.SeekBN(s.block, s.size), 0) << s.block << " x " << s.size;
  }
}

TYPED_TEST(BnFileTest, ResultCodeTexts) {
  const std::vector<std::pair<int, std::string>> texts = {
      {0, "오류가 없습니다."},
      {1, "데이터의 형태가 맞지 않습니다."},
      {2, "파일을 읽는 중 오류가 발생하였습니다."},
      {3, "상위버전의 프로그램에서 작성된 파일입니다."},
      {4, "데이터를 찾을 수 없습니다."},
      {5, "파일의 버전이 일치하지 않습니다."},
      {6, "잘못된 입력데이터 입니다."},
      {7, "알 수 없는 오류가 발생하였습니다."},
      {8, "파일의 종류번호가 일치하지 않습니다."},
      {9, "하위버전의 프로그램에서 작성된 파일입니다."},
      {10, "데이터가 올바르지 않습니다."},
      {11, "알 수 없는 오류가 발생하였습니다."},
      {-1, "알 수 없는 오류가 발생하였습니다."},
  };
  for (const auto& [code, text] : texts) {
    CString message("stale");
    this->bn_.GetErrorMessage(code, message);
    EXPECT_EQ(message.str(), text) << code;
  }
}

TEST(BnFile, StaticsAndStaticMessages) {
  EXPECT_EQ(CBnFile::m_MULT_LNG_R, 4);
  EXPECT_EQ(CBnFileResult::m_MULT_LNG_R, 4);
  EXPECT_EQ(CBnFileResult::m_FileType, 2);
  EXPECT_EQ(CBnFileResult::m_FileVersion, 1.0f);
  EXPECT_EQ(std::string(CBnFileResult::m_HeadName, 4).size(), 4u);
  CString message;
  CBnFile::GetErrorMessage(4, message);
  EXPECT_EQ(message.str(), "데이터를 찾을 수 없습니다.");

  zyrtest::TempDir dir;
  CFile file(dir.file("f").c_str(), CFile::modeCreate | CFile::modeReadWrite);
  CBnFile bn;
  EXPECT_EQ(bn.GetFile(), nullptr);
  bn.INIT_F(&file, "NAME", 1, 1.0f);
  EXPECT_EQ(bn.GetFile(), &file);
}
