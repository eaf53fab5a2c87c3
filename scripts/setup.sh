#!/usr/bin/env bash
# Installs the Debian packages Quorvel needs (only those missing), then configures and builds.
# Sourced by run.sh and test.sh so each of them works on a fresh Debian 12 machine.
set -euo pipefail

QUORVEL_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
QUORVEL_BUILD="${QUORVEL_BUILD:-$QUORVEL_ROOT/build}"

QUORVEL_PACKAGES=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-declarative-dev libgl-dev
  qt6-tools-dev qt6-tools-dev-tools dpkg-dev file
  libexpat1-dev libcurl4-openssl-dev libcpp-httplib-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fontconfig fonts-dejavu-core fonts-liberation2
  xauth time
)

quorvel_install_packages() {
  local missing=()
  for pkg in "${QUORVEL_PACKAGES[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$pkg")
    fi
  done
  if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
  fi
}

# The `default` preset: RelWithDebInfo, warnings as errors. QUORVEL_BUILD moves the build; a caller that
# needs only some targets names them in QUORVEL_TARGETS (all of them otherwise).
quorvel_build() {
  (cd "$QUORVEL_ROOT" && cmake --preset default -B "$QUORVEL_BUILD" -DQUORVEL_WERROR=ON >/dev/null)
  local targets=()
  for target in ${QUORVEL_TARGETS:-}; do
    targets+=(--target "$target")
  done
  cmake --build "$QUORVEL_BUILD" --parallel "$(nproc)" "${targets[@]}"
}

quorvel_install_packages
quorvel_build
