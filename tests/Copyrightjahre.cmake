# SPDX-License-Identifier: GPL-3.0-or-later
# The copyright range of the programs (JAHRE, from CMakeLists.txt) stands in
# debian/copyright for the whole tree, and it reaches the year of the newest
# entry of debian/changelog: a release in a new year without a new range fails.
#   cmake -DJAHRE=2003-2027 -DQUELLE=source-dir -P Copyrightjahre.cmake
file(READ "${QUELLE}/debian/copyright" Copyright)
string(FIND "${Copyright}" "Files: *\nCopyright: ${JAHRE} Quadratschrift-Team " Stelle)
if(Stelle EQUAL -1)
    message(FATAL_ERROR "debian/copyright nennt für Files: * nicht die Jahre ${JAHRE}")
endif()

file(STRINGS "${QUELLE}/debian/changelog" Unterschrift REGEX "^ -- .*[0-9][0-9]:[0-9][0-9]:[0-9][0-9]" LIMIT_COUNT 1)
string(REGEX MATCH " ([0-9][0-9][0-9][0-9]) [0-9][0-9]:" Treffer "${Unterschrift}")
set(Ausgabejahr "${CMAKE_MATCH_1}")
string(REGEX REPLACE ".*-" "" LetztesJahr "${JAHRE}")
if(NOT Ausgabejahr OR Ausgabejahr GREATER LetztesJahr)
    message(FATAL_ERROR "debian/changelog ist von ${Ausgabejahr}, das Copyright endet ${LetztesJahr}")
endif()
