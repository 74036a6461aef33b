// The library's load-time objects, as a host's first call sees them: in this process, and in
// a probe process loaded with a registry and an output folder prepared beforehand.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "tests/support/TestSupport.h"
#include "zyrbase/base/MsgDll.h"
#include "zyrbase/base/Profiler.h"
#include "zyrbase/base/Registry.h"
#include "zyrbase/base/ZyrBaseUnit.h"

namespace {

// The probe reads its switches from this key, so setProfiling has to write here. A value under
// another key would leave profiling off.
const char* const kTestKey = "HKEY_CURRENT_USER\\Software\\Korax\\TEST";
const char* const kReportHeader = "*** Dumping Profiling Result ***";

// Runs the probe with the registry and output folder of the test; answers its output.
std::string runProbe(const std::string& registry, const std::string& outputDir, const char* argument) {
  // Both variables are set before popen, because the child takes its environment at the moment it
  // starts.
  zyrtest::ScopedEnv reg("ZYRBASE_REGISTRY", registry.c_str());
  zyrtest::ScopedEnv out("ZYRBASE_OUTPUT_DIR", outputDir.c_str());
  // The quotes keep a probe path with spaces as one shell word. Only standard output is read back;
  // error output is dropped.
  const std::string command = std::string("'") + ZYRBASE_LOAD_PROBE + "' " + argument + " 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  // An empty answer makes the text searches in the tests fail.
  if (!pipe) return std::string();
  std::string text;
  char buf[512];
  while (std::fgets(buf, sizeof buf, pipe)) text += buf;
  // pclose waits until the probe has ended, so a report written while it unloads is complete
  // before a test reads it.
  const int status = pclose(pipe);
  EXPECT_EQ(status, 0);
  return text;
}

class LoadProbe : public ::testing::Test {
 protected:
  // Only the output folder is created here. registry.ini does not exist until setProfiling writes
  // it.
  LoadProbe() : registry_(dir_.file("registry.ini")), output_(dir_.file("out")) {
    std::filesystem::create_directory(output_);
  }
  // Writes through the library in this process, with the variable set just for that write. The
  // switch has to be stored before runProbe, since the probe looks at it while loading.
  void setProfiling(const char* value) {
    zyrtest::ScopedEnv reg("ZYRBASE_REGISTRY", registry_.c_str());
    ASSERT_EQ(CRegistry::WriteProfileStringA(kTestKey, "Profiling", value), 1);
  }
  std::string report() const { return zyrtest::readFile(output_ + "/profile_zyrengine.txt"); }
  bool reportExists() const { return std::filesystem::exists(output_ + "/profile_zyrengine.txt"); }

  // Declared first because members are initialised in this order and the two paths below are built
  // from it.
  zyrtest::TempDir dir_;
  std::string registry_;
  std::string output_;
};

}  // namespace

// These are statics shared by the whole test process, so the check holds only while other tests
// put language and profiling back.
TEST(LoadOrder, ObjectsAreReadyRightAfterLoad) {
  EXPECT_EQ(CZyrSpecialChar::IsInit(), 1);
  EXPECT_STREQ(CMsgDll::LoadStr("IDS_MESHGEN___MSG8", 0), "자동요소망생성(2D)");
  EXPECT_EQ(CProfileMgr::m_bStopProfile, 1);
}

TEST_F(LoadProbe, ProfilingSwitchedOnBeforeLoad) {
  setProfiling("yes");
  const std::string out = runProbe(registry_, output_, "record");
  EXPECT_NE(out.find("stop=0\n"), std::string::npos) << out;
  EXPECT_NE(out.find("special=1\n"), std::string::npos) << out;
  EXPECT_NE(out.find("msg8=자동요소망생성(2D)\n"), std::string::npos) << out;
  EXPECT_NE(out.find("product=1\n"), std::string::npos) << out;
  // Unloading wrote the report; the probe's own short timing is below the threshold.
  EXPECT_EQ(report(), std::string(kReportHeader) +
                          "\nMesh_GeomUtil.cpp(01508) 'bool CMeshGeomUtil::make_RatioArray()' : 1, 0.6\n");
}

TEST_F(LoadProbe, OnlyTheExactTextYesSwitchesProfilingOn) {
  setProfiling("YES");
  const std::string out = runProbe(registry_, output_, "none");
  EXPECT_NE(out.find("stop=1\n"), std::string::npos) << out;
  EXPECT_NE(out.find("yes=1\n"), std::string::npos) << out;  // the switch itself ignores case
  EXPECT_FALSE(reportExists());
}

// setProfiling is not called, so the probe loads without a registry file; a missing switch counts
// as off.
TEST_F(LoadProbe, ProfilingOffWritesNoReport) {
  const std::string out = runProbe(registry_, output_, "none");
  EXPECT_NE(out.find("stop=1\n"), std::string::npos) << out;
  EXPECT_NE(out.find("yes=0\n"), std::string::npos) << out;
  EXPECT_FALSE(reportExists());
}

// The probe's own timer leaves one short record. That record is enough for the header, while its
// time stays under the 500 ms a line needs.
TEST_F(LoadProbe, ProfilingOnWithNothingTimedLongEnoughWritesTheHeader) {
  setProfiling("yes");
  const std::string out = runProbe(registry_, output_, "none");
  EXPECT_NE(out.find("stop=0\n"), std::string::npos) << out;
  EXPECT_EQ(report(), std::string(kReportHeader) + "\n");
}
