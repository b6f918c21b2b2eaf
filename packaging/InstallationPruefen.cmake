# Installs the build into a scratch folder and checks that every file lands
# where a Linux desktop looks for it.
file(REMOVE_RECURSE ${ZIEL})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${ZIEL} RESULT_VARIABLE Ergebnis OUTPUT_QUIET)
if(NOT Ergebnis EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${Ergebnis}")
endif()

set(Erwartet bin/quadratschrift-cli share/man/man1/quadratschrift-cli.1.gz share/doc/quadratschrift/copyright
    share/doc/quadratschrift/changelog.gz)
if(UI)
    list(APPEND Erwartet bin/quadratschrift share/man/man1/quadratschrift.1.gz share/applications/${KENNUNG}.desktop share/metainfo/${KENNUNG}.metainfo.xml)
    foreach(Groesse 32 48 64 128 256)
        list(APPEND Erwartet share/icons/hicolor/${Groesse}x${Groesse}/apps/${KENNUNG}.png)
    endforeach()
endif()
foreach(Datei ${Erwartet})
    if(NOT EXISTS ${ZIEL}/${Datei})
        message(FATAL_ERROR "not installed: ${Datei}")
    endif()
endforeach()
file(REMOVE_RECURSE ${ZIEL})
