#!/usr/bin/env bash
# Sets everything up, builds, and starts Module_Kelvra in normal mode on the
# demo quote, under French regional settings. The module works on a copy of
# the demo files (in build/demo/), so the repository's files stay as they are.
#   scripts/demo.sh            normal mode on the quote in progress
#                              (demo/devis-demo-en-cours.xml): lines priced,
#                              one of them since revised in the base (red row)
#   scripts/demo.sh NEUF       normal mode on the host's fresh quote
#                              (demo/devis-demo.xml): the pose is asked, then
#                              the tariffs are proposed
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
if [[ "${1:-}" == "NEUF" ]]; then
  cp "$racine/demo/devis-demo.xml" "$copie/devis.xml"
else
  cp "$racine/demo/devis-demo-en-cours.xml" "$copie/devis.xml"
fi

# French regional settings for the module alone (Qt reads them from these
# variables; no system locale needs to be installed).
francais=(env LANG=fr_FR.UTF-8 LC_ALL=fr_FR.UTF-8)
cd "$copie"
if [[ "${1:-}" == "ADMIN" ]]; then
  exec "${francais[@]}" ./Module_Kelvra ADMIN "$copie/config.ini"
fi
echo "Devis de démonstration : $copie/devis.xml (réécrit par « Valider »)"
exec "${francais[@]}" ./Module_Kelvra MAJ "$copie/config.ini" "$copie/devis.xml"
