#!/usr/bin/env bash
# A private PostgreSQL cluster for the tests: a temporary folder, a Unix
# socket in it (no TCP port), trust authentication for the local user.
#   eval "$(scripts/postgres-essai.sh demarrer)"   # exports KELVRA_ESSAI_POSTGRES and KELVRA_ESSAI_PG_DOSSIER
#   scripts/postgres-essai.sh arreter "$KELVRA_ESSAI_PG_DOSSIER"
# The server never runs as root: under root it runs as the user "postgres"
# (created by the Debian package), which owns the folder.
set -euo pipefail
bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
if [[ -z "$bin" ]]; then
  echo "postgres-essai : PostgreSQL n'est pas installé (paquet postgresql)" >&2
  exit 1
fi
comme() {
  if [[ $(id -u) -eq 0 ]]; then runuser -u postgres -- "$@"; else "$@"; fi
}
case "${1:-}" in
  demarrer)
    dossier=$(mktemp -d /tmp/kelvra-pg.XXXXXX)
    chmod 755 "$dossier"
    if [[ $(id -u) -eq 0 ]]; then chown postgres: "$dossier"; fi
    utilisateur=$([[ $(id -u) -eq 0 ]] && echo postgres || id -un)
    comme "$bin/initdb" -D "$dossier/donnees" -U "$utilisateur" --auth=trust -E UTF8 --locale=C.UTF-8 >"$dossier/initdb.log" 2>&1 \
      || { cat "$dossier/initdb.log" >&2; exit 1; }
    comme "$bin/pg_ctl" -D "$dossier/donnees" -l "$dossier/serveur.log" -w \
      -o "-k $dossier -c listen_addresses='' -c max_connections=200 -c fsync=off" start >/dev/null \
      || { cat "$dossier/serveur.log" >&2; exit 1; }
    comme "$bin/createdb" -h "$dossier" -U "$utilisateur" kelvra_essai
    echo "export KELVRA_ESSAI_PG_DOSSIER=$dossier"
    echo "export KELVRA_ESSAI_POSTGRES='postgresql:///kelvra_essai?host=${dossier//\//%2F}&user=$utilisateur'"
    ;;
  arreter)
    dossier=${2:?dossier du cluster}
    comme "$bin/pg_ctl" -D "$dossier/donnees" -m fast -w stop >/dev/null || true
    rm -rf "$dossier"
    ;;
  *)
    echo "usage : $0 demarrer | arreter DOSSIER" >&2
    exit 2
    ;;
esac
