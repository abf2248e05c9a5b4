#!/usr/bin/env bash
# Fetches the rounded interface font (Nunito, OFL) into third_party/fonts/.
# The npm package carries one TTF per weight; the game loads the upright ones.
# Runs once: a later call finds the files and does nothing.
set -euo pipefail

ROOT="$(cd "$(dirname "$0")/.." && pwd)"
DEST="$ROOT/third_party/fonts"
PACKAGE="@expo-google-fonts/nunito"
WEIGHTS=(200ExtraLight 300Light 400Regular 500Medium 600SemiBold 700Bold 800ExtraBold 900Black)

have_all() {
  for w in "${WEIGHTS[@]}"; do
    [ -f "$DEST/Nunito_${w}.ttf" ] || return 1
  done
}

if have_all; then
  exit 0
fi

if ! command -v npm >/dev/null 2>&1; then
  echo "fonts.sh: npm is not installed; run scripts/deps.sh first." >&2
  exit 1
fi

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

echo "Fetching $PACKAGE from the npm registry"
if ! (cd "$WORK" && npm pack --silent "$PACKAGE" >pack.log 2>&1); then
  echo "fonts.sh: could not fetch $PACKAGE (is the npm registry reachable?)" >&2
  sed 's/^/  npm: /' "$WORK/pack.log" >&2 || true
  exit 1
fi

TARBALL="$(ls "$WORK"/*.tgz 2>/dev/null | head -n 1)"
if [ -z "$TARBALL" ]; then
  echo "fonts.sh: npm produced no package archive" >&2
  exit 1
fi
tar -xzf "$TARBALL" -C "$WORK"

mkdir -p "$DEST"
for w in "${WEIGHTS[@]}"; do
  src="$(find "$WORK/package" -name "Nunito_${w}.ttf" | head -n 1)"
  if [ -z "$src" ]; then
    echo "fonts.sh: the package has no Nunito_${w}.ttf" >&2
    exit 1
  fi
  cp "$src" "$DEST/"
done
find "$WORK/package" -iname 'OFL*.txt' -o -iname 'LICENSE*' | head -n 1 | xargs -r -I{} cp {} "$DEST/LICENSE-Nunito.txt"
echo "Nunito fonts are in $DEST"
