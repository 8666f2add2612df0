# Cross-compiling for 64-bit Windows with Debian's mingw-w64 (posix thread model).
#
#   cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
#         -DVYX_WIN_PREFIXES="$(scripts/build-qt-windows.sh --print-prefix)"
#
# VYX_WIN_PREFIXES (a ;- or :-separated list) names the cross-built Qt and
# GoogleTest installs; they are searched like the mingw-w64 sysroot.
# Programs are run through scripts/wine-run.sh (gtest discovery, tests).

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(_vyx_triple x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${_vyx_triple}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_vyx_triple}-g++-posix)
set(CMAKE_RC_COMPILER ${_vyx_triple}-windres)
set(CMAKE_AR ${_vyx_triple}-gcc-ar-posix CACHE FILEPATH "Archiver")
set(CMAKE_RANLIB ${_vyx_triple}-gcc-ranlib-posix CACHE FILEPATH "Ranlib")

# The cross-built prefixes: from the cache variable or the environment, so that
# try_compile projects (which only see the environment) find them too.
if(NOT DEFINED VYX_WIN_PREFIXES AND DEFINED ENV{VYX_WIN_PREFIXES})
    set(VYX_WIN_PREFIXES "$ENV{VYX_WIN_PREFIXES}")
endif()
set(VYX_WIN_PREFIXES "${VYX_WIN_PREFIXES}" CACHE STRING "Cross-built prefixes (Qt, GoogleTest) for Windows")
set(ENV{VYX_WIN_PREFIXES} "${VYX_WIN_PREFIXES}")
string(REPLACE ":" ";" _vyx_prefixes "${VYX_WIN_PREFIXES}")

set(CMAKE_FIND_ROOT_PATH /usr/${_vyx_triple} ${_vyx_prefixes})
list(APPEND CMAKE_PREFIX_PATH ${_vyx_prefixes})
list(REMOVE_DUPLICATES CMAKE_PREFIX_PATH)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The GCC runtime is linked in: without libgcc_s_seh-1.dll, libstdc++-6.dll and
# libwinpthread-1.dll next to it a program does not start. Qt's DLLs are
# imported as usual.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static")

# Programs built here (tests, gtest discovery) run under Wine and find the DLLs
# of the cross-built prefixes.
get_filename_component(_vyx_wine_run ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run.sh ABSOLUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${_vyx_wine_run})
foreach(_vyx_prefix IN LISTS _vyx_prefixes)
    if(IS_DIRECTORY ${_vyx_prefix}/bin)
        list(APPEND CMAKE_CROSSCOMPILING_EMULATOR --dll-dir ${_vyx_prefix}/bin)
    endif()
endforeach()
