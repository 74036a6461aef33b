// The smallest host: links the installed library and checks that it attached at load.
#include <cstdio>

#include "zyrbase/base/ZyrBase.h"

int main() {
  std::printf("zyrbase attached: %d\n", ZyrIsModuleAttached());
  return ZyrIsModuleAttached() ? 0 : 1;
}
