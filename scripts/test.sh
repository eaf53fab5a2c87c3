#!/usr/bin/env bash
# Sets up (packages, build) and runs every test headless.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
export QT_QPA_PLATFORM=offscreen
cd "$QUORVEL_BUILD"
ctest --output-on-failure --parallel "$(nproc)" --timeout 300
