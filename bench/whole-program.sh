#!/usr/bin/env bash
# Whole-program benchmark: Pelmora beside a peer colour picker (gpick's main window), measured in
# one run on one X display with a window manager.
#   CPU    percent of one core over 20 s while another process moves the pointer every 50 ms
#          (utime + stime from /proc/PID/stat); the median of five such runs, the two programs
#          taking turns, since one run varies by a third on a virtual machine
#   memory peak resident set (VmHWM) at the end of those 20 s, the highest of the five
#   start  launch to a mapped window, median of five warm runs, the two programs taking turns
# Usage: bench/whole-program.sh            the comparison
#        bench/whole-program.sh --soak N   Pelmora alone for N seconds, memory at start and end
#        bench/whole-program.sh --floor    Pelmora beside its floor (bench/podloga.cpp): the same
#                                          ticks and X traffic with nothing drawn, CPU as above
#        bench/whole-program.sh --against B... [--only]   this build beside gpick and other
#                                          Pelmora binaries (an older build, say), all taking
#                                          turns; with --only beside those alone
set -euo pipefail
cd "$(dirname "$0")/.."

if [ -z "${PELMORA_BENCH_INNER:-}" ]; then
  scripts/install-deps test
  if [ "${*: -1}" != "--only" ] && ! command -v gpick >/dev/null; then
    sudo=(); [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -q gpick >/dev/null
  fi
  cmake --preset release >/dev/null
  cmake --build --preset release --target pelmora pelmora_podloga pelmora_czas_startu >/dev/null
  # A private display, so nothing else draws or moves the pointer meanwhile.
  env -u DISPLAY PELMORA_BENCH_INNER=1 scripts/with-x "$0" "$@"
  exit
fi

PELMORA=build/release/pelmora
FLOOR=build/release/bench/pelmora_podloga
STARTUP=build/release/bench/pelmora_czas_startu
TICK=$(getconf CLK_TCK)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Starts a program with a fresh settings folder; prints its pid.
launch() {
  local name=$1; shift
  local cfg="$work/$name-$RANDOM"
  mkdir -p "$cfg"
  XDG_CONFIG_HOME="$cfg" HOME="$cfg" "$@" >/dev/null 2>&1 &
  echo $!
}

stop() { kill "$1" 2>/dev/null || true; wait "$1" 2>/dev/null || true; }

# Milliseconds from launch to a mapped (viewable) window of that process, told by the X server's
# notices (bench/czas_startu.cpp): polling with xdotool, a new process every 20 ms or so, made the
# figure coarser and slowed the start-up it measured.
startup_ms() {
  local name=$1 cfg; shift
  cfg="$work/$name-$RANDOM"
  mkdir -p "$cfg"
  XDG_CONFIG_HOME="$cfg" HOME="$cfg" "$STARTUP" "$@" 2>/dev/null ||
    { echo "benchmark: $name showed no window" >&2; exit 1; }
}

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }


# Moves the pointer every 50 ms for the given number of seconds, in one process.
move_pointer() {
  local seconds=$1 steps args=() i x y
  steps=$((seconds * 20))
  for ((i = 0; i < steps; i++)); do
    x=$((400 + (i * 7) % 400))
    y=$((300 + (i * 13) % 300))
    args+=(mousemove "$x" "$y" sleep 0.05)
  done
  xdotool "${args[@]}"
}

# CPU runs of each program; the median is reported.
CPU_RUNS=${CPU_RUNS:-5}

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
vm() { awk -v k="$2:" '$1 == k {print $2}' "/proc/$1/status"; } # kB

# CPU percent and peak memory (kB) over a run of the given seconds.
run_load() {
  local seconds=$1 pid c0 c1 hwm; shift
  pid=$(launch "$@")
  until xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; do sleep 0.05; done
  sleep 2 # let start-up settle
  c0=$(cpu_ticks "$pid")
  move_pointer "$seconds"
  c1=$(cpu_ticks "$pid")
  hwm=$(vm "$pid" VmHWM)
  stop "$pid"
  awk -v d=$((c1 - c0)) -v t="$TICK" -v s="$seconds" -v h="$hwm" 'BEGIN {printf "%.2f %d\n", 100 * d / t / s, h}'
}

if [ "${1:-}" = "--soak" ]; then
  seconds=${2:-600}
  pid=$(launch pelmora "$PELMORA")
  until xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; do sleep 0.05; done
  sleep 10
  echo "soak start: VmRSS $(vm "$pid" VmRSS) kB, VmHWM $(vm "$pid" VmHWM) kB"
  move_pointer "$seconds"
  echo "soak end after ${seconds} s: VmRSS $(vm "$pid" VmRSS) kB, VmHWM $(vm "$pid" VmHWM) kB"
  stop "$pid"
  exit 0
fi

# "cpu hwm" lines in; the median CPU and the highest peak out.
summarise() { printf '%s\n' "$@" | sort -n | awk '{c[NR]=$1; if ($2 > h) h=$2} END {print c[int((NR+1)/2)], h}'; }
cpus() { for r in "$@"; do printf ' %s' "${r%% *}"; done; }

if [ "${1:-}" = "--floor" ]; then
  p_runs=() f_runs=()
  for _ in $(seq "$CPU_RUNS"); do
    p_runs+=("$(run_load 20 pelmora "$PELMORA")")
    f_runs+=("$(run_load 20 floor "$FLOOR")")
  done
  read -r p_cpu _ < <(summarise "${p_runs[@]}")
  read -r f_cpu _ < <(summarise "${f_runs[@]}")
  echo "CPU runs (% of one core): Pelmora$(cpus "${p_runs[@]}"), floor$(cpus "${f_runs[@]}")"
  echo "CPU (% of one core, median): Pelmora $p_cpu, floor $f_cpu"
  exit 0
fi

# The others: gpick, and with --against an older Pelmora binary too (or it alone with --only).
NAMES=(Pelmora) PROGS=("$PELMORA")
if [ "${1:-}" = "--against" ]; then
  shift
  [ "${*: -1}" = "--only" ] || { NAMES+=(gpick) PROGS+=(gpick); }
  for b in "$@"; do
    [ "$b" = "--only" ] && continue
    [ -x "$b" ] || { echo "benchmark: --against needs programs to run" >&2; exit 2; }
    # An older build is "before"; a wrapper script (say, one that sets an environment variable
    # first) goes by its own name.
    name=$(basename "$b"); [ "$name" = pelmora ] && name=before
    NAMES+=("$name") PROGS+=("$(realpath "$b")")
  done
else
  NAMES+=(gpick) PROGS+=(gpick)
fi
n=${#PROGS[@]}

echo "machine: $(nproc) cores, $(awk '/model name/ {$1=$2=$3=""; print; exit}' /proc/cpuinfo), load $(cut -d' ' -f1-3 /proc/loadavg)"
# Warm runs of all taking turns, so that a slow spell of the machine weighs on each alike.
declare -a starts runs
for ((i = 0; i < n; i++)); do startup_ms "p$i" "${PROGS[i]}" >/dev/null; done # warm the caches
for _ in 1 2 3 4 5; do
  for ((i = 0; i < n; i++)); do starts[i]+="$(startup_ms "p$i" "${PROGS[i]}") "; done
done
for _ in $(seq "$CPU_RUNS"); do
  for ((i = 0; i < n; i++)); do runs[i]+="$(run_load 20 "p$i" "${PROGS[i]}")"$'\n'; done
done

ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if (b > 0) printf "%.2f", a / b; else print "n/a"}'; }
declare -a start cpu hwm
for ((i = 0; i < n; i++)); do
  start[i]=$(printf '%s\n' ${starts[i]} | median)
  mapfile -t these < <(printf '%s' "${runs[i]}")
  read -r cpu[i] hwm[i] < <(summarise "${these[@]}")
  echo "${NAMES[i]}: start-up runs (ms) ${starts[i]}; CPU runs (% of one core)$(cpus "${these[@]}")"
done
header="$(printf '%-22s' figure)" line_s="$(printf '%-22s' 'start-up (ms, median)')"
line_c="$(printf '%-22s' 'CPU (% of one core)')" line_m="$(printf '%-22s' 'peak memory (MB)')"
for ((i = 0; i < n; i++)); do
  header+="$(printf ' %10s' "${NAMES[i]}")"
  line_s+="$(printf ' %10s' "${start[i]}")"
  line_c+="$(printf ' %10s' "${cpu[i]}")"
  line_m+="$(printf ' %10.1f' "$(awk -v k="${hwm[i]}" 'BEGIN {print k / 1024}')")"
done
printf '%s\n%s\n%s\n%s\n' "$header" "$line_s" "$line_c" "$line_m"
# Pelmora's ratio to each of the others.
for ((i = 1; i < n; i++)); do
  echo "Pelmora / ${NAMES[i]}: start-up $(ratio "${start[0]}" "${start[i]}"), CPU $(ratio "${cpu[0]}" "${cpu[i]}"), memory $(ratio "${hwm[0]}" "${hwm[i]}")"
done
