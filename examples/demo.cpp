// Demo host: loads the library and shows that its frame is attached.
#include <cstdio>

#include "zyrbase/base/ZyrBase.h"

int main() {
  std::printf("zyrbase loaded, module attached: %s\n", ZyrIsModuleAttached() ? "yes" : "no");
  return ZyrIsModuleAttached() ? 0 : 1;
}
