# WebAssembly builds (cmake/emscripten.cmake): what the programs for node and
# the page's modules share. Included by the top-level list before the folders.
include_guard(GLOBAL)

# A program run by node as a command: it reads and writes the host's files
# and standard streams directly, sees the host's environment, grows its
# memory as a batch needs, and exits with main's status once its output is
# flushed. The loader compiles the module at once from the file beside it:
# node 20's fetch cannot load a file path.
add_library(zintaro_node INTERFACE)
target_link_options(zintaro_node INTERFACE
    -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sWASM_ASYNC_COMPILATION=0 -sEXIT_RUNTIME=1
    -sENVIRONMENT=node "SHELL:--pre-js ${PROJECT_SOURCE_DIR}/web/node_environment.js")
set_property(TARGET zintaro_node APPEND PROPERTY INTERFACE_LINK_DEPENDS
    ${PROJECT_SOURCE_DIR}/web/node_environment.js)
