#!/usr/bin/env bash
# The installed program, as a breeder gets it. Installs the build into a
# temporary prefix and starts it twice as an ordinary user with a fresh home, on
# a virtual display: the first start must create its data in the user's data
# folder (private), show its window and write its log, and leave nothing under
# the prefix; the second must find that data. Then builds the packages with cpack
# and checks what the .deb declares and holds (menu entry, icon, metainfo).
# Run as root (as CI does), it makes a throwaway user for the starts and removes
# it afterwards; run by a user, it starts the program as that user.
#   check-install.sh BUILD_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=$(realpath "${1:-build}")
VERSION=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$BUILD_DIR/CMakeCache.txt")
ARCH=$(dpkg --print-architecture)
# One user per run, so that runs at the same time never share one.
TEST_USER=plumaris-ensaio-$$
MARKER="Plumaris install check"

fail() {
  echo "check-install: $*" >&2
  exit 1
}
[ -n "$VERSION" ] || fail "no project version in $BUILD_DIR/CMakeCache.txt"

WORK=$(mktemp -d /tmp/plumaris-install.XXXXXX)
created_user=""
cleanup() {
  if [ -n "$created_user" ]; then
    userdel "$created_user" || echo "check-install: could not remove the user $created_user" >&2
  fi
  rm -rf "$WORK"
}
trap cleanup EXIT
chmod 755 "$WORK"
PREFIX=$WORK/prefix
HOME_DIR=$WORK/home
RUNTIME_DIR=$WORK/runtime
cp -r scripts/install-check "$WORK/session"

cmake --install "$BUILD_DIR" --prefix "$PREFIX" >/dev/null

# The user the program runs as: never root, whose files the program would not be
# kept from writing anywhere.
if [ "$(id -u)" -eq 0 ]; then
  # A run killed outright left its user; once its folder is gone too (the
  # temporary folders are cleared at boot), nothing of that run goes on.
  getent passwd | awk -F: -v marker="$MARKER" '$5 == marker {print $1 ":" $6}' |
    while IFS=: read -r name home; do
      [ -e "$home" ] || userdel "$name" || true
    done
  useradd --system --no-create-home --home-dir "$HOME_DIR" --shell /usr/sbin/nologin \
    --comment "$MARKER" --user-group "$TEST_USER"
  created_user=$TEST_USER
  as_user=(runuser -u "$TEST_USER" --)
  owner=$TEST_USER
else
  as_user=()
  owner=$(id -un)
fi
mkdir -m 700 "$HOME_DIR" "$RUNTIME_DIR"
# The prefix belongs to the user too, so that "nothing written there" is the
# program's doing and not the file system's refusal.
chown -R "$owner:" "$PREFIX" "$HOME_DIR" "$RUNTIME_DIR"
snapshot() { (cd "$PREFIX" && find . -printf '%M %s %T@ %p\n' | sort); }
installed=$(snapshot)

# runuser keeps nothing of root's environment but what env sets.
start_once() {
  "${as_user[@]}" env -i HOME="$HOME_DIR" PATH=/usr/bin:/bin LANG=C.UTF-8 \
    XDG_RUNTIME_DIR="$RUNTIME_DIR" xvfb-run -a -s "-screen 0 1366x768x24" \
    "$WORK/session/start_once.sh" "$PREFIX/bin/plumaris" "Plumaris v${VERSION//./\\.}" ||
    fail "the installed program did not start and end cleanly: $(cat "$HOME_DIR/program_output.txt" 2>/dev/null)"
}

db_query() { python3 -c 'import sqlite3, sys; print(sqlite3.connect(sys.argv[1]).execute(sys.argv[2]).fetchone()[0])' "$@"; }

# First start.
start_once
DATA=$HOME_DIR/.local/share/Plumaris/data
[ -f "$DATA/app.db" ] || fail "no database in $DATA"
[ "$(db_query "$DATA/app.db" "SELECT app_version FROM app_meta")" = "$VERSION" ] ||
  fail "the database does not record version $VERSION"
grep -q " | INFO | plumaris | A iniciar Plumaris$" "$DATA/logs/plumaris.log" ||
  fail "no start in the log $DATA/logs/plumaris.log"
grep -q '"main_window"' "$DATA/window_state.json" || fail "the window's size was not kept in $DATA"
[ "$(snapshot)" = "$installed" ] || fail "the program wrote under the prefix: $(diff <(echo "$installed") <(snapshot))"
loose=$(find "$HOME_DIR/.local/share/Plumaris" \( -type d ! -perm 700 \) -o \( -type f ! -perm 600 \))
[ -z "$loose" ] || fail "readable by others: $loose"
[ -z "$(find "$HOME_DIR/.local/share/Plumaris" ! -user "$owner")" ] || fail "files of another user in the data folder"

# Second start: the same register, opened again.
created_at=$(db_query "$DATA/app.db" "SELECT created_at FROM app_meta")
python3 -c 'import sqlite3, sys
c = sqlite3.connect(sys.argv[1]); c.execute("UPDATE app_meta SET updated_at = ?", ("2000-01-01 00:00:00",)); c.commit()' "$DATA/app.db"
start_once
[ "$(db_query "$DATA/app.db" "SELECT COUNT(*) FROM app_meta")" = 1 ] || fail "a second register was made"
[ "$(db_query "$DATA/app.db" "SELECT created_at FROM app_meta")" = "$created_at" ] ||
  fail "the second start made a new database"
[ "$(db_query "$DATA/app.db" "SELECT updated_at <> '2000-01-01 00:00:00' FROM app_meta")" = 1 ] ||
  fail "the second start did not open the database"
[ "$(grep -c " | A iniciar Plumaris$" "$DATA/logs/plumaris.log")" = 2 ] || fail "the log does not go on"
[ "$(snapshot)" = "$installed" ] || fail "the second start wrote under the prefix"

# The packages.
(cd "$BUILD_DIR" && cpack -G "DEB;TGZ" -B "$WORK/packages" >"$WORK/cpack.txt" 2>&1) ||
  fail "cpack failed: $(cat "$WORK/cpack.txt")"
DEB=$WORK/packages/plumaris_${VERSION}_${ARCH}.deb
TGZ=$WORK/packages/plumaris_${VERSION}_${ARCH}.tar.gz
{ [ -f "$DEB" ] && [ -f "$TGZ" ]; } || fail "cpack made $(ls "$WORK/packages")"
dpkg-deb --info "$DEB" >"$WORK/info.txt"
for field in "Package: plumaris" "Version: $VERSION" "Architecture: $ARCH"; do
  grep -qx " $field" "$WORK/info.txt" || fail "the package does not declare \"$field\""
done
depends=$(dpkg-deb --field "$DEB" Depends)
for needed in libqt6widgets6 libsqlite3-0 libzip4 qt6-qpa-plugins; do
  echo "$depends" | tr ',' '\n' | sed 's/^ *//; s/ .*//' | grep -qx "$needed" ||
    fail "the package does not depend on $needed: $depends"
done
dpkg-deb --contents "$DEB" | awk '{print $6}' >"$WORK/contents.txt"
entry=$(grep -x './usr/share/applications/[^/]*\.desktop' "$WORK/contents.txt") || fail "no menu entry"
APP_ID=$(basename "$entry" .desktop)
for path in ./usr/bin/plumaris "./usr/share/metainfo/$APP_ID.metainfo.xml" \
  ./usr/share/plumaris/assets/templates/Declaracao_de_Cedencia.xlsx; do
  grep -qx "$path" "$WORK/contents.txt" || fail "the package lacks $path"
done
sizes=$(sed -n "s|^\./usr/share/icons/hicolor/\([0-9]*x[0-9]*\)/apps/$APP_ID\.png$|\1|p" "$WORK/contents.txt")
[ "$(echo "$sizes" | wc -w)" -ge 5 ] || fail "the icon comes in the sizes: $sizes"
tar -tzf "$TGZ" >"$WORK/archive.txt"
for path in bin/plumaris share/plumaris/assets/icons/plumaris_app_icon.png \
  "share/applications/$APP_ID.desktop"; do
  grep -qx "plumaris_${VERSION}_${ARCH}/$path" "$WORK/archive.txt" || fail "the archive lacks $path"
done

# What the desktop reads from it.
dpkg-deb -x "$DEB" "$WORK/unpacked"
SHARE=$WORK/unpacked/usr/share
desktop-file-validate "$SHARE/applications/$APP_ID.desktop" || fail "the menu entry is not valid"
for line in "Name=Plumaris" "X-GNOME-FullName=Plumaris — Registo de aviário" "Exec=plumaris" \
  "Icon=$APP_ID"; do
  grep -qx "$line" "$SHARE/applications/$APP_ID.desktop" || fail "the menu entry lacks \"$line\""
done
appstreamcli validate --no-net "$SHARE/metainfo/$APP_ID.metainfo.xml" >/dev/null ||
  fail "appstreamcli refuses the metainfo: $(appstreamcli validate --no-net "$SHARE/metainfo/$APP_ID.metainfo.xml")"
grep -q "<release version=\"$VERSION\"" "$SHARE/metainfo/$APP_ID.metainfo.xml" ||
  fail "the metainfo does not name version $VERSION"
for size in $sizes; do
  file -b "$SHARE/icons/hicolor/$size/apps/$APP_ID.png" | grep -q "PNG image data, ${size/x/ x }," ||
    fail "the $size icon is $(file -b "$SHARE/icons/hicolor/$size/apps/$APP_ID.png")"
done
echo "check-install: the installed program $VERSION started twice as $owner; the packages hold what a desktop needs"
