# A bootstrapped Debian system to build and test in (sourced by check-fresh and in-debian, not run):
# made by debootstrap, entered by chroot with the host's kernel file systems and X sockets.

debian_mirror=http://deb.debian.org/debian

# kodowa= the release's code name. usage: debian_kodowa 12|13
debian_kodowa() {
  case "$1" in
    12) kodowa=bookworm ;;
    13) kodowa=trixie ;;
    *) echo "unknown Debian release: $1 (12 or 13)" >&2; return 2 ;;
  esac
}

# Bootstraps a minimal Debian (minbase) of the release into DIR unless one is complete there, with
# the security and update suites as an installation has them. Log in DIR.log.
# usage: debian_baza 12|13 DIR
debian_baza() {
  local kodowa dir=$2
  debian_kodowa "$1" || return
  [ -e "$dir/.complete" ] && return
  echo "== bootstrapping Debian $1 (minbase) into $dir"
  rm -rf --one-file-system "$dir"
  mkdir -p "$(dirname "$dir")"
  debootstrap --variant=minbase "$kodowa" "$dir" "$debian_mirror" >"$dir.log" 2>&1 ||
    { tail -20 "$dir.log" >&2; echo "FAIL: debootstrap" >&2; return 1; }
  cat >"$dir/etc/apt/sources.list" <<EOF
deb $debian_mirror $kodowa main
deb $debian_mirror $kodowa-updates main
deb http://deb.debian.org/debian-security $kodowa-security main
EOF
  rm -rf "$dir"/var/cache/apt/archives/*.deb
  touch "$dir/.complete"
}

# Mounts the host's kernel file systems, devices and X sockets into ROOT (for X displays on either
# side) and its name server list; debian_odmontuj undoes it.
# usage: debian_zamontuj ROOT
debian_montowania=()
debian_zamontuj() {
  local root=$1 m
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  for m in proc sys dev dev/pts dev/shm tmp/.X11-unix; do
    mkdir -p "$root/$m"
    [ "$m" = tmp/.X11-unix ] && mkdir -p -m 1777 "/$m"
    mount --bind "/$m" "$root/$m"
    debian_montowania+=("$root/$m")
  done
}

# Ends every process still running in ROOT (a build, a test) and unmounts what debian_zamontuj
# mounted. usage: debian_odmontuj ROOT
debian_odmontuj() {
  local root p i
  root=$(realpath "$1")
  for p in /proc/[0-9]*; do
    [ "$(readlink "$p/root" 2>/dev/null)" = "$root" ] && kill -9 "${p#/proc/}" 2>/dev/null
  done
  for ((i = ${#debian_montowania[@]} - 1; i >= 0; i--)); do umount -l "${debian_montowania[i]}" 2>/dev/null || true; done
  debian_montowania=()
}

# Runs COMMAND in ROOT as root with a login's plain environment (and the given VAR=value words).
# usage: debian_w ROOT [VAR=value...] COMMAND...
debian_w() {
  local root=$1
  shift
  chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    LANG=C.UTF-8 "$@"
}
