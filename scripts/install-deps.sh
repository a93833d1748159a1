#!/usr/bin/env bash
# Installs the Debian packages that building and running Plumaris need; with
# --test also those only the test command uses (the style check, clang-tidy, the
# declaration-template generator, the PDF reader the paper's tests read their
# files back with, and what the check of the installed program and its packages
# runs: the AppStream and menu-entry validators, xdotool to find the window);
# --package and --test also what cpack needs for the Debian package
# (dpkg-shlibdeps, file).
# Idempotent: only missing packages are installed, and the package lists are
# refreshed once, only when something is missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-image-formats-plugins qt6-l10n-tools
  libsqlitecpp-dev libsqlite3-dev libzip-dev libpugixml-dev libspdlog-dev
  libicu-dev uuid-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libxcb1-dev xvfb xauth imagemagick python3 python3-openpyxl
  fonts-noto-color-emoji fonts-noto-core fonts-dejavu-core
)
PACKAGE_PACKAGES=(dpkg-dev file)
TEST_PACKAGES=(clang-format clang-tidy libxlsxwriter-dev poppler-utils
  appstream desktop-file-utils xdotool)
case "${1:-}" in
  --test) PACKAGES+=("${PACKAGE_PACKAGES[@]}" "${TEST_PACKAGES[@]}") ;;
  --package) PACKAGES+=("${PACKAGE_PACKAGES[@]}") ;;
esac

missing=()
for pkg in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$pkg")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi

echo "A instalar pacotes em falta: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends "${missing[@]}"
