# Cross build for 64-bit Windows with Debian's mingw-w64 compilers; the
# programs and tests run under wine (tools/wine_run.sh, in the prefix that
# tools/wine_env.sh prepares).
#   cmake --preset mingw (tools/windows.sh builds its GoogleTest first)
# The -posix compilers: GoogleTest needs std::mutex, which the win32 thread
# model lacks. Every executable links the C and C++ run-time libraries and
# winpthread statically, so it needs nothing but the system's own DLLs.
# Extra prefixes (a GoogleTest built for mingw, say) go in
# ZINTARO_CROSS_PREFIXES.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

# The stack protector's guard and the checked string functions of the
# mingw-w64 headers (_FORTIFY_SOURCE) live in GCC's libssp, which the driver
# links (statically here) when the flag is on the link line; without either
# in the code nothing of it is taken.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -fstack-protector-strong")

set(ZINTARO_CROSS_SYSROOT /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH ${ZINTARO_CROSS_SYSROOT} ${ZINTARO_CROSS_PREFIXES})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Passed on to the try_compile projects, which read this file again.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ZINTARO_CROSS_PREFIXES)

set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../tools/wine_run.sh)
