#!/usr/bin/env bash
# Sets everything up, builds, and starts Module_Kelvra in normal mode on the
# demo quote, under French regional settings. The module works on a copy of
# the demo files (in build/demo/), so the repository's files stay as they are.
#   scripts/demo.sh            normal mode on demo/devis-demo.xml
#   scripts/demo.sh ADMIN      administration mode
set -euo pipefail
racine=$(cd "$(dirname "$0")/.." && pwd)
"$racine/scripts/installer.sh"
"$racine/scripts/construire.sh" "$racine/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELVRA_TESTS=OFF -DKELVRA_BENCH=OFF

copie="$racine/build/demo"
rm -rf "$copie"
mkdir -p "$copie"
cp -r "$racine/build/run/." "$copie/"
cp "$racine/demo/config-demo.ini" "$copie/config.ini"
cp "$racine/demo/devis-demo.xml" "$copie/devis.xml"

# French regional settings for the module alone (Qt reads them from these
# variables; no system locale needs to be installed).
francais=(env LANG=fr_FR.UTF-8 LC_ALL=fr_FR.UTF-8)
cd "$copie"
if [[ "${1:-}" == "ADMIN" ]]; then
  exec "${francais[@]}" ./Module_Kelvra ADMIN "$copie/config.ini"
fi
echo "Devis de démonstration : $copie/devis.xml (réécrit par « Valider »)"
exec "${francais[@]}" ./Module_Kelvra MAJ "$copie/config.ini" "$copie/devis.xml"
