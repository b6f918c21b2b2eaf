# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a scratch folder and checks that every file lands
# where a Linux desktop looks for it, that each icon has the size its folder
# names, and that nothing only a Debian package carries comes along.
file(REMOVE_RECURSE ${ZIEL})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${ZIEL} RESULT_VARIABLE Ergebnis OUTPUT_QUIET)
if(NOT Ergebnis EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${Ergebnis}")
endif()

set(Erwartet bin/quadratschrift-cli share/man/man1/quadratschrift-cli.1.gz
    share/bash-completion/completions/quadratschrift-cli)
if(UI)
    list(APPEND Erwartet bin/quadratschrift share/man/man1/quadratschrift.1.gz share/applications/${KENNUNG}.desktop
         share/metainfo/${KENNUNG}.metainfo.xml share/icons/hicolor/scalable/apps/${KENNUNG}.svg)
    foreach(Groesse ${GROESSEN})
        set(Symbol share/icons/hicolor/${Groesse}x${Groesse}/apps/${KENNUNG}.png)
        list(APPEND Erwartet ${Symbol})
        if(EXISTS ${ZIEL}/${Symbol})
            # The PNG header: width and height, four bytes each, from byte 16.
            file(READ ${ZIEL}/${Symbol} Kopf OFFSET 16 LIMIT 8 HEX)
            string(SUBSTRING ${Kopf} 0 8 B)
            string(SUBSTRING ${Kopf} 8 8 H)
            math(EXPR Breite "0x${B}")
            math(EXPR Hoehe "0x${H}")
            if(NOT Breite EQUAL Groesse OR NOT Hoehe EQUAL Groesse)
                message(FATAL_ERROR "${Symbol} is ${Breite} x ${Hoehe}")
            endif()
        endif()
    endforeach()
endif()
foreach(Datei ${Erwartet})
    if(NOT EXISTS ${ZIEL}/${Datei})
        message(FATAL_ERROR "not installed: ${Datei}")
    endif()
endforeach()
foreach(Debiandatei share/doc/quadratschrift share/lintian)
    if(EXISTS ${ZIEL}/${Debiandatei})
        message(FATAL_ERROR "installed, though only the Debian package carries it: ${Debiandatei}")
    endif()
endforeach()
file(REMOVE_RECURSE ${ZIEL})
