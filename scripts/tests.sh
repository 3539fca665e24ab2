#!/usr/bin/env bash
# Sets everything up, builds and runs the whole test suite: a normal build, a
# build with AddressSanitizer and UndefinedBehaviorSanitizer, and the fuzz
# targets (built with clang and run over their seed corpus only; long fuzzing
# runs are done by hand). The engine, data, launch and command-line suites run
# twice in the normal build: on the file and on a private PostgreSQL server
# (a temporary cluster on a Unix socket, stopped at the end).
set -euo pipefail
racine=$(cd "$(dirname "$0")/.." && pwd)
"$racine/scripts/installer.sh"
export QT_QPA_PLATFORM=offscreen

echo "== Construction et tests"
"$racine/scripts/construire.sh" "$racine/build-tests" -DCMAKE_BUILD_TYPE=RelWithDebInfo
journal=$(mktemp)
KELVRA_ESSAI_PG_DOSSIER=
trap 'rm -f "$journal"; [[ -n "$KELVRA_ESSAI_PG_DOSSIER" ]] && "$racine/scripts/postgres-essai.sh" arreter "$KELVRA_ESSAI_PG_DOSSIER"' EXIT
echo "-- serveur PostgreSQL privé pour les suites sur les deux moteurs"
eval "$("$racine/scripts/postgres-essai.sh" demarrer)"
ctest --test-dir "$racine/build-tests" --output-on-failure -j"$(nproc)" | tee "$journal"

echo "== Construction et tests sous AddressSanitizer et UndefinedBehaviorSanitizer"
"$racine/scripts/construire.sh" "$racine/build-asan" -DCMAKE_BUILD_TYPE=Debug -DKELVRA_SANITIZE=ON -DKELVRA_BENCH=OFF
# The server's suites ran above; here the engines' code is checked on the file.
env -u KELVRA_ESSAI_POSTGRES ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS=suppressions="$racine/scripts/lsan.supp" \
  ctest --test-dir "$racine/build-asan" --output-on-failure -j"$(nproc)" | tee -a "$journal"

echo "== Cibles de fuzzing (construction, puis passage sur le corpus de départ)"
"$racine/scripts/construire.sh" "$racine/build-fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DKELVRA_FUZZ=ON -DKELVRA_TESTS=OFF -DKELVRA_BENCH=OFF
for cible in fuzz_xml_texte fuzz_xml_octets fuzz_xml_blocs; do
  "$racine/build-fuzz/fuzz/$cible" -runs=0 "$racine/fuzz/corpus/xml" 2>&1 | tail -n 1
done
"$racine/build-fuzz/fuzz/fuzz_lecteur_entree" -runs=0 "$racine/fuzz/corpus/lecteur" 2>&1 | tail -n 1

# One closing line for both test runs.
awk '/tests failed out of/ { echecs += $4; total += $NF }
     END { printf "Tests: %d passed, %d failed\n", total - echecs, echecs }' "$journal"
