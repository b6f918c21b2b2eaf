#!/usr/bin/env bash
# Installs what is missing, builds the project and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j "$(nproc 2>/dev/null || echo 2)"
if [ -x build/app/quadratschrift ]; then
    exec build/app/quadratschrift "$@"
fi
exec build/cli/quadratschrift-cli --help
