// Files when the system refuses: a disk that takes no more bytes, names the system cannot
// take, calls on a closed file, an unknown seek origin and an open mode that names no access;
// the buffered file's flush, and the exception base's message.
#include "zyrbase/platform/CFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "tests/support/TestSupport.h"

namespace {

// Runs the call and answers the cause of the CFileException* it throws (-1: none thrown);
// message receives the exception's text.
int thrownCause(const std::function<void()>& call, std::string* message = nullptr) {
  try {
    call();
  } catch (CFileException* e) {
    const int cause = e->m_cause;
    if (message) {
      char text[512];
      e->GetErrorMessage(text, sizeof text);
      *message = text;
    }
    e->Delete();
    return cause;
  }
  return -1;
}

class CFileRefusals : public ::testing::Test {
 protected:
  std::string path(const char* name) const { return dir.file(name); }
  zyrtest::TempDir dir;
};

}  // namespace

// A write past a 1000-byte file size limit (as on a full disk): the unbuffered file throws
// diskFull from the Write with the file's name in its message and keeps the bytes that fitted;
// the buffered file takes a short text into its buffer and throws from Flush, or from Close
// when nothing flushed it before. The calls run in a child process that carries the limit.
TEST_F(CFileRefusals, AFullDiskIsReportedWhereTheBytesAreLost) {
  const std::string unbuffered = path("direct.bin"), buffered = path("buffered.txt"), closed = path("closed.txt");
  const int failures = zyrtest::runWithFileSizeLimit(1000, [&]() {
    int bad = 0;
    const auto expect = [&bad](bool ok, const char* what) {
      if (!ok) {
        std::fprintf(stderr, "failed: %s\n", what);
        ++bad;
      }
    };
    {
      CFile f(unbuffered.c_str(), CFile::modeCreate | CFile::modeWrite);
      const std::string bytes(5000, 'b');
      std::string message;
      expect(thrownCause([&] { f.Write(bytes.data(), static_cast<UINT>(bytes.size())); }, &message) ==
                 CFileException::diskFull,
             "direct write: diskFull");
      expect(message == unbuffered + ": the disk is full.", "direct write: message");
      expect(f.GetLength() == 1000, "direct write: the bytes that fitted");
    }
    {
      CStdioFile f(buffered.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText);
      f.WriteString(std::string(999, 'a').c_str());
      expect(thrownCause([&] { f.WriteString("bc\n"); }) == -1, "buffered write: held in the buffer");
      expect(thrownCause([&] { f.Flush(); }) == CFileException::diskFull, "buffered flush: diskFull");
      f.Abort();
    }
    {
      // Without a Flush, Close is where the loss shows.
      CStdioFile f(closed.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText);
      f.WriteString(std::string(1001, 'c').c_str());
      expect(thrownCause([&] { f.Close(); }) == CFileException::diskFull, "buffered close: diskFull");
      expect(!f.IsOpen(), "buffered close: closed");
    }
    return bad;
  });
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(zyrtest::readFile(unbuffered), std::string(1000, 'b'));
  EXPECT_EQ(zyrtest::readFile(buffered), std::string(999, 'a') + "b");
  EXPECT_EQ(zyrtest::readFile(closed), std::string(1000, 'c'));
}

// Flush hands the buffered bytes to the file: another reader sees them before Close.
TEST_F(CFileRefusals, FlushMakesBufferedTextVisible) {
  CStdioFile f(path("t.txt").c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText);
  f.WriteString("first line\n");
  EXPECT_EQ(zyrtest::readFile(path("t.txt")), "");  // still in the buffer
  f.Flush();
  EXPECT_EQ(zyrtest::readFile(path("t.txt")), "first line\n");
  CFile raw(path("r.bin").c_str(), CFile::modeCreate | CFile::modeWrite);
  raw.Write("xy", 2);
  raw.Flush();  // unbuffered: the bytes were there already
  EXPECT_EQ(zyrtest::readFile(path("r.bin")), "xy");
}

// Names the system cannot take fail the open with badPath and create nothing: a name longer
// than the file system allows, and a name below a plain file.
TEST_F(CFileRefusals, NamesTheSystemCannotTakeAreBadPaths) {
  zyrtest::writeFile(path("plain.txt"), "keep");
  const std::string tooLong = path(std::string(300, 'n').c_str());
  const std::string belowAFile = path("plain.txt/x.txt");
  for (const std::string& name : {tooLong, belowAFile}) {
    for (const UINT flags : {static_cast<UINT>(CFile::modeRead), static_cast<UINT>(CFile::modeCreate | CFile::modeWrite)}) {
      CStdioFile f;
      CFileException error;
      EXPECT_FALSE(f.Open(name.c_str(), flags, &error)) << name.size();
      EXPECT_EQ(error.m_cause, CFileException::badPath) << name.size();
      EXPECT_FALSE(f.IsOpen());
    }
    EXPECT_EQ(thrownCause([&] { CFile f(name.c_str(), CFile::modeRead); }), CFileException::badPath);
    CFileStatus status;
    EXPECT_FALSE(CFile::GetStatus(name.c_str(), status));
    EXPECT_EQ(thrownCause([&] { CFile::SetStatus(name.c_str(), status); }), CFileException::badPath);
  }
  EXPECT_EQ(zyrtest::readFile(path("plain.txt")), "keep");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);
}

// An open mode that names no access (both access bits set) is refused before the name is
// touched: no file is created even with modeCreate.
TEST_F(CFileRefusals, AnOpenModeOfNoAccessCreatesNothing) {
  const UINT noAccess = 3;
  for (const bool buffered : {false, true}) {
    CStdioFile text;
    CFile raw;
    CFile& f = buffered ? static_cast<CFile&>(text) : raw;
    CFileException error;
    EXPECT_FALSE(f.Open(path("new.txt").c_str(), noAccess | CFile::modeCreate, &error));
    EXPECT_EQ(error.m_cause, CFileException::genericException);
    EXPECT_FALSE(std::filesystem::exists(path("new.txt")));
  }
}

// Every call that needs an open file throws invalidFile on a closed one, for both classes;
// the status of a closed file is refused and Flush of a closed buffered file does nothing.
TEST_F(CFileRefusals, CallsOnAClosedFileThrowInvalidFile) {
  CFile raw;
  CStdioFile text;
  char buf[8];
  for (CFile* f : {&raw, static_cast<CFile*>(&text)}) {
    const bool buffered = f == &text;
    EXPECT_EQ(thrownCause([&] { f->Read(buf, 1); }), CFileException::invalidFile) << buffered;
    EXPECT_EQ(thrownCause([&] { f->Write("x", 1); }), CFileException::invalidFile) << buffered;
    EXPECT_EQ(thrownCause([&] { f->Seek(0, CFile::begin); }), CFileException::invalidFile) << buffered;
    EXPECT_EQ(thrownCause([&] { f->GetPosition(); }), CFileException::invalidFile) << buffered;
    EXPECT_EQ(thrownCause([&] { f->GetLength(); }), CFileException::invalidFile) << buffered;
    EXPECT_EQ(thrownCause([&] { f->SetLength(0); }), CFileException::invalidFile) << buffered;
    EXPECT_EQ(thrownCause([&] { f->Flush(); }), -1) << buffered;
    CFileStatus status;
    EXPECT_FALSE(f->GetStatus(status)) << buffered;
  }
  CString line;
  EXPECT_EQ(thrownCause([&] { text.ReadString(line); }), CFileException::invalidFile);
  EXPECT_EQ(thrownCause([&] { text.ReadString(buf, sizeof buf); }), CFileException::invalidFile);
  // Closing a closed file is no error.
  EXPECT_EQ(thrownCause([&] { text.Close(); }), -1);
  EXPECT_EQ(thrownCause([&] { raw.Close(); }), -1);
}

// A seek from an origin that is none of begin, current and end throws badSeek and leaves the
// position where it was; so does a seek before the start from the end.
TEST_F(CFileRefusals, AnUnknownSeekOriginLeavesThePosition) {
  zyrtest::writeFile(path("s.bin"), "0123456789");
  CFile raw(path("s.bin").c_str(), CFile::modeRead);
  CStdioFile text(path("s.bin").c_str(), CFile::modeRead);
  for (CFile* f : {&raw, static_cast<CFile*>(&text)}) {
    ASSERT_EQ(f->Seek(4, CFile::begin), 4u);
    EXPECT_EQ(thrownCause([&] { f->Seek(1, 7); }), CFileException::badSeek);
    EXPECT_EQ(thrownCause([&] { f->Seek(-11, CFile::end); }), CFileException::badSeek);
    EXPECT_EQ(f->GetPosition(), 4u);
    char c = 0;
    EXPECT_EQ(f->Read(&c, 1), 1u);
    EXPECT_EQ(c, '4');
  }
  EXPECT_EQ(SetFilePointer(raw.m_hFile, 0, nullptr, 7), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(SetFilePointer(INVALID_HANDLE_VALUE, 0, nullptr, FILE_BEGIN), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(raw.GetPosition(), 5u);
}

// The exception base has no text of its own: it answers FALSE with an empty buffer and help
// context 0, where a file exception answers its text.
TEST(CExceptionBase, HasNoMessage) {
  struct Plain : CException {};
  Plain plain;
  char text[16] = "unchanged";
  UINT help = 99;
  EXPECT_FALSE(plain.GetErrorMessage(text, sizeof text, &help));
  EXPECT_STREQ(text, "");
  EXPECT_EQ(help, 0u);
  const CException& asBase = CFileException(CFileException::accessDenied, EACCES, nullptr);
  help = 99;
  EXPECT_TRUE(asBase.GetErrorMessage(text, sizeof text, &help));
  EXPECT_STREQ(text, "access is denie");  // no file name, cut to the buffer
  EXPECT_EQ(help, 0u);
}

// A file read to its end and then grown (another writer appends a line, or the length is
// set larger) reads on from the same position, buffered or not: the buffered file once kept
// answering the end it had met, as a raw descriptor never does.
TEST_F(CFileRefusals, AFileGrownAfterItsEndWasReadReadsOn) {
  const std::string name = path("grows.txt");
  zyrtest::writeFile(name, "first\n");
  CStdioFile text(name.c_str(), CFile::modeRead | CFile::shareDenyNone);
  CFile raw(name.c_str(), CFile::modeRead | CFile::shareDenyNone);
  CString line;
  ASSERT_TRUE(text.ReadString(line));
  EXPECT_STREQ(line, "first");
  EXPECT_FALSE(text.ReadString(line));
  char buf[32];
  EXPECT_EQ(raw.Read(buf, sizeof buf), 6u);
  EXPECT_EQ(raw.Read(buf, sizeof buf), 0u);
  EXPECT_EQ(text.Read(buf, sizeof buf), 0u);

  std::ofstream(name, std::ios::binary | std::ios::app) << "second\nthird\nfourth\n";
  ASSERT_TRUE(text.ReadString(line));
  EXPECT_STREQ(line, "second");
  ASSERT_NE(text.ReadString(buf, sizeof buf), nullptr);
  EXPECT_STREQ(buf, "third\n");
  EXPECT_EQ(text.Read(buf, 7), 7u);
  EXPECT_EQ(std::string(buf, 7), "fourth\n");
  EXPECT_EQ(raw.Read(buf, sizeof buf), 20u);
  EXPECT_EQ(std::string(buf, 20), "second\nthird\nfourth\n");

  // The same after the file's own length was set past the end it had read to.
  CStdioFile both(path("b.bin").c_str(), CFile::modeCreate | CFile::modeReadWrite);
  EXPECT_EQ(both.Read(buf, 4), 0u);
  both.SetLength(3);
  EXPECT_EQ(both.Read(buf, 4), 3u);
  EXPECT_EQ(std::string(buf, 3), std::string(3, '\0'));
}

// Writing or cutting a file opened only for reading, or reading one opened only for writing, is refused
// with accessDenied and a message that names the file, buffered or not; the file keeps its
// bytes. It was reported as invalidFile, "the file is not open", of a file that was open (a
// cut as badPath, "the path is not valid").
TEST_F(CFileRefusals, AnAccessTheOpenModeLacksIsDenied) {
  const std::string name = path("r.txt");
  zyrtest::writeFile(name, "abc");
  for (const bool buffered : {false, true}) {
    CStdioFile text;
    CFile raw;
    CFile& f = buffered ? static_cast<CFile&>(text) : raw;
    ASSERT_TRUE(f.Open(name.c_str(), CFile::modeRead));
    std::string message;
    EXPECT_EQ(thrownCause([&] { f.Write("x", 1); }, &message), CFileException::accessDenied) << buffered;
    EXPECT_EQ(message, name + ": access is denied.") << buffered;
    EXPECT_EQ(thrownCause([&] { f.SetLength(1); }, &message), CFileException::accessDenied) << buffered;
    EXPECT_EQ(message, name + ": access is denied.") << buffered;
    if (buffered) {
      EXPECT_EQ(thrownCause([&] { text.WriteString("x\n"); }), CFileException::accessDenied);
    }
    f.Close();
    EXPECT_EQ(zyrtest::readFile(name), "abc") << buffered;

    ASSERT_TRUE(f.Open(name.c_str(), CFile::modeWrite | CFile::modeNoTruncate));
    char buf[4];
    EXPECT_EQ(thrownCause([&] { f.Read(buf, 1); }, &message), CFileException::accessDenied) << buffered;
    EXPECT_EQ(message, name + ": access is denied.") << buffered;
    if (buffered) {
      CString line;
      EXPECT_EQ(thrownCause([&] { text.ReadString(line); }), CFileException::accessDenied);
      EXPECT_EQ(thrownCause([&] { text.ReadString(buf, sizeof buf); }), CFileException::accessDenied);
    }
    f.Close();
    EXPECT_EQ(zyrtest::readFile(name), "abc") << buffered;
  }
}
