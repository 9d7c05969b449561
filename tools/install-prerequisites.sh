#!/usr/bin/env bash
# Installs, on Debian 12, whatever the build and the tests need and the machine lacks. Uses sudo when not root.
set -euo pipefail
packages=(
  cmake ninja-build python3 g++ g++-multilib g++-mingw-w64-i686 binutils-mingw-w64-i686 googletest  # builds, tests
  wine wine32:i386  # the Windows build's tests
)
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
echo "Installing: ${missing[*]}"
dpkg --print-foreign-architectures | grep -qx i386 || "${as_root[@]}" dpkg --add-architecture i386
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
