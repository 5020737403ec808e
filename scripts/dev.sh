#!/usr/bin/env bash
# Sets up a Debian 12 machine, builds Prismora, and then starts it (run) or
# runs the whole test suite (test).
set -euo pipefail

usage() { echo "usage: $0 run|test" >&2; exit 2; }
[ $# -eq 1 ] || usage
mode=$1
case "$mode" in run|test) ;; *) usage ;; esac

top=$(cd "$(dirname "$0")/.." && pwd)
build="$top/build"

packages=(
  build-essential cmake ninja-build pkg-config
  qtbase5-dev qttools5-dev qttools5-dev-tools
  libhidapi-dev libusb-1.0-0-dev libmosquitto-dev libssl-dev mosquitto qt5keychain-dev
  libpulse-dev libfftw3-dev pulseaudio pulseaudio-utils
  libbenchmark-dev ccache
  # Packages come without their recommendations: xvfb-run needs xauth,
  # which xvfb only recommends.
  xvfb xauth x11-utils xdotool openssl imagemagick
  libudev-dev libxtst-dev
  clang libclang-rt-14-dev lld
  desktop-file-utils
  # The pages are laid out for Arial: Liberation Sans has its widths, and
  # fontconfig gives it for "Arial". Needed wherever the program runs.
  fonts-liberation2
  fonts-noto-cjk fonts-thai-tlwg
)

install_packages() {
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
}

install_packages
# Paths below the checkout are hashed relative to it, so checkouts share hits.
export CCACHE_BASEDIR="$top"
# cmake --build runs as many jobs as CMAKE_BUILD_PARALLEL_LEVEL says, if set,
# else as many as Ninja picks (the number of cores plus two).
# PRISMORA_WERROR=ON (as CI sets it) stops the build on a compiler warning.
cmake -S "$top" -B "$build" -G Ninja -DPRISMORA_WERROR="${PRISMORA_WERROR:-OFF}"
if [ "$mode" = test ]; then
  cmake --build "$build"
else
  # Only the program and the files beside it; the tests and benchmarks are
  # built by the test command.
  cmake --build "$build" --target prismora
fi

if [ "$mode" = test ]; then
  export QT_QPA_PLATFORM=offscreen
  # CMAKE_BUILD_PARALLEL_LEVEL limits the tests run at once as it limits the
  # build jobs above.
  jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc 2>/dev/null || echo 2)}
  # Each test runs once: a test that fails now and then is mended, not run
  # again until it passes.
  ctest --test-dir "$build" --output-on-failure -j "$jobs" </dev/null
else
  cd "$build/app"
  exec ./prismora
fi
