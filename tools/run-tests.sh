#!/usr/bin/env bash
# Runs every test, installing what the machine lacks first: the native build under AddressSanitizer and
# UndefinedBehaviorSanitizer and optimised without them, the Windows build of the same suite under Wine against its
# .mvx files, a host of the platform's own C++ ABI against the same files, every fuzz harness for a bounded time, the
# live page's WebAssembly engine under node, the release zip, and the live page in headless Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-prerequisites.sh
cmake --workflow --preset native
cmake --workflow --preset native-fast  # the same suite optimised without sanitizers, the playground's memory check
cmake --workflow --preset windows
cmake --workflow --preset msvc-abi-host  # the windows build's .mvx under Wine from a host of the platform's own C++ ABI
cmake --workflow --preset fuzz
cmake --workflow --preset wasm  # the engine under node, byte for byte as the native playground
cmake --workflow --preset release  # the release zip for game makers, unpacked and run under Wine
cmake --workflow --preset readme  # the README's lists, and every command it shows run on a clean clone of its own
(cd tests/playground && npm ci --no-audit --no-fund --silent && node --test ./*.test.mjs)  # the live page in a browser
