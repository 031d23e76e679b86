# What the Wayland tests' desktop sessions share (sourced by their session scripts, not run).

uzytkownik=pelmora-test

# The folder of X sockets as an X server started by root leaves it: mutter refuses one that is not
# writable by all, and an Xwayland started by the test user on a fresh machine (sway's) creates it
# with the user's umask. Run before the session is started.
x11_unix() {
    if [ "$(id -u)" -eq 0 ]; then
        install -d -m 1777 -o root -g root /tmp/.X11-unix
    elif [ ! -d /tmp/.X11-unix ]; then
        mkdir /tmp/.X11-unix && chmod 1777 /tmp/.X11-unix
    fi
}

# Runs "SCRIPT --wewnatrz DIR COMMAND..." on a private session bus with a new folder DIR, removed
# afterwards. As root it runs as the unprivileged user $uzytkownik (compositors refuse root; the
# user is created when missing) in a clean environment, into which the VAR=value words before "--"
# are passed. Exits with its status; 77 (skipped) where that user cannot be had.
# usage: w_prywatnej_sesji SCRIPT PREFIX [VAR=value...] -- COMMAND...
w_prywatnej_sesji() {
    local skrypt=$1 przedrostek=$2 zmienne=()
    shift 2
    while [ "$1" != -- ]; do
        zmienne+=("$1")
        shift
    done
    shift
    x11_unix
    dir=$(mktemp -d "/tmp/$przedrostek.XXXXXX")
    trap 'rm -rf "$dir"' EXIT
    if [ "$(id -u)" -eq 0 ]; then
        id -u "$uzytkownik" >/dev/null 2>&1 ||
            useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$uzytkownik" ||
            id -u "$uzytkownik" >/dev/null 2>&1 || { echo "$(basename "$skrypt"): cannot create $uzytkownik"; exit 77; }
        chown "$uzytkownik:" "$dir"
        chmod 0755 "$dir"
        dla_uzytkownika "$dir/kopia" "$skrypt" "$@"
        runuser -u "$uzytkownik" -- env -i PATH=/usr/local/bin:/usr/bin:/bin LANG=C.UTF-8 PYTHONDONTWRITEBYTECODE=1 \
            "${zmienne[@]}" dbus-run-session -- "$skrypt" --wewnatrz "$dir" "${polecenie[@]}"
    else
        env -u DISPLAY -u WAYLAND_DISPLAY -u DBUS_SESSION_BUS_ADDRESS "${zmienne[@]}" \
            dbus-run-session -- "$skrypt" --wewnatrz "$dir" "$@"
    fi
    exit $?
}

# Sets skrypt and polecenie to SCRIPT and COMMAND, or, where $uzytkownik cannot read the test files
# (a clone in a private home folder), to copies in the new folder DIR: this folder of tests, each
# file named by a word of COMMAND that the user cannot read, and the program in PELMORA_PROGRAM.
# usage: dla_uzytkownika DIR SCRIPT COMMAND...
dla_uzytkownika() {
    local kopia=$1 testy a
    skrypt=$2
    shift 2
    polecenie=("$@")
    runuser -u "$uzytkownik" -- test -r "$skrypt" && return
    testy=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
    echo "$(basename "$skrypt"): $uzytkownik cannot read $testy; the session runs on copies in $kopia"
    mkdir -p "$kopia/pliki"
    cp -r "$testy" "$kopia/wayland"
    skrypt=$kopia/wayland/${skrypt#"$testy"/}
    polecenie=()
    for a in "$@"; do
        if [[ "$a" == "$testy"/* ]]; then
            a=$kopia/wayland/${a#"$testy"/}
        elif [ -f "$a" ] && ! runuser -u "$uzytkownik" -- test -r "$a"; then
            cp "$a" "$kopia/pliki/" && a=$kopia/pliki/$(basename "$a")
        fi
        polecenie+=("$a")
    done
    if [ -n "${PELMORA_PROGRAM:-}" ]; then
        cp "$PELMORA_PROGRAM" "$kopia/pliki/" && export PELMORA_PROGRAM=$kopia/pliki/$(basename "$PELMORA_PROGRAM")
    fi
    chmod -R a+rX "$kopia"
}

# Starts the real xdg-desktop-portal frontend (its output into LOG, its id into pids) unless the
# desktop has had the bus start it already, and waits until it owns its name, then until it offers
# INTERFACE (from 1.18 it offers each portal once that portal's backend has answered). Waiting,
# not calling the portal: a call made before the frontend owns its name would have the bus start
# another one.
# usage: uruchom_portal LOG [INTERFACE]
uruchom_portal() {
    ma_wlasciciela || { /usr/libexec/xdg-desktop-portal >"$1" 2>&1 & pids+=($!); }
    for _ in $(seq 100); do
        ma_wlasciciela && break
        sleep 0.1
    done
    [ -n "${2:-}" ] || return 0
    for _ in $(seq 300); do
        dbus-send --session --print-reply --dest=org.freedesktop.portal.Desktop /org/freedesktop/portal/desktop \
            org.freedesktop.DBus.Properties.Get "string:$2" string:version >/dev/null 2>&1 && return
        sleep 0.1
    done
}

ma_wlasciciela() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.freedesktop.portal.Desktop 2>/dev/null | grep -q true
}

# Starts PipeWire and WirePlumber (their output into DIR, their ids into pids), once PipeWire's
# socket is there.
# usage: uruchom_pipewire DIR
uruchom_pipewire() {
    pipewire >"$1/pipewire.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do
        [ -S "$XDG_RUNTIME_DIR/pipewire-0" ] && break
        sleep 0.1
    done
    wireplumber >"$1/wireplumber.log" 2>&1 &
    pids+=($!)
}

# Runs the test's command and exits with its status; on a failure shows the ends of the
# compositor's log (NAME, FILE) and of the portal frontend's.
# usage: uruchom_test NAME COMPOSITOR_LOG PORTAL_LOG COMMAND...
uruchom_test() {
    local nazwa=$1 log=$2 portal=$3
    shift 3
    "$@"
    local rc=$?
    if [ $rc -ne 0 ] && [ $rc -ne 77 ]; then
        echo "--- $nazwa"
        tail -30 "$log"
        echo "--- frontend"
        tail -20 "$portal"
    fi
    exit $rc
}

# Ends what the session started (pids, last first). The frontend starts the document portal,
# which mounts its files in the runtime folder: that goes too.
zakoncz_sesje() {
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null; done
    wait 2>/dev/null
    fusermount3 -u "$XDG_RUNTIME_DIR/doc" 2>/dev/null || fusermount -u "$XDG_RUNTIME_DIR/doc" 2>/dev/null
}
