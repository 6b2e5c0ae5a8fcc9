# zintaro_add_qtest(name SOURCE file LIBRARIES ...): one Qt Test program, on
# the offscreen platform so that it needs no display, or on the platform that
# ZINTARO_TEST_PLATFORM names (tools/wm_tests.sh: xcb under a window manager).
function(zintaro_add_qtest name)
    cmake_parse_arguments(ARG "" "SOURCE" "LIBRARIES" ${ARGN})
    add_executable(${name} ${ARG_SOURCE})
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    target_link_libraries(${name} PRIVATE ${ARG_LIBRARIES} zintaro_test_support_gui)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES LABELS gui TIMEOUT 120
                         ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
