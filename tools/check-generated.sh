#!/usr/bin/env bash
# Fails when the committed parser sources under zyrbase/parser/generated/ differ from what
# Bison makes of the grammar. The grammar is regenerated into a temporary folder with the same
# relative paths (and the same command) as the committed sources were made from the
# repository root; run with --update to write the result over the committed sources.
set -euo pipefail
cd "$(dirname "$0")/.."

grammar=zyrbase/parser/Zyr_Grammar.y
out=zyrbase/parser/generated
if ! command -v bison >/dev/null 2>&1; then
  echo "check-generated: bison is not installed" >&2
  exit 1
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/$out" "$tmp/$(dirname "$grammar")"
cp "$grammar" "$tmp/$grammar"
(cd "$tmp" && bison -l -o "$out/Zyr_Grammar.cpp" --header="$out/Zyr_Grammar.h" "$grammar")

if [ "${1:-}" = "--update" ]; then
  cp "$tmp/$out/Zyr_Grammar.cpp" "$tmp/$out/Zyr_Grammar.h" "$out/"
  echo "check-generated: $out updated"
  exit 0
fi
if ! diff -ru "$out" "$tmp/$out"; then
  echo "check-generated: $out differs from what $grammar generates (run tools/check-generated.sh --update)" >&2
  exit 1
fi
echo "check-generated: $out matches $grammar"
