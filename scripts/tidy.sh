#!/usr/bin/env bash
# Runs clang-tidy (the checks of .clang-tidy) over every source of src/, tools/ and
# bench/, with their headers, and fails on any finding. It reads the compile
# database of the build folder (PLUMARIS_BUILD_DIR, default build/), configured
# here when it has none; nothing needs to be built first. PLUMARIS_JOBS limits the
# parallel runs.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT="$(pwd)"
BUILD_DIR="${PLUMARIS_BUILD_DIR:-build}"

if [ ! -f "$BUILD_DIR/compile_commands.json" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi

# The sources' own folders, never the generated files under the build folder.
OURS="^$(printf '%s' "$ROOT" | sed 's/[][\.*^$+?(){}|]/\\&/g')/(src|tools|bench)/"
LOG="$(mktemp)"
trap 'rm -f "$LOG"' EXIT

status=0
run-clang-tidy -p "$BUILD_DIR" -quiet -header-filter "$OURS" -j "${PLUMARIS_JOBS:-$(nproc)}" \
  "$OURS" >"$LOG" 2>&1 || status=$?

# Only the findings, without colours, the command lines or the counts of
# suppressed warnings from system headers.
sed -r 's/\x1b\[[0-9;]*m//g' "$LOG" |
  grep -Ev '^(clang-tidy(-[0-9]+)? .* -p=|[0-9]+ warnings? (and [0-9]+ errors? )?generated\.$|Suppressed [0-9]+ warnings|Use -header-filter=|Error while processing )' ||
  true

if [ "$status" -ne 0 ] || grep -Eq '(warning|error): ' "$LOG"; then
  echo "clang-tidy: findings above (scripts/tidy.sh)." >&2
  exit 1
fi
echo "clang-tidy: no findings."
