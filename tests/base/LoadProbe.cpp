// Load probe: prints the state of the library's load-time objects as the host's first call
// sees it, then, with the argument "record", records one timing of 0.6 s; at exit the library
// unloads and writes its profile report when profiling is on.
#include <cstdio>
#include <cstring>

#include "zyrbase/base/MsgDll.h"
#include "zyrbase/base/Product.h"
#include "zyrbase/base/Profiler.h"
#include "zyrbase/base/ZyrBaseUnit.h"

namespace {

struct ProfileFeeder : CProfileMgr {
  using CProfileMgr::CalledST;
};

}  // namespace

int main(int argc, char** argv) {
  std::printf("stop=%d\n", CProfileMgr::m_bStopProfile);
  std::printf("special=%d\n", CZyrSpecialChar::IsInit());
  std::printf("msg8=%s\n", CMsgDll::LoadStr("IDS_MESHGEN___MSG8", 0));
  std::printf("product=%d\n", CProduct::m_bInit);
  std::printf("yes=%d\n", CTestEnvMgr::IsTestEnvST("Profiling", "yes"));
  { CProfiler timer("LoadProbe.cpp", __LINE__, "'int main()'"); }
  if (argc > 1 && std::strcmp(argv[1], "record") == 0)
    ProfileFeeder::CalledST("Mesh_GeomUtil.cpp", 1508, "'bool CMeshGeomUtil::make_RatioArray()'", 600);
  return 0;
}
