# WebAssembly with Debian's emscripten: the core and zintaro-convert for node,
# and the page for the browser.
#   cmake -S . -B build/web -DCMAKE_TOOLCHAIN_FILE=cmake/emscripten.cmake
# Extra prefixes (a GoogleTest built with emscripten, say) go in
# ZINTARO_CROSS_PREFIXES. The linker runs node scripts that need Debian's
# acorn, which node finds only with NODE_PATH=/usr/share/nodejs (set here for
# the configure step; the build scripts export it for the build).
if(NOT DEFINED ENV{NODE_PATH})
    set(ENV{NODE_PATH} /usr/share/nodejs)
endif()
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
list(APPEND CMAKE_FIND_ROOT_PATH ${ZINTARO_CROSS_PREFIXES})
# Passed on to the try_compile projects, which read this file again.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ZINTARO_CROSS_PREFIXES)

# Without -fexceptions at both steps a throw aborts the program: emscripten
# leaves exception catching out by default, and the link must bring the
# unwinding support that the compiled catch blocks call.
set(CMAKE_CXX_FLAGS_INIT "-fexceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions")
