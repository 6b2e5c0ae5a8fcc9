# Cross build for 64-bit ARM Linux with Debian's g++-aarch64-linux-gnu; the
# programs and tests run under qemu-user with the cross libraries as root.
#   cmake --preset aarch64 (tools/cross_aarch64.sh builds its GoogleTest first)
# Extra prefixes (a GoogleTest built for aarch64, say) go in
# ZINTARO_CROSS_PREFIXES.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

set(ZINTARO_CROSS_SYSROOT /usr/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH ${ZINTARO_CROSS_SYSROOT} ${ZINTARO_CROSS_PREFIXES})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Passed on to the try_compile projects, which read this file again.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ZINTARO_CROSS_PREFIXES)

set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L ${ZINTARO_CROSS_SYSROOT})
