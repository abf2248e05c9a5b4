#!/usr/bin/env bash
# Installs what is missing, builds in Release and starts the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
if [ -x build/app/corvandelle ]; then
  exec build/app/corvandelle "$@"
fi
# Until the game window exists, show the level tool, which is what the build delivers so far.
echo "The game window is not built yet; starting levelkit instead."
exec build/tools/levelkit/levelkit help
