# Who made the program and where to reach them: shown in the About box and
# written into the Windows version block, so both always say the same.
# Included by resources/ and about/.

set(ZINTARO_MAKER "Zintaro Team")
# Must wrap onto two lines within the About box's 83-pixel notice label.
set(ZINTARO_NOTICE "© 1998 by the Zintaro Team")

set(ZINTARO_HOMEPAGE "https://zintaro.example.org/" CACHE STRING
    "Product homepage: shown in the About box and opened by its link")
set(ZINTARO_CONTACT "zintaro@example.org" CACHE STRING
    "Maker's mail address: shown in the About box and the target of its mail link")
set(ZINTARO_APP_ID "org.example.zintaro" CACHE STRING
    "Reverse-DNS application ID: the desktop entry's name, the AppStream ID, the name the program gives the desktop")

# Both go verbatim into a "mailto:" request, a C++ string and XML: refuse
# anything that would change what the link opens or break those files.
if(NOT ZINTARO_HOMEPAGE MATCHES "^[A-Za-z][A-Za-z0-9+.-]*:[^ \t\"\\<>]+$")
    message(FATAL_ERROR "ZINTARO_HOMEPAGE must be an absolute address without spaces, "
                        "quotes, backslashes or angle brackets, not '${ZINTARO_HOMEPAGE}'")
endif()
if(NOT ZINTARO_CONTACT MATCHES "^[^@ \t\"\\<>?&:/]+@[^@ \t\"\\<>?&:/]+$")
    message(FATAL_ERROR "ZINTARO_CONTACT must be a plain mail address (name@domain, no "
                        "'?', '&', spaces or quotes), not '${ZINTARO_CONTACT}'")
endif()
# Dot-separated names that neither start with a digit nor hold a hyphen: what
# desktop-file-validate and appstreamcli both accept without remark.
if(NOT ZINTARO_APP_ID MATCHES "^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)+$")
    message(FATAL_ERROR "ZINTARO_APP_ID must be a reverse-DNS name such as org.example.zintaro "
                        "(letters, digits and '_', no part starting with a digit), not '${ZINTARO_APP_ID}'")
endif()
