# Links with lld where the toolchain can: the default linker needs about 4 GB and a minute for
# each debug program of the client, lld a fraction of both, and parallel links on a shared
# machine were killed for memory. Falls back to the default linker when lld is missing.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND NOT TESSORIA_DEFAULT_LINKER)
  include(CheckLinkerFlag)
  check_linker_flag(CXX "-fuse-ld=lld" TESSORIA_HAS_LLD)
  if(TESSORIA_HAS_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()
