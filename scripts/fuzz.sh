#!/usr/bin/env bash
# Builds the libFuzzer programs with clang (the `fuzz` preset, build-fuzz/) and runs one of them.
#
#   bash scripts/fuzz.sh <target> <seconds> [libFuzzer options...]
#
# <target> is a program of fuzz/ (fuzz_history_windows, fuzz_value_text, fuzz_property_file, fuzz_web_answer). The run starts from the kept
# corpus tests/fixtures/fuzz/<target>/ and the seed files taken from the repository, keeps what it finds in
# build-fuzz/corpus/<target>/ and writes a crashing input to build-fuzz/findings/<target>/. With <seconds>
# 0 it only replays the kept corpus and the seeds once, which is the quick check after a change.
# FUZZ_JOBS=N runs N processes at once (libFuzzer's -jobs and -workers).
# Installs what it needs with apt-get first: clang, and libclang-rt-14-dev, which holds libFuzzer for clang 14.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
target="${1:?usage: fuzz.sh <target> <seconds> [libFuzzer options...]}"
seconds="${2:?usage: fuzz.sh <target> <seconds> [libFuzzer options...]}"
shift 2

if [ ! -f "$root/fuzz/$target.cpp" ]; then
  echo "fuzz.sh: no fuzz/$target.cpp; the targets are:" $(cd "$root/fuzz" && ls *.cpp | sed 's/\.cpp$//') >&2
  exit 2
fi

packages=(clang libclang-rt-14-dev cmake ninja-build qt6-base-dev qt6-declarative-dev libgl-dev libexpat1-dev)
missing=()
for pkg in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

cd "$root"
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --parallel "$(nproc)" --target "$target"

build="$root/build-fuzz"
kept="$root/tests/fixtures/fuzz/$target"
seeds="$build/seeds/$target"
corpus="$build/corpus/$target"
findings="$build/findings/$target"
mkdir -p "$kept" "$seeds" "$corpus" "$findings"

# Seeds from the repository's own files: the shipped window list for the loader; for the value texts, each
# value of the README's property file and each quoted string of the script tests.
case "$target" in
  fuzz_history_windows)
    cp "$root/config/Quorvel.xml" "$seeds/" ;;
  fuzz_value_text)
    n=0
    { sed -n '/^\[GraphOCX\]/,/^```/s/^[A-Za-z]*=//p' "$root/README.md"
      grep -rhoE "\"[-+0-9.eE :TNaInfy]{1,32}\"" "$root/tests" | tr -d '"'
    } | sort -u | while IFS= read -r value; do
      n=$((n + 1)); printf '%s' "$value" >"$seeds/repo-$n"
    done ;;
  fuzz_property_file)
    # The README's property file; the kept corpus adds hand-edited ones.
    sed -n '/^\[GraphOCX\]/,/^```/{/^```/d;p}' "$root/README.md" >"$seeds/readme.ini" ;;
esac

options=(-artifact_prefix="$findings/" -print_final_stats=1 -timeout=10 -rss_limit_mb=2048)
[ -f "$root/fuzz/$target.dict" ] && options+=(-dict="$root/fuzz/$target.dict")
if [ "$seconds" -eq 0 ]; then
  options+=(-runs=0)
  dirs=("$kept" "$seeds")
else
  options+=(-max_total_time="$seconds")
  dirs=("$corpus" "$kept" "$seeds")
  if [ -n "${FUZZ_JOBS:-}" ]; then
    options+=(-jobs="$FUZZ_JOBS" -workers="$FUZZ_JOBS")
  fi
fi
# The control runs without a display; the readers need none, but Qt may look for a platform.
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
"$build/$target" "${options[@]}" "$@" "${dirs[@]}"
