#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the Debian packages listed in packages.txt that are not there yet.
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t Pakete < <(sed -e 's/#.*//' -e 's/[[:space:]]//g' -e '/^$/d' packages.txt)
Fehlend=()
for Paket in "${Pakete[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$Paket" 2>/dev/null | grep -q 'install ok installed'; then
        Fehlend+=("$Paket")
    fi
done
[ ${#Fehlend[@]} -eq 0 ] && exit 0

echo "Installiere: ${Fehlend[*]}"
Als=()
[ "$(id -u)" -ne 0 ] && Als=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${Als[@]}" apt-get update -q
"${Als[@]}" apt-get install -y -q --no-install-recommends "${Fehlend[@]}"
