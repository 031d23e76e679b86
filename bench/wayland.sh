#!/usr/bin/env bash
# Pelmora's CPU on a Wayland desktop beside its CPU on X11, in one run: the test screen producer
# (tests/wayland/producent.cpp) casts a 3840x2160 stream offering 60 frames a second through the
# real portal frontend and the test backend, its pointer moving every 50 ms; on X11 the X pointer
# moves every 50 ms over a picture on the X screen. Picking and the magnifier on in both. As
# mutter and KWin do, the producer sends no faster than the rate agreed with Pelmora (printed).
# PELMORA_STRUMIENIE=2: two such streams side by side, as two monitors.
#   CPU  percent of one core over 20 s (utime + stime from /proc/PID/stat), the median of five
#        runs, the two taking turns
# Also the start-up on X11 (launch to a mapped window, bench/czas_startu.cpp), median of five.
# --gnome: on the real GNOME desktop instead (tests/wayland/gnome: mutter headless with Xwayland,
# PipeWire and xdg-desktop-portal-gnome, as an unprivileged user): the desktop's CPU and Pelmora's
# with the pointer moving and one window animating, picking on, beside Pelmora not running and
# Pelmora with picking and following off, with its water moving and still (bench/gnome.py, three
# rounds taking turns), and
# Pelmora's X11 figure from the same run (five runs first).
# Usage: bench/wayland.sh [--gnome]
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -z "${PELMORA_BENCH_INNER:-}" ]; then
  scripts/install-deps test
  cmake --preset release >/dev/null
  cmake --build --preset release --target pelmora producent pelmora_czas_startu >/dev/null
  if [ "${1:-}" = --gnome ]; then
    echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
    x11=$(env -u DISPLAY PELMORA_BENCH_INNER=x11 scripts/with-x "$0" | tail -1)
    echo "Pelmora on X11 (% of one core, median of five): $x11"
    gnome=$(tests/wayland/gnome/sesja_gnome.sh /usr/bin/python3 "$PWD/bench/gnome.py" "$PWD/build/release/pelmora" 20 3 \
      2>/dev/null | tee /dev/stderr | awk '/^PELMORA_GNOME/ {print $2}')
    [ -n "$gnome" ] || exit 1
    echo "Pelmora picking: GNOME $gnome, X11 $x11, ratio $(awk -v a="$gnome" -v b="$x11" 'BEGIN {printf "%.2f", a / b}')"
    echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
    exit
  fi
  env -u DISPLAY PELMORA_BENCH_INNER=1 PELMORA_STRUMIENIE="${PELMORA_STRUMIENIE:-1}" scripts/with-x dbus-run-session -- tests/wayland/sesja.sh \
    build/release/tests/producent 3840 2160 60 -- "$0" "$@"
  exit
fi

PELMORA=build/release/pelmora
STARTUP=build/release/bench/pelmora_czas_startu
TICK=$(getconf CLK_TCK)
RUNS=5
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

# The X pointer, or the test screen's, every 50 ms for the given seconds.
move_x() {
  local steps=$(($1 * 20)) args=() i
  for ((i = 0; i < steps; i++)); do
    args+=(mousemove $((400 + (i * 7) % 400)) $((300 + (i * 13) % 300)) sleep 0.05)
  done
  xdotool "${args[@]}"
}
move_cast() {
  local steps=$(($1 * 20)) i
  for ((i = 0; i < steps; i++)); do
    echo "kursor $((400 + (i * 7) % 400)) $((300 + (i * 13) % 300))" >"$PELMORA_PRODUCENT_0"
    sleep 0.05
  done
}

# CPU percent of one run: "x11" or "wayland".
run() {
  local kind=$1 cfg pid c0 c1
  cfg="$work/$kind-$RANDOM"
  mkdir -p "$cfg"
  if [ "$kind" = wayland ]; then
    XDG_CONFIG_HOME="$cfg" XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=wayland-bench "$PELMORA" >/dev/null 2>&1 &
  else
    XDG_CONFIG_HOME="$cfg" XDG_SESSION_TYPE=x11 "$PELMORA" >/dev/null 2>&1 &
  fi
  pid=$!
  until xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; do sleep 0.05; done
  sleep 3 # start-up, and the cast under way
  c0=$(cpu_ticks "$pid")
  if [ "$kind" = wayland ]; then move_cast 20; else move_x 20; fi
  c1=$(cpu_ticks "$pid")
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  awk -v d=$((c1 - c0)) -v t="$TICK" 'BEGIN {printf "%.2f\n", 100 * d / t / 20}'
}

# A picture on the X screen too, so that the magnifier changes as it follows on both.
convert -size 1280x1024 plasma:fractal "$work/pulpit.png"
display -window root "$work/pulpit.png" || true # sets the background, then exits with 1
if [ "$PELMORA_BENCH_INNER" = x11 ]; then
  x=()
  for _ in $(seq $RUNS); do x+=("$(run x11)"); done
  echo "X11 runs: ${x[*]}" >&2
  printf '%s\n' "${x[@]}" | median
  exit
fi
echo "kursor 500 400" >"$PELMORA_PRODUCENT_0"
[ -n "${PELMORA_PRODUCENT_1:-}" ] && echo "poza" >"$PELMORA_PRODUCENT_1"
x=() w=()
for _ in $(seq $RUNS); do
  x+=("$(run x11)")
  w+=("$(run wayland)")
done
xm=$(printf '%s\n' "${x[@]}" | median)
wm=$(printf '%s\n' "${w[@]}" | median)
echo "CPU runs (% of one core): X11 ${x[*]}; Wayland cast ${w[*]}"
echo "CPU (% of one core, median): X11 $xm, Wayland cast $wm, ratio $(awk -v a="$wm" -v b="$xm" 'BEGIN {printf "%.2f", a / b}')"
s=()
for _ in $(seq $RUNS); do
  cfg="$work/start-$RANDOM"
  mkdir -p "$cfg"
  s+=("$(XDG_CONFIG_HOME="$cfg" XDG_SESSION_TYPE=x11 "$STARTUP" "$PELMORA" 2>/dev/null)")
done
echo "start-up on X11 (ms, median of $RUNS): $(printf '%s\n' "${s[@]}" | median) (runs ${s[*]})"
# The rates the producer agreed with the program, frames a second (one line per cast).
for f in "$PELMORA_PRODUCENT_0" "${PELMORA_PRODUCENT_1:-}"; do
  if [ -n "$f" ]; then
    awk '/^tempo/ {n[$2]++} END {for (t in n) printf "frames sent at %s a second (%d casts)\n", t, n[t]}' "$f.log"
  fi
done
