#!/usr/bin/env bash
# Redraws docs/pelmora.png: Pelmora picking from a colourful picture (a plasma in blocks of 5
# pixels, shown left of its window), the pointer resting on the picture. Runs on a private Xvfb
# with a window manager. Usage: docs/zrzut-ekranu.sh BUILD_DIR
set -euo pipefail
cd "$(dirname "$0")/.."
program=$(realpath "${1:?usage: $0 BUILD_DIR}")/pelmora
export PELMORA_PROGRAM=$program PELMORA_DOCS=$PWD/docs
unset DISPLAY
scripts/with-x bash -c '
  set -euo pipefail
  tmp=$(mktemp -d)
  trap "rm -rf $tmp" EXIT
  convert -size 132x192 -seed 12 plasma: -modulate 100,300 -scale 500% "$tmp/obraz.png"
  display -geometry +0+0 "$tmp/obraz.png" &
  obraz=$!
  until xdotool search --onlyvisible --name "^ImageMagick" >/dev/null 2>&1; do sleep 0.1; done
  export XDG_CONFIG_HOME=$tmp
  "$PELMORA_PROGRAM" &
  pid=$!
  win=
  for _ in $(seq 100); do
    win=$(xdotool search --onlyvisible --name "^Pelmora\$" | head -1) && [ -n "$win" ] && break
    sleep 0.1
  done
  xdotool windowmove "$win" 700 150
  xdotool mousemove 420 430
  sleep 2
  import -frame -window "$win" "$tmp/okno.png"
  convert "$tmp/okno.png" -strip "$PELMORA_DOCS/pelmora.png"
  kill "$pid" "$obraz"
  wait "$pid" "$obraz" || true'
file docs/pelmora.png
