/*
 * Supplies the build's version text, and stops compilation when the build does not define it.
 */
#include "wire/connection/connection_settings.h"

#ifndef TESSORIA_BUILD_VERSION
#error "TESSORIA_BUILD_VERSION is set by libs/wire/CMakeLists.txt from the project version"
#endif

namespace core::connection {

const char* BuildVersion() {
  return TESSORIA_BUILD_VERSION;
}

}  // namespace core::connection
