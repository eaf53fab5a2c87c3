#!/usr/bin/env bash
# Sets up (packages, build) and runs the container window with a live trend control.
# Without a display it runs offscreen and writes a PNG of the control, printing its path.
set -euo pipefail
# The window needs only the container program (and the history-window list placed beside it).
QUORVEL_TARGETS="quorvel-trend"
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
trend="$QUORVEL_BUILD/quorvel-trend"
# Qt wants a private runtime folder; a bare shell or container often has none.
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  out="${QUORVEL_SCREENSHOT:-$QUORVEL_BUILD/quorvel-trend.png}"
  # Headless, the demo trends 200 seconds of plant data at once, then the control is photographed.
  QT_QPA_PLATFORM=offscreen "$trend" --demo --demo-seconds 200 --screenshot "$out" "$@"
else
  "$trend" --demo --demo-seconds 60 "$@"
fi
