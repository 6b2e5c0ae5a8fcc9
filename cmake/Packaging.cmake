# Two Debian packages from one build, one per install component:
#
#   zintaro          component window:  the window program, its desktop entry,
#                                       icons, AppStream metainfo, zintaro(1)
#   zintaro-convert  component convert: the command-line converter on the core
#                                       alone (no Qt), zintaro-convert(1), its
#                                       bash, zsh and fish completion
#
# Each carries what Debian asks of every package in /usr/share/doc/PACKAGE:
# the copyright file made from LICENSE, the upstream changelog (CHANGELOG.md)
# and the Debian changelog made from it. Manual pages and changelogs are
# compressed without a name or a time stamp, so two builds give the same
# bytes. Build the packages with
#
#   cpack --config BUILD/CPackConfig.cmake -B BUILD/packages
#
# (tools/package.sh does that, then checks and installs them). Included once
# from the root, after every install rule.
include_guard(GLOBAL)
if(NOT CMAKE_SYSTEM_NAME STREQUAL "Linux")
    return()
endif()
include(GNUInstallDirs)
find_package(Python3 REQUIRED COMPONENTS Interpreter)

set(ZINTARO_PACKAGE_MAINTAINER "the Zintaro developers <${ZINTARO_CONTACT}>")
set(ZINTARO_PACKAGE_REVISION 1)
set(_docs ${PROJECT_SOURCE_DIR}/cmake/scripts/package_docs.py)
set(_out ${PROJECT_BINARY_DIR}/package_docs)
file(MAKE_DIRECTORY ${_out}/man)

# The packages, their components and their manual pages: the window
# program's is kept in man/, the converter's is made by cli/ (it writes the
# name rule of --help into it).
set(_packages zintaro-convert)
set(_component_zintaro-convert convert)
if(DEFINED ZINTARO_CONVERT_MANPAGE)
    set(_pages_zintaro-convert ${ZINTARO_CONVERT_MANPAGE})
else()
    set(_pages_zintaro-convert ${PROJECT_SOURCE_DIR}/man/zintaro-convert.1)
endif()
if(ZINTARO_GUI)
    list(APPEND _packages zintaro)
    set(_component_zintaro window)
    set(_pages_zintaro ${PROJECT_SOURCE_DIR}/man/zintaro.1)
endif()

set(_generated)
# The same changelog and copyright for both: one source, two packages.
set(_changelog ${_out}/changelog.Debian.gz)
add_custom_command(OUTPUT ${_changelog}
    COMMAND Python3::Interpreter ${_docs} changelog ${PROJECT_SOURCE_DIR}/CHANGELOG.md
            ${PROJECT_VERSION} ${ZINTARO_PACKAGE_REVISION} zintaro
            ${ZINTARO_PACKAGE_MAINTAINER} ${_changelog}
    DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${_docs}
    COMMENT "Debian changelog from CHANGELOG.md" VERBATIM)
set(_upstream_changelog ${_out}/changelog.gz)
add_custom_command(OUTPUT ${_upstream_changelog}
    COMMAND Python3::Interpreter ${_docs} gzip ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${_upstream_changelog}
    DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md ${_docs}
    COMMENT "Upstream changelog, compressed" VERBATIM)
set(_copyright ${_out}/copyright)
add_custom_command(OUTPUT ${_copyright}
    COMMAND Python3::Interpreter ${_docs} copyright ${PROJECT_SOURCE_DIR}/LICENSE Zintaro
            ${ZINTARO_HOMEPAGE} ${_copyright}
    DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE ${_docs}
    COMMENT "Debian copyright file from LICENSE" VERBATIM)
list(APPEND _generated ${_changelog} ${_upstream_changelog} ${_copyright})

foreach(package IN LISTS _packages)
    set(component ${_component_${package}})
    install(FILES ${_changelog} ${_upstream_changelog} ${_copyright}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component})
    # What lintian would say of these packages and why it does not apply,
    # each reason beside its override.
    install(FILES ${PROJECT_SOURCE_DIR}/cmake/lintian-overrides
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME ${package}
        COMPONENT ${component})
    foreach(source IN LISTS _pages_${package})
        if(NOT EXISTS ${source})
            message(FATAL_ERROR "Packaging: ${package}'s manual page ${source} is missing")
        endif()
        get_filename_component(page ${source} NAME)
        set(compressed ${_out}/man/${page}.gz)
        add_custom_command(OUTPUT ${compressed}
            COMMAND Python3::Interpreter ${_docs} gzip ${source} ${compressed}
            DEPENDS ${source} ${_docs}
            COMMENT "Manual page ${page}, compressed" VERBATIM)
        list(APPEND _generated ${compressed})
        install(FILES ${compressed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT ${component})
    endforeach()
endforeach()
add_custom_target(zintaro_package_docs ALL DEPENDS ${_generated})

# CPack: the DEB generator, one package per component.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zintaro)
set(CPACK_PACKAGE_VENDOR "the Zintaro developers")
set(CPACK_PACKAGE_CONTACT "${ZINTARO_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_HOMEPAGE_URL ${ZINTARO_HOMEPAGE})
# Each package's description below opens with its own synopsis line; a
# summary here would be put before both.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/packages)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ONE_PER_GROUP)
set(CPACK_COMPONENTS_ALL)
foreach(package IN LISTS _packages)
    list(APPEND CPACK_COMPONENTS_ALL ${_component_${package}})
endforeach()

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE ${ZINTARO_PACKAGE_REVISION})
set(CPACK_DEBIAN_PACKAGE_SOURCE zintaro)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ZINTARO_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${ZINTARO_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

set(CPACK_DEBIAN_CONVERT_PACKAGE_NAME zintaro-convert)
set(CPACK_DEBIAN_CONVERT_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_CONVERT_DESCRIPTION
    "unit converter for the command line
zintaro-convert converts a value between two units of the Zintaro catalogue:
170 metric, imperial, US, old British and old Russian units of volume,
length, area and weight, data sizes and the three temperature scales. It
prints what the window program shows, digit for digit, computed in 80-bit
extended arithmetic, one conversion at a time or a batch of lines with a JSON
result each.

It needs no window system, for servers and scripts.")

set(CPACK_DEBIAN_WINDOW_PACKAGE_NAME zintaro)
set(CPACK_DEBIAN_WINDOW_PACKAGE_SECTION utils)
# The windows are laid out in fixed sizes for the design's font, and the
# program asks for Liberation Sans in its place, which has the same widths.
# Without it fontconfig falls back to a wider face and the texts fill or
# overrun their controls, so it is a dependency, not a recommendation: apt
# set up to leave recommendations out (as in most containers and minimal
# installs) would install a window that looks broken. The libraries found by
# dpkg-shlibdeps are added to it.
set(CPACK_DEBIAN_WINDOW_PACKAGE_DEPENDS "fonts-liberation")
set(CPACK_DEBIAN_WINDOW_DESCRIPTION
    "small desktop unit converter
Zintaro converts a value between two units: pick a measure, an input unit and
an output unit, type a value and read the result. Its catalogue holds 170
metric, imperial, US, old British and old Russian units of volume, length,
area and weight, data sizes and the three temperature scales.

Values are computed in 80-bit extended arithmetic and written the same way on
every machine, with the decimal separator of the user's locale.")

include(CPack)
