#!/usr/bin/env bash
# Installs what is missing, builds the project and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh

Jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUADRATSCHRIFT_WERROR=ON
cmake --build build -j "$Jobs"
ctest --test-dir build --output-on-failure -j "$Jobs"
