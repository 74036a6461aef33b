// Files: text lines with LF and CRLF ends, binary round trips and positions, open failures
// and thrown errors, status records, path parts and the handle-level seek.
#include "zyrbase/platform/CFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "tests/support/TestSupport.h"

namespace {

// GoogleTest builds a fresh fixture object for each TEST_F, so files are set up by the test that
// uses them and no test depends on another's. path() returns a string by value: a c_str() taken
// from it lasts only to the end of the full expression, which is enough for one call but not for a
// kept pointer.
class CFileTest : public ::testing::Test {
 protected:
  zyrtest::TempDir dir;
  std::string path(const char* name) const { return dir.file(name); }
};

// Collects lines until ReadString answers false, so a last line without an end is still included
// and an empty file gives an empty vector. The open is checked with EXPECT_TRUE because the fatal
// ASSERT macros need a function that returns void.
std::vector<std::string> readLines(const std::string& file) {
  CStdioFile f;
  EXPECT_TRUE(f.Open(file.c_str(), CFile::modeRead | CFile::typeText));
  std::vector<std::string> lines;
  CString line;
  while (f.ReadString(line)) lines.push_back(line.str());
  return lines;
}

// Runs the call and answers the cause of the CFileException* it throws (-1: none thrown).
template <class F>
int thrownCause(F&& call) {
  // Only a CFileException* is caught; anything else thrown passes through to the test framework.
  // The answer -1 lets a test assert that a call stays silent.
  try {
    call();
  } catch (CFileException* e) {
    // The cause is copied first, because the exception object must not be touched after Delete.
    const int cause = e->m_cause;
    e->Delete();
    return cause;
  }
  return -1;
}

}  // namespace

TEST_F(CFileTest, WriteStringWritesLfAndReadStringStripsIt) {
  {
    CStdioFile f;
    ASSERT_TRUE(f.Open(path("t.txt").c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText));
    f.WriteString("first\n");
    f.WriteString("second\n");
    f.WriteString("last without end");
    // Closing flushes the buffered text, so the raw read below sees all three writes.
    f.Close();
    EXPECT_FALSE(f.IsOpen());
  }
  // Comparing the raw bytes shows that "\n" reaches the disk as a single LF and that nothing is
  // added after the last piece.
  EXPECT_EQ(zyrtest::readFile(path("t.txt")), "first\nsecond\nlast without end");
  EXPECT_EQ(readLines(path("t.txt")), (std::vector<std::string>{"first", "second", "last without end"}));
}

TEST_F(CFileTest, ReadStringAcceptsLfAndCrlfAlike) {
  struct Case {
    const char* bytes;
    std::vector<std::string> lines;
  };
  // A line end closes a line and does not open another: "a\nb\n" gives two lines, not three, and
  // empty input gives none, whereas "\n\r\n\n" gives three empty ones.
  const Case cases[] = {
      {"a\nb\n", {"a", "b"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\r\nb\nc", {"a", "b", "c"}},
      {"\n\r\n\n", {"", "", ""}},
      {"", {}},
      {"cr\ralone\r\n", {"cr\ralone"}},  // a CR that ends no line stays text
      {"end\r", {"end\r"}},
  };
  for (const Case& c : cases) {
    zyrtest::writeFile(path("in.txt"), c.bytes);
    // The input is printed escaped, so CR and LF can be told apart in a failure message.
    EXPECT_EQ(readLines(path("in.txt")), c.lines) << "input: " << ::testing::PrintToString(std::string(c.bytes));
  }
}

TEST_F(CFileTest, ReadStringIntoBufferKeepsTheLineEndAsLf) {
  zyrtest::writeFile(path("in.txt"), std::string("ab\r\ncdefgh\nx", 12));
  // Opened without typeText, yet the CRLF after "ab" still arrives as one LF below.
  CStdioFile f(path("in.txt").c_str(), CFile::modeRead);
  // Five bytes leave room for four characters and the NUL, so "ab\n" fits at once while "cdefgh\n"
  // needs two calls. The '#' filling shows whether a refused call wrote anything.
  char buf[5] = {'#', '#', '#', '#', '\0'};
  // No buffer or no room reads nothing; room for the NUL only reads an empty text.
  EXPECT_EQ(f.ReadString(nullptr, sizeof buf), nullptr);
  EXPECT_EQ(f.ReadString(buf, 0), nullptr);
  EXPECT_STREQ(buf, "####");
  // A length of 1 stores just the NUL and consumes no input: the next call still starts at "ab".
  EXPECT_EQ(f.ReadString(buf, 1), buf);
  EXPECT_STREQ(buf, "");
  ASSERT_NE(f.ReadString(buf, sizeof buf), nullptr);
  EXPECT_STREQ(buf, "ab\n");
  ASSERT_NE(f.ReadString(buf, sizeof buf), nullptr);
  EXPECT_STREQ(buf, "cdef");  // a long line comes in pieces of maxLen - 1 bytes
  ASSERT_NE(f.ReadString(buf, sizeof buf), nullptr);
  // The second piece carries the line end. A caller that joins pieces can go on until it sees '\n'
  // or the end of the file, as the last line "x" has none.
  EXPECT_STREQ(buf, "gh\n");
  ASSERT_NE(f.ReadString(buf, sizeof buf), nullptr);
  EXPECT_STREQ(buf, "x");
  EXPECT_EQ(f.ReadString(buf, sizeof buf), nullptr);
}

TEST_F(CFileTest, ReadStringKeepsNulBytesOfALine) {
  // The explicit length 4 is needed because a string built from the bare literal would stop at the
  // NUL after "a".
  zyrtest::writeFile(path("in.txt"), std::string("a\0b\n", 4));
  CStdioFile f(path("in.txt").c_str(), CFile::modeRead);
  CString line;
  ASSERT_TRUE(f.ReadString(line));
  EXPECT_EQ(line.str(), std::string("a\0b", 3));
}

TEST_F(CFileTest, BinaryWriteSeekReadRoundTrip) {
  CFile f;
  ASSERT_TRUE(f.Open(path("b.bin").c_str(), CFile::modeCreate | CFile::modeReadWrite | CFile::typeBinary));
  unsigned char bytes[256];
  for (int i = 0; i < 256; ++i) bytes[i] = static_cast<unsigned char>(i);
  f.Write(bytes, sizeof bytes);
  EXPECT_EQ(f.GetPosition(), 256u);
  EXPECT_EQ(f.GetLength(), 256u);

  // Each byte equals its offset, so the value read tells where the read began. Reading 4 from
  // offset 10 ends at 14, and going back 2 gives 12.
  EXPECT_EQ(f.Seek(10, CFile::begin), 10u);
  unsigned char got[4] = {};
  EXPECT_EQ(f.Read(got, 4), 4u);
  EXPECT_EQ(got[0], 10);
  EXPECT_EQ(got[3], 13);
  EXPECT_EQ(f.Seek(-2, CFile::current), 12u);
  // 256 - 6 = 250. The next read takes 250 to 253 and leaves two bytes, hence the short count of 2
  // and then 0 at the end.
  EXPECT_EQ(f.Seek(-6, CFile::end), 250u);
  EXPECT_EQ(f.Read(got, 4), 4u);
  EXPECT_EQ(got[0], 250);
  // Reading across the end answers the bytes that are there, then 0.
  EXPECT_EQ(f.Read(got, 4), 2u);
  EXPECT_EQ(f.Read(got, 4), 0u);

  // Writing past the end fills the gap with zero bytes.
  EXPECT_EQ(f.Seek(300, CFile::begin), 300u);
  // Seeking to 300 alone does not write; this one byte at offset 300 makes the length 301.
  f.Write("Z", 1);
  EXPECT_EQ(f.GetLength(), 301u);
  f.SeekToBegin();
  EXPECT_EQ(f.GetPosition(), 0u);
  EXPECT_EQ(f.SeekToEnd(), 301u);
  f.SetLength(100);
  EXPECT_EQ(f.GetLength(), 100u);
  f.Close();

  const std::string content = zyrtest::readFile(path("b.bin"));
  ASSERT_EQ(content.size(), 100u);
  // After the cut to 100 bytes the last offset is 99, and its value is still the one first written
  // there.
  EXPECT_EQ(static_cast<unsigned char>(content[99]), 99);
}

TEST_F(CFileTest, BufferedFileSeeksAndReportsLengthWithPendingWrites) {
  CStdioFile f(path("s.bin").c_str(), CFile::modeCreate | CFile::modeReadWrite);
  f.Write("0123456789", 10);
  // The ten bytes may still sit in the stream's buffer, so the length has to count them and not
  // just what the disk holds.
  EXPECT_EQ(f.GetLength(), 10u);
  // A stdio stream needs a repositioning call between writing and reading, and again between
  // reading and writing; the two seeks in this test provide it.
  EXPECT_EQ(f.Seek(4, CFile::begin), 4u);
  char c[3] = {};
  EXPECT_EQ(f.Read(c, 2), 2u);
  EXPECT_STREQ(c, "45");
  EXPECT_EQ(f.Seek(-1, CFile::end), 9u);
  // End minus 1 is offset 9, so X replaces the "9" and the length stays 10.
  f.Write("X", 1);
  f.Close();
  EXPECT_EQ(zyrtest::readFile(path("s.bin")), "012345678X");
}

TEST_F(CFileTest, CreateTruncatesUnlessNoTruncateIsGiven) {
  zyrtest::writeFile(path("keep.txt"), "old content");
  {
    // The inner scope destroys the file, and so closes it, before its content is read back.
    CFile f(path("keep.txt").c_str(), CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite);
    EXPECT_EQ(f.GetLength(), 11u);
    // Writing starts at offset 0 and covers only "old"; the remaining 8 of the 11 bytes stay.
    f.Write("NEW", 3);
  }
  EXPECT_EQ(zyrtest::readFile(path("keep.txt")), "NEW content");
  { CFile f(path("keep.txt").c_str(), CFile::modeCreate | CFile::modeWrite); }
  EXPECT_EQ(zyrtest::readFile(path("keep.txt")), "");
}

TEST_F(CFileTest, OpenFailuresAnswerFalseWithTheCause) {
  CFile f;
  CFileException error;
  EXPECT_FALSE(f.Open(path("missing.txt").c_str(), CFile::modeRead, &error));
  EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
  EXPECT_STREQ(error.m_strFileName, path("missing.txt").c_str());
  EXPECT_FALSE(f.IsOpen());

  EXPECT_FALSE(f.Open(dir.path().c_str(), CFile::modeRead, &error));  // a folder is no file
  EXPECT_EQ(error.m_cause, CFileException::accessDenied);
  // Creating makes the file but not its folder, so a missing parent is reported as fileNotFound
  // even with modeCreate.
  EXPECT_FALSE(f.Open(path("no-folder/x.txt").c_str(), CFile::modeCreate | CFile::modeWrite, &error));
  EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
  // Without an exception argument the failure must still be a plain false, not a throw. It also
  // leaves error as it was, so the message checked next still names x.txt from the open before.
  EXPECT_FALSE(f.Open("", CFile::modeRead));

  char text[200];
  EXPECT_TRUE(error.GetErrorMessage(text, sizeof text));
  EXPECT_NE(std::strstr(text, "x.txt"), nullptr);
  // The text is cut to the buffer; without a buffer or room there is none.
  const CFileException missing(CFileException::fileNotFound, ENOENT, "a.txt");
  EXPECT_TRUE(missing.GetErrorMessage(text, sizeof text));
  EXPECT_STREQ(text, "a.txt: the file was not found.");
  // Six bytes hold the five characters of "a.txt" and the NUL.
  EXPECT_TRUE(missing.GetErrorMessage(text, 6));
  EXPECT_STREQ(text, "a.txt");
  EXPECT_FALSE(missing.GetErrorMessage(text, 0));
  // With no room not even a NUL is written, so the text of the previous call is still there.
  EXPECT_STREQ(text, "a.txt");
  EXPECT_FALSE(missing.GetErrorMessage(nullptr, sizeof text));

  // The opening constructor throws instead.
  EXPECT_EQ(thrownCause([&] { CStdioFile g(path("missing.txt").c_str(), CFile::modeRead); }),
            CFileException::fileNotFound);
}

// A descriptor closed behind the file's back: Close reports the failed close, Abort and the
// destructor stay silent, and the file counts as closed either way.
TEST_F(CFileTest, CloseReportsAFailedCloseAndAbortDoesNot) {
  zyrtest::writeFile(path("c.txt"), "x");
  // Closes the descriptor that m_hFile carries as a pointer-sized value, while the CFile still
  // believes it is open. Nothing may open a file between this and the close under test: the system
  // hands out the lowest free number, and the CFile would then close that new descriptor
  // successfully.
  const auto closeBehindItsBack = [](CFile& f) {
    return ::close(static_cast<int>(reinterpret_cast<std::intptr_t>(f.m_hFile)));
  };
  CFile f(path("c.txt").c_str(), CFile::modeRead);
  ASSERT_EQ(closeBehindItsBack(f), 0);
  EXPECT_EQ(thrownCause([&] { f.Close(); }), CFileException::invalidFile);
  EXPECT_FALSE(f.IsOpen());
  // Reopening the same object shows that the failed Close left it usable.
  ASSERT_TRUE(f.Open(path("c.txt").c_str(), CFile::modeRead));
  ASSERT_EQ(closeBehindItsBack(f), 0);
  EXPECT_EQ(thrownCause([&] { f.Abort(); }), -1);
  EXPECT_FALSE(f.IsOpen());
  // g is destroyed when the lambda ends, after its descriptor is gone, so -1 here covers the
  // destructor.
  EXPECT_EQ(thrownCause([&] {
              CFile g(path("c.txt").c_str(), CFile::modeRead);
              closeBehindItsBack(g);
            }),
            -1);
}

TEST_F(CFileTest, FailingCallsThrowFileExceptions) {
  CFile closed;
  EXPECT_EQ(thrownCause([&] { closed.Write("x", 1); }), CFileException::invalidFile);
  zyrtest::writeFile(path("r.txt"), "abc");
  CFile f(path("r.txt").c_str(), CFile::modeRead);
  EXPECT_EQ(thrownCause([&] { f.Write("x", 1); }), CFileException::accessDenied);  // opened for reading
  EXPECT_EQ(thrownCause([&] { f.Seek(-1, CFile::begin); }), CFileException::badSeek);
  EXPECT_EQ(thrownCause([&] { CFile::Remove(path("missing.txt").c_str()); }), CFileException::fileNotFound);
  EXPECT_EQ(thrownCause([&] { CFile::Rename(path("missing.txt").c_str(), path("x").c_str()); }),
            CFileException::fileNotFound);
  // The first Abort closes the file and the second runs on a closed one; neither may throw.
  EXPECT_EQ(thrownCause([&] { f.Abort(); f.Abort(); }), -1);  // Abort never throws
  // No name at all is a bad path, not a missing file.
  for (const char* none : {static_cast<const char*>(nullptr), ""}) {
    // Both a null pointer and an empty name go through these checks, and Rename is tried with each
    // of its two names missing.
    EXPECT_EQ(thrownCause([&] { CFile::Remove(none); }), CFileException::badPath);
    EXPECT_EQ(thrownCause([&] { CFile::Rename(none, path("x").c_str()); }), CFileException::badPath);
    EXPECT_EQ(thrownCause([&] { CFile::Rename(path("r.txt").c_str(), none); }), CFileException::badPath);
  }
}

TEST_F(CFileTest, SetLengthCutsAndExtendsTheFile) {
  // The same steps run on the unbuffered and the buffered class through a CFile reference.
  // modeCreate empties len.bin again, so the second round does not see the first one's bytes.
  for (const bool stdio : {false, true}) {
    SCOPED_TRACE(stdio);
    CStdioFile s;
    CFile c;
    CFile& f = stdio ? static_cast<CFile&>(s) : c;
    ASSERT_TRUE(f.Open(path("len.bin").c_str(), CFile::modeCreate | CFile::modeReadWrite));
    f.Write("abcdef", 6);
    // Had the six bytes been flushed only after the cut, they would bring the length back to 6.
    f.SetLength(3);  // a buffered write counts before the cut
    EXPECT_EQ(f.GetLength(), 3u);
    f.SetLength(5);
    EXPECT_EQ(f.GetLength(), 5u);
    f.Close();
    // The extension from 3 to 5 reads as zero bytes; the length 5 is given because the literal
    // would otherwise end at the first of them.
    EXPECT_EQ(zyrtest::readFile(path("len.bin")), std::string("abc\0\0", 5));
  }
}

TEST_F(CFileTest, RemoveAndRename) {
  zyrtest::writeFile(path("a.txt"), "x");
  CFile::Rename(path("a.txt").c_str(), path("b.txt").c_str());
  CFileStatus st;
  // GetStatus by path answers false for a missing file, so it serves as the existence check here.
  EXPECT_FALSE(CFile::GetStatus(path("a.txt").c_str(), st));
  EXPECT_TRUE(CFile::GetStatus(path("b.txt").c_str(), st));
  CFile::Remove(path("b.txt").c_str());
  EXPECT_FALSE(CFile::GetStatus(path("b.txt").c_str(), st));
}

TEST_F(CFileTest, StatusByPathAndOfAnOpenFile) {
  zyrtest::writeFile(path("st.txt"), "12345");
  CFileStatus st;
  ASSERT_TRUE(CFile::GetStatus(path("st.txt").c_str(), st));
  EXPECT_EQ(st.m_size, 5u);
  EXPECT_EQ(st.m_attribute, CFile::normal);
  EXPECT_STREQ(st.m_szFullName, path("st.txt").c_str());
  EXPECT_GT(st.m_mtime, 0);
  EXPECT_FALSE(CFile::GetStatus(nullptr, st));
  EXPECT_FALSE(CFile::GetStatus(path("none").c_str(), st));

  ASSERT_TRUE(CFile::GetStatus(dir.path().c_str(), st));
  // Tested as a bit, since a folder may carry other attributes too, while the plain file above
  // must equal normal exactly.
  EXPECT_TRUE(st.m_attribute & CFile::directory);

  CFile f;
  EXPECT_FALSE(f.GetStatus(st));  // closed
  ASSERT_TRUE(f.Open(path("st.txt").c_str(), CFile::modeRead | CFile::shareDenyNone));
  // st still holds the folder's record at this point, so a size of 5 must come from the open file.
  ASSERT_TRUE(f.GetStatus(st));
  EXPECT_EQ(st.m_size, 5u);
}

TEST_F(CFileTest, SetStatusSetsAndClearsReadOnly) {
  zyrtest::writeFile(path("ro.txt"), "x");
  CFileStatus st;
  ASSERT_TRUE(CFile::GetStatus(path("ro.txt").c_str(), st));
  st.m_attribute = CFile::readOnly;
  st.m_mtime = 1000000000;
  st.m_atime = 0;
  CFile::SetStatus(path("ro.txt").c_str(), st);
  ASSERT_TRUE(CFile::GetStatus(path("ro.txt").c_str(), st));
  EXPECT_EQ(st.m_attribute, CFile::readOnly);
  EXPECT_EQ(st.m_mtime, 1000000000);
  struct stat raw;
  ASSERT_EQ(::stat(path("ro.txt").c_str(), &raw), 0);
  // 0222 masks the write bits of owner, group and others: read-only means that all three are off.
  EXPECT_EQ(raw.st_mode & 0222, 0u);

  st.m_attribute = CFile::normal;
  st.m_mtime = 0;  // leaves the time alone
  CFile::SetStatus(path("ro.txt").c_str(), st);
  ASSERT_TRUE(CFile::GetStatus(path("ro.txt").c_str(), st));
  EXPECT_EQ(st.m_attribute, CFile::normal);
  // The time set in the first round survives, which shows that a zero m_mtime means "keep" and not
  // the epoch.
  EXPECT_EQ(st.m_mtime, 1000000000);
}

TEST_F(CFileTest, PathPartsSplitOnEitherSeparator) {
  zyrtest::writeFile(path("report.data.txt"), "");
  CFile f(path("report.data.txt").c_str(), CFile::modeRead);
  EXPECT_STREQ(f.GetFilePath(), path("report.data.txt").c_str());
  EXPECT_STREQ(f.GetFileName(), "report.data.txt");
  // The title drops only what follows the last dot, so "report.data.txt" keeps "report.data".
  EXPECT_STREQ(f.GetFileTitle(), "report.data");
  // SetFilePath changes the stored name only; the path need not exist, and the open file is not
  // affected.
  f.SetFilePath("C:\\work\\model.dat");
  EXPECT_STREQ(f.GetFileName(), "model.dat");
  EXPECT_STREQ(f.GetFileTitle(), "model");
  // The name starts after the last separator of either kind, here the slash. Without a dot, title
  // and name are the same.
  f.SetFilePath("mixed\\dir/name");
  EXPECT_STREQ(f.GetFileName(), "name");
  EXPECT_STREQ(f.GetFileTitle(), "name");
  f.SetFilePath("dir/a.b");
  EXPECT_STREQ(f.GetFileTitle(), "a");
  f.SetFilePath("dir/.profile");  // a leading dot starts no extension
  EXPECT_STREQ(f.GetFileTitle(), ".profile");
}

TEST_F(CFileTest, ExclusiveOpenRefusesASecondOpen) {
  zyrtest::writeFile(path("x.txt"), "data");
  CFile holder;
  ASSERT_TRUE(holder.Open(path("x.txt").c_str(), CFile::modeReadWrite | CFile::shareExclusive));
  CFile other;
  CFileException error;
  // The second open is refused although it denies nothing itself: the holder's exclusive mode
  // decides.
  EXPECT_FALSE(other.Open(path("x.txt").c_str(), CFile::modeRead | CFile::shareDenyNone, &error));
  EXPECT_EQ(error.m_cause, CFileException::sharingViolation);
  // A refused create leaves the holder's content alone.
  EXPECT_FALSE(other.Open(path("x.txt").c_str(), CFile::modeCreate | CFile::modeWrite));
  // Truncation may happen only once the sharing check has passed; an open that truncates at once
  // would have emptied the file.
  EXPECT_EQ(zyrtest::readFile(path("x.txt")), "data");
  holder.Close();
  EXPECT_TRUE(other.Open(path("x.txt").c_str(), CFile::modeRead | CFile::shareExclusive));
}

TEST_F(CFileTest, SharedOpensCoexist) {
  zyrtest::writeFile(path("s.txt"), "data");
  CFile a, b;
  EXPECT_TRUE(a.Open(path("s.txt").c_str(), CFile::modeRead | CFile::shareDenyNone));
  EXPECT_TRUE(b.Open(path("s.txt").c_str(), CFile::modeRead | CFile::shareDenyWrite));
  CFile c;
  // a and b are still open here, and an exclusive open needs to be the only one.
  EXPECT_FALSE(c.Open(path("s.txt").c_str(), CFile::modeRead | CFile::shareExclusive));
}

TEST_F(CFileTest, SetFilePointerMovesTheHandlePosition) {
  CFile f(path("p.bin").c_str(), CFile::modeCreate | CFile::modeReadWrite);
  f.Write("abcdefghij", 10);
  // The handle and the CFile share one position: after this move to 3 the read gets "d" and stops
  // at 4.
  EXPECT_EQ(SetFilePointer(f.m_hFile, 3, nullptr, FILE_BEGIN), 3u);
  char c = 0;
  EXPECT_EQ(f.Read(&c, 1), 1u);
  EXPECT_EQ(c, 'd');
  // The length is 10, so end minus 2 is 8, and one step on from there is 9.
  EXPECT_EQ(SetFilePointer(f.m_hFile, -2, nullptr, FILE_END), 8u);
  EXPECT_EQ(SetFilePointer(f.m_hFile, 1, nullptr, FILE_CURRENT), 9u);

  // 64-bit positions through the high half.
  LONG high = 1;
  // The high half goes in and comes out through the pointer: 1 and 16 make 2^32 + 16, of which the
  // call returns the low 16.
  EXPECT_EQ(SetFilePointer(f.m_hFile, 16, &high, FILE_BEGIN), 16u);
  EXPECT_EQ(high, 1);
  EXPECT_EQ(f.GetPosition(), (1ull << 32) + 16);

  // Without the high half the position must fit in 32 bits; a failure moves nothing.
  f.Seek(5, CFile::begin);
  EXPECT_EQ(SetFilePointer(f.m_hFile, -1, nullptr, FILE_BEGIN), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(f.GetPosition(), 5u);
  // 0xFFFFFFFE is the last position it can answer; 0xFFFFFFFF reads as the failure value.
  f.Seek(0x80000000LL, CFile::begin);
  // 0x80000000 + 0x7FFFFFFE = 0xFFFFFFFE. One more would give 0xFFFFFFFF, which equals
  // INVALID_SET_FILE_POINTER, so that move is refused and the position stays at 0x80000000.
  EXPECT_EQ(SetFilePointer(f.m_hFile, 0x7FFFFFFE, nullptr, FILE_CURRENT), 0xFFFFFFFEu);
  f.Seek(0x80000000LL, CFile::begin);
  EXPECT_EQ(SetFilePointer(f.m_hFile, 0x7FFFFFFF, nullptr, FILE_CURRENT), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(f.GetPosition(), 0x80000000u);
  EXPECT_EQ(SetFilePointer(INVALID_HANDLE_VALUE, 0, nullptr, FILE_BEGIN), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(SetFilePointer(CFile::hFileNull, 0, nullptr, FILE_BEGIN), INVALID_SET_FILE_POINTER);
}

// A FIFO is not a file: every open of one is refused at once, whatever the mode and class,
// instead of waiting for the other end. The opens run in a child process, so an open that
// blocks fails the test instead of hanging it.
TEST_F(CFileTest, OpeningAFifoIsRefusedWithoutBlocking) {
  const std::string fifo = path("fifo");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  struct Case {
    const char* what;
    bool stdio;
    UINT flags;
  };
  // Opening a FIFO for reading normally waits for a writer, and opening it for writing waits for a
  // reader. No other process opens this one, so a plain open would never return.
  const Case cases[] = {
      {"CFile read", false, CFile::modeRead},
      {"CFile write", false, CFile::modeWrite},
      {"CFile read and write", false, CFile::modeReadWrite},
      {"CFile create", false, CFile::modeCreate | CFile::modeWrite},
      {"CStdioFile read", true, CFile::modeRead | CFile::typeText},
      {"CStdioFile write", true, CFile::modeWrite | CFile::typeText},
  };
  for (const Case& c : cases) {
    // The child works on its own copy of the test's objects and reports only through its exit
    // code: 0 if the open was refused with a cause and the file stayed closed. It leaves by _exit,
    // which runs no destructors or exit handlers, so the fixture's folder is left to the parent.
    const pid_t child = ::fork();
    if (child == 0) {
      CFileException error;
      CStdioFile stdioFile;
      CFile plainFile;
      CFile& file = c.stdio ? stdioFile : plainFile;
      const BOOL opened = file.Open(fifo.c_str(), c.flags, &error);
      ::_exit(!opened && error.m_cause != CFileException::none && !file.IsOpen() ? 0 : 1);
    }
    ASSERT_GT(child, 0);
    int status = 0;
    pid_t done = 0;
    // Polls up to 500 times with 10 ms pauses, about 5 seconds. waitpid with WNOHANG answers 0
    // while the child runs, its pid once it has ended and -1 on an error; the last two end the
    // loop.
    for (int i = 0; i < 500 && (done = ::waitpid(child, &status, WNOHANG)) == 0; ++i) ::usleep(10000);
    // Still 0 means the child is stuck in the open. It is killed and then waited for, so no zombie
    // remains, and the next case still runs.
    if (done == 0) {
      ::kill(child, SIGKILL);
      ::waitpid(child, &status, 0);
      ADD_FAILURE() << c.what << ": the open blocked";
      continue;
    }
    // WIFEXITED comes first because the exit code has a meaning only for a child that ended
    // normally; one killed by a signal fails here as well.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.what << ": not refused";
  }
}
