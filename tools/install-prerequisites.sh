#!/usr/bin/env bash
# install-prerequisites.sh [plugins|all]: installs, on Debian 12, what building the plug-ins (plugins) or building
# and running every test and tool (all, the default) needs and the machine lacks. Uses sudo when not root.
set -euo pipefail
packages=(cmake ninja-build python3 g++-mingw-w64-i686 binutils-mingw-w64-i686)  # the plug-ins
if [ "${1:-all}" = all ]; then
  packages+=(
    g++ g++-multilib googletest wine wine32:i386  # the tests, natively and under Wine
    clang libclang-rt-14-dev valgrind  # fuzzing and benchmarks
    clang-14 lld-14 llvm-14  # the host of the platform's own C++ ABI
    nlohmann-json3-dev libstb-dev chromium imagemagick nodejs  # the playground
    ffmpeg  # ffprobe, which reads a clip's frames and duration in the page's tests
    emscripten  # the live page's WebAssembly engine
    time  # the playground's memory check
  )
  # Debian's nodejs comes without npm; a machine with another Node.js build may have npm already.
  command -v npm >/dev/null || packages+=(npm)
fi
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0
as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)
echo "Installing: ${missing[*]}"
case " ${missing[*]} " in
  *:i386*) dpkg --print-foreign-architectures | grep -qx i386 || "${as_root[@]}" dpkg --add-architecture i386 ;;
esac
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
