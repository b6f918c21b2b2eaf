# SPDX-License-Identifier: GPL-3.0-or-later
# The project's version stands in the Debian changelog's first entry and in
# what the build made of the metadata and manual pages.
file(STRINGS ${QUELLE}/debian/changelog Kopf LIMIT_COUNT 1)
if(NOT Kopf MATCHES "^quadratschrift \\(${VERSION}\\) ")
    message(FATAL_ERROR "changelog: ${Kopf}, not version ${VERSION}")
endif()
set(Dateien ${BUILD}/quadratschrift-cli.1)
if(UI)
    list(APPEND Dateien ${BUILD}/quadratschrift.1 ${BUILD}/${KENNUNG}.metainfo.xml)
endif()
foreach(Datei ${Dateien})
    file(READ ${Datei} Inhalt)
    if(NOT Inhalt MATCHES "\"Quadratschrift ${VERSION}\"|release version=\"${VERSION}\"")
        message(FATAL_ERROR "${Datei} names no version ${VERSION}")
    endif()
endforeach()
