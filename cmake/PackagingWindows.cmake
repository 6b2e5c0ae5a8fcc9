# The Windows build's ZIP: the executables beside each other at its top,
# with the licence and the README, all in one folder named for the version:
#
#   zintaro-3.0-win64/zintaro.exe, zintaro-convert.exe, LICENSE.txt, README.md
#
# Every executable carries its run-time libraries, so nothing else is needed.
# Build it with
#
#   cpack --config BUILD/CPackConfig.cmake -B BUILD/packages
#
# (tools/windows.sh does that). Included once from the root, after every
# install rule, in place of the Linux packaging.
include_guard(GLOBAL)

# A component of its own: the Linux install rules (manual pages, shell
# completion, the bin/ folder) stay out of the archive.
set(_zip_programs zintaro-convert)
if(TARGET zintaro)
    list(APPEND _zip_programs zintaro)
endif()
install(TARGETS ${_zip_programs} RUNTIME DESTINATION . COMPONENT windows_zip EXCLUDE_FROM_ALL)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION . RENAME LICENSE.txt
    COMPONENT windows_zip EXCLUDE_FROM_ALL)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION . COMPONENT windows_zip EXCLUDE_FROM_ALL)

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME zintaro)
set(CPACK_PACKAGE_VENDOR "the Zintaro developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR})
set(ZINTARO_PACKAGE_NAME zintaro-${CPACK_PACKAGE_VERSION}-win64)
set(CPACK_PACKAGE_FILE_NAME ${ZINTARO_PACKAGE_NAME})
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL windows_zip)
# The debugging information stays in the build tree.
set(CPACK_STRIP_FILES ON)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
include(CPack)

# The installer, an MSI built by wixl from cmake/zintaro.wxs:
#
#   cmake --build BUILD --target msi    (BUILD/packages/zintaro-3.0-win64.msi)
#
# A custom target rather than a CPack generator: CPack's WIX generator needs
# the WiX tools, which run on Windows only, and its External one builds only
# inside a cpack run; a target rebuilds the package when a program changes.
# The target stages the ZIP's component stripped, so both packages hold the
# same files.
find_program(ZINTARO_WIXL wixl)
find_program(ZINTARO_MSIBUILD msibuild)
if(TARGET zintaro AND ZINTARO_WIXL AND ZINTARO_MSIBUILD)
    set(ZINTARO_MSI_FILE ${CPACK_PACKAGE_DIRECTORY}/${ZINTARO_PACKAGE_NAME}.msi)
    set(ZINTARO_MSI_ICON ${PROJECT_BINARY_DIR}/resources/zintaro.ico)
    include(${PROJECT_SOURCE_DIR}/resources/product.cmake)
    set(ZINTARO_MSI_MAKER ${ZINTARO_MAKER})
    string(REPLACE "&" "&amp;" ZINTARO_MSI_HOMEPAGE "${ZINTARO_HOMEPAGE}")
    configure_file(${CMAKE_CURRENT_LIST_DIR}/zintaro_msi.cmake.in
        ${PROJECT_BINARY_DIR}/zintaro_msi.cmake @ONLY)
    add_custom_target(msi
        COMMAND ${CMAKE_COMMAND} -P ${PROJECT_BINARY_DIR}/zintaro_msi.cmake
        DEPENDS ${PROJECT_SOURCE_DIR}/cmake/zintaro.wxs
        COMMENT "Windows installer ${ZINTARO_MSI_FILE}" VERBATIM)
    add_dependencies(msi ${_zip_programs} zintaro_icons)
else()
    message(STATUS "No Windows installer: it needs the window program, wixl and msibuild (msitools)")
endif()
