#!/usr/bin/env bash
# Configures and builds one configuration of Module_Kelvra.
#   scripts/construire.sh DOSSIER [options cmake...]
set -euo pipefail
racine=$(cd "$(dirname "$0")/.." && pwd)
dossier=$1; shift
cmake -S "$racine" -B "$dossier" -G Ninja "$@" >/dev/null
ninja -C "$dossier" -j"$(nproc)"
