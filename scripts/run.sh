#!/usr/bin/env bash
# Sets up (packages, build) and runs the container window with a live trend control.
# Without a display it runs offscreen and writes a PNG of the control, printing its path.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
trend="$QUORVEL_BUILD/quorvel-trend"
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  out="${QUORVEL_SCREENSHOT:-$QUORVEL_BUILD/quorvel-trend.png}"
  QT_QPA_PLATFORM=offscreen "$trend" --demo --screenshot "$out" "$@"
else
  "$trend" --demo "$@"
fi
