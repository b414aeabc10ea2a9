#include "tests/engine_platform/GlDrivers.h"

#include <dlfcn.h>

#include <initializer_list>

namespace qf::test {

void KeepGlDriversLoaded() {
  static const bool done = [] {
    // Debian's paths; a library that is not there is simply not kept.
    for (const char* library :
         {"libEGL_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", "libLLVM-15.so.1", "libglapi.so.0"}) {
      dlopen(library, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
    }
    return true;
  }();
  (void)done;
}

}  // namespace qf::test
