#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test and the fuzz targets; exits non-zero when any fails.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
(cd build && ctest --output-on-failure --parallel "$(nproc)" --timeout 600)

# The fuzz targets: a second build with clang and the sanitizers, each target over its seed corpus and
# then fuzzing briefly (see README, Fuzzing).
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DCORVANDELLE_FUZZ=ON
cmake --build build-fuzz --parallel "$(nproc)"
(cd build-fuzz && ctest -L fuzz --output-on-failure --parallel "$(nproc)")
