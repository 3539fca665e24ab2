#!/usr/bin/env bash
# Sets everything up, builds and runs the whole test suite: a normal build, a
# build with AddressSanitizer and UndefinedBehaviorSanitizer, and the fuzz
# targets (built with clang, not run here).
set -euo pipefail
racine=$(cd "$(dirname "$0")/.." && pwd)
"$racine/scripts/installer.sh"
export QT_QPA_PLATFORM=offscreen

echo "== Construction et tests"
"$racine/scripts/construire.sh" "$racine/build-tests" -DCMAKE_BUILD_TYPE=RelWithDebInfo
ctest --test-dir "$racine/build-tests" --output-on-failure -j"$(nproc)"

echo "== Construction et tests sous AddressSanitizer et UndefinedBehaviorSanitizer"
"$racine/scripts/construire.sh" "$racine/build-asan" -DCMAKE_BUILD_TYPE=Debug -DKELVRA_SANITIZE=ON -DKELVRA_BENCH=OFF
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  LSAN_OPTIONS=suppressions="$racine/scripts/lsan.supp" \
  ctest --test-dir "$racine/build-asan" --output-on-failure -j"$(nproc)"

echo "== Cibles de fuzzing (construction seule)"
"$racine/scripts/construire.sh" "$racine/build-fuzz" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++ -DKELVRA_FUZZ=ON -DKELVRA_TESTS=OFF -DKELVRA_BENCH=OFF
