#!/usr/bin/env bash
# Runs clang-tidy (the checks of .clang-tidy) over the sources of src/, tools/ and
# bench/, with their headers, and fails on any finding. PLUMARIS_TIDY_SCOPE says
# over which:
#   all      every source (continuous integration: .ci/run sets it);
#   changed  (the default) the sources changed since the branch left main (the
#            merge base with main, or origin/main in a clone) and those that
#            include a changed header, committed or not; every source when there
#            is no main to compare with.
# It reads the compile database of the build folder (PLUMARIS_BUILD_DIR, default
# build/), configured here when it has none; nothing needs to be built first.
# PLUMARIS_JOBS limits the parallel runs.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT="$(pwd)"
BUILD_DIR="${PLUMARIS_BUILD_DIR:-build}"
SCOPE="${PLUMARIS_TIDY_SCOPE:-changed}"
case "$SCOPE" in
  all | changed) ;;
  *)
    echo "clang-tidy: PLUMARIS_TIDY_SCOPE is 'all' or 'changed', not '$SCOPE'" >&2
    exit 2
    ;;
esac

if [ ! -f "$BUILD_DIR/compile_commands.json" ]; then
  cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi

escape() { printf '%s' "$1" | sed 's/[][\.*^$+?(){}|]/\\&/g'; }
# The sources' own folders, never the generated files under the build folder.
OURS="^$(escape "$ROOT")/(src|tools|bench)/"
FILES="$OURS"

if [ "$SCOPE" = changed ]; then
  base=""
  for main in main origin/main; do
    if base=$(git merge-base HEAD "$main" 2>/dev/null); then
      break
    fi
  done
  if [ -n "$base" ]; then
    mapfile -t changed < <({
      git diff --name-only --diff-filter=d "$base" -- src tools bench
      git ls-files -o --exclude-standard -- src tools bench
    } | grep -E '\.(cpp|h)$' | sort -u)
    # A changed header is checked through the sources that include it: the
    # includes are written from src/ ("store/database.h") or beside the file.
    sources=()
    for file in "${changed[@]}"; do
      case "$file" in
        *.cpp) sources+=("$file") ;;
        *.h)
          mapfile -t includers < <(git grep -l -F -e "\"${file#src/}\"" -e "\"$(basename "$file")\"" \
            -- 'src/*.cpp' 'tools/*.cpp' 'bench/*.cpp' || true)
          sources+=("${includers[@]}")
          ;;
      esac
    done
    if [ ${#sources[@]} -eq 0 ]; then
      echo "clang-tidy: no source changed since $(git rev-parse --short "$base") (PLUMARIS_TIDY_SCOPE=all checks every one)."
      exit 0
    fi
    mapfile -t sources < <(printf '%s\n' "${sources[@]}" | sort -u)
    FILES="^$(escape "$ROOT")/($(for f in "${sources[@]}"; do escape "$f"; echo; done | paste -sd '|'))$"
    echo "clang-tidy: ${#sources[@]} source(s) changed since $(git rev-parse --short "$base") or including a changed header."
  fi
fi

LOG="$(mktemp)"
trap 'rm -f "$LOG"' EXIT

status=0
run-clang-tidy -p "$BUILD_DIR" -quiet -header-filter "$OURS" -j "${PLUMARIS_JOBS:-$(nproc)}" \
  "$FILES" >"$LOG" 2>&1 || status=$?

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
