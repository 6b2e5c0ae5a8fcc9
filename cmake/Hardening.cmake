# Hardened binaries by default, as a distribution builds them: a stack
# protector on every function with an array or an address taken, the checked
# variants of the C library's string and print functions in optimised builds,
# relocations read-only after start-up with every symbol bound at once, and
# position-independent executables. Each flag only where the compiler and the
# linker take it.
#
# None of these touches the arithmetic: the stack protector guards frames,
# the checked functions guard buffer sizes, and the x87 code is inline
# assembly, which no flag here rewrites.
#
# A sanitizer build (ASan, UBSan, libFuzzer) keeps its own instrumentation:
# the checked functions would hide buffer overruns from AddressSanitizer's
# interceptors, so there the C library's checks are left out.
#
# The flags are the INTERFACE of zintaro_hardening, which zintaro_options
# passes on: our own targets get them, and nothing else configured here.
include_guard(GLOBAL)
include(CheckCXXCompilerFlag)
include(CheckLinkerFlag)
include(CheckPIESupported)

add_library(zintaro_hardening INTERFACE)
option(ZINTARO_HARDENING "Stack protector, checked C library calls, full RELRO and PIE" ON)
# The flags are those of ELF systems. A Windows build gets its protection from
# the linker's defaults (ASLR, DEP); the stack protector and the checked calls
# would need MinGW's libssp beside the program. WebAssembly has neither a
# return address on the linear stack to guard nor a loader to relocate, and
# emscripten's libc defines no __stack_chk_guard to link against.
if(NOT ZINTARO_HARDENING OR WIN32 OR APPLE OR EMSCRIPTEN)
    return()
endif()

set_property(TARGET zintaro_hardening PROPERTY INTERFACE_POSITION_INDEPENDENT_CODE ON)
check_pie_supported(OUTPUT_VARIABLE _zintaro_pie_output LANGUAGES CXX)

check_cxx_compiler_flag(-fstack-protector-strong ZINTARO_HAVE_STACK_PROTECTOR_STRONG)
if(ZINTARO_HAVE_STACK_PROTECTOR_STRONG)
    target_compile_options(zintaro_hardening INTERFACE -fstack-protector-strong)
endif()

string(FIND "${CMAKE_CXX_FLAGS}" "-fsanitize=" _zintaro_sanitized)
if(_zintaro_sanitized EQUAL -1 AND NOT ZINTARO_FUZZ)
    # Undefined first: a toolchain that already sets another level would make
    # the definition a redefinition, which warnings-as-errors refuses. The
    # checks need the optimiser, so only optimised configurations get them.
    target_compile_options(zintaro_hardening INTERFACE
        "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-U_FORTIFY_SOURCE>"
        "$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-D_FORTIFY_SOURCE=2>")
endif()

# Stack clash protection probes every large stack allocation page by page;
# control-flow protection marks the branch targets for the processor's
# shadow stack and indirect branch tracking (x86). Neither changes a result.
foreach(flag -fstack-clash-protection -fcf-protection)
    string(MAKE_C_IDENTIFIER "ZINTARO_HAVE${flag}" have)
    check_cxx_compiler_flag(${flag} ${have})
    if(${have})
        target_compile_options(zintaro_hardening INTERFACE ${flag})
    endif()
endforeach()

check_linker_flag(CXX "LINKER:-z,relro" ZINTARO_HAVE_RELRO)
check_linker_flag(CXX "LINKER:-z,now" ZINTARO_HAVE_BIND_NOW)
if(ZINTARO_HAVE_RELRO)
    target_link_options(zintaro_hardening INTERFACE "LINKER:-z,relro")
endif()
if(ZINTARO_HAVE_BIND_NOW)
    target_link_options(zintaro_hardening INTERFACE "LINKER:-z,now")
endif()
