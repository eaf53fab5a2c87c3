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
  # Headless, the control logs on to the simulated historian, fetches the 30-minute window, trends two
  # minutes of pushed values on from it, and is photographed.
  QT_QPA_PLATFORM=offscreen "$trend" --demo --demo-seconds 120 --screenshot "$out" "$@"
else
  "$trend" --demo "$@"
fi
