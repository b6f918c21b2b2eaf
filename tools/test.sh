#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what is missing, builds the project and runs every test: the normal
# build, the release build, the Debian package's checks, the libFuzzer targets over the core, the
# whole suite once more under AddressSanitizer and UBSan, and clang-tidy over
# the project's sources.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh

Jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUADRATSCHRIFT_WERROR=ON
cmake --build build -j "$Jobs"
ctest --test-dir build --output-on-failure -j "$Jobs"

# The release build, with g++'s warnings of the optimiser as errors too:
# some (-Wrestrict) come only from the inlining of -O3.
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUADRATSCHRIFT_WERROR=ON
cmake --build build-release -j "$Jobs"
ctest --test-dir build-release --output-on-failure -j "$Jobs"

# The Debian packages: the two of debian/ (dpkg-buildpackage in a git clone,
# its tests run by dh_auto_test; the source package beside them; debian/tests
# run against them by autopkgtest) and the upstream one, built twice the
# same; hardened, lintian-clean.
bash tools/paket.sh build-paket

# Every sanitizer finding ends the program with an error, also in the test
# discovery that runs during the build. libdbus under xcb leaks on purpose.
# No strict_string_checks: it takes libxkbcommon's strndup of an unterminated
# buffer, at every start under xcb, for an overflow.
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$PWD/tools/lsan-unterdrueckungen.supp:print_suppressions=0

# The fuzz targets: the core alone, built by clang with libFuzzer.
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
    -DQUADRATSCHRIFT_FUZZ=ON -DQUADRATSCHRIFT_UI=OFF -DQUADRATSCHRIFT_TESTS=OFF -DQUADRATSCHRIFT_BENCHMARKS=OFF \
    -DQUADRATSCHRIFT_WERROR=ON
cmake --build build-fuzz -j "$Jobs"
ctest --test-dir build-fuzz --output-on-failure -j "$Jobs"

# The whole suite under the sanitizers, built by clang: so the project's own
# code is also held to clang's warnings, as errors.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++-14 \
    -DQUADRATSCHRIFT_SANITIZE=ON -DQUADRATSCHRIFT_BENCHMARKS=ON -DQUADRATSCHRIFT_WERROR=ON
cmake --build build-asan -j "$Jobs"
ctest --test-dir build-asan --output-on-failure -j "$Jobs"

bash tools/clang-tidy.sh build build-fuzz
