#!/bin/bash
# A real sway desktop for the tests: sway headless (pixman renderer) with XWayland, PipeWire,
# WirePlumber, xdg-desktop-portal-wlr (whose colour picker's click is the stand-in slurp beside
# this file) and the real xdg-desktop-portal frontend, on a private session bus. Runs "$@" in it
# and ends everything it started. Run as root, it runs as the unprivileged user pelmora-test,
# created here when missing: sway refuses root.
# usage: sesja.sh COMMAND...
set -u
tu=$(cd "$(dirname "$0")" && pwd)
if [ -z "${PELMORA_SWAY_BUS:-}" ]; then
    export PELMORA_SWAY_BUS=1
    . "$tu/../sesja_wspolna.sh"
    x11_unix
    if [ "$(id -u)" -eq 0 ]; then
        # Another test may create it at the same moment.
        id -u pelmora-test >/dev/null 2>&1 ||
            useradd --system --no-create-home --shell /usr/sbin/nologin pelmora-test ||
            id -u pelmora-test >/dev/null 2>&1 || exit 1
        # The user must read the test files: copies where it cannot.
        kopia=$(mktemp -d /tmp/pelmora-sway-kopia.XXXXXX)
        trap 'rm -rf "$kopia"' EXIT
        chmod 0755 "$kopia"
        dla_uzytkownika "$kopia" "$tu/sesja.sh" "$@"
        runuser -u pelmora-test -- dbus-run-session -- "$skrypt" "${polecenie[@]}"
        exit $?
    fi
    exec dbus-run-session -- "$0" "$@"
fi

dir=$(mktemp -d /tmp/pelmora-sway.XXXXXX)
pids=()
sprzatnij() {
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do kill "${pids[i]}" 2>/dev/null; done
    wait 2>/dev/null
    fusermount3 -u "$XDG_RUNTIME_DIR/doc" 2>/dev/null || fusermount -u "$XDG_RUNTIME_DIR/doc" 2>/dev/null
    rm -rf "$dir"
}
trap sprzatnij EXIT
czekaj_na() { # what, test command...
    local co=$1
    shift
    for _ in $(seq 100); do "$@" && return 0; sleep 0.1; done
    echo "sway/sesja.sh: no $co" >&2
    return 1
}

export XDG_RUNTIME_DIR=$dir/rt HOME=$dir/home XDG_CURRENT_DESKTOP=sway XDG_SESSION_TYPE=wayland
export XDG_DESKTOP_PORTAL_DIR=$dir/portals PELMORA_SWAY_KATALOG=$dir PELMORA_KLIK=$dir/klik
export WLR_BACKENDS=headless WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1
unset DISPLAY WAYLAND_DISPLAY SWAYSOCK
mkdir -p -m 0700 "$XDG_RUNTIME_DIR" && mkdir -p "$HOME" "$XDG_DESKTOP_PORTAL_DIR"
# The wlroots portal, and the GTK one for the Access portal, without which the frontend does not
# offer Screenshot; no others that the machine may have.
cp /usr/share/xdg-desktop-portal/portals/{wlr,gtk}.portal "$XDG_DESKTOP_PORTAL_DIR"

sway -c "$tu/config" >"$dir/sway.log" 2>&1 & pids+=($!)
czekaj_na "X display" test -s "$dir/display" || { cat "$dir/sway.log" >&2; exit 1; }
export WAYLAND_DISPLAY=$(cd "$XDG_RUNTIME_DIR" && ls wayland-? | head -1)
export SWAYSOCK=$(ls "$XDG_RUNTIME_DIR"/sway-ipc.*.sock | head -1)
export DISPLAY=$(cat "$dir/display")
dbus-update-activation-environment WAYLAND_DISPLAY DISPLAY SWAYSOCK XDG_RUNTIME_DIR HOME \
    XDG_CURRENT_DESKTOP XDG_SESSION_TYPE XDG_DESKTOP_PORTAL_DIR

pipewire >"$dir/pipewire.log" 2>&1 & pids+=($!)
czekaj_na "PipeWire" test -S "$XDG_RUNTIME_DIR/pipewire-0" || exit 1
wireplumber >"$dir/wireplumber.log" 2>&1 & pids+=($!)
PATH=$tu:$PATH /usr/libexec/xdg-desktop-portal-wlr -c "$tu/xdpw.ini" >"$dir/xdpw.log" 2>&1 & pids+=($!)
/usr/libexec/xdg-desktop-portal >"$dir/xdp.log" 2>&1 & pids+=($!)
ma_nazwe() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner "string:$1" 2>/dev/null | grep -q true
}
# Waiting for the names, not calling them: a call made before one is owned would have the bus
# start another.
czekaj_na "wlroots portal" ma_nazwe org.freedesktop.impl.portal.desktop.wlr || exit 1
czekaj_na "portal frontend" ma_nazwe org.freedesktop.portal.Desktop || exit 1
"$@"
rc=$?
[ $rc -ne 0 ] && for f in sway xdpw xdp; do echo "--- $f"; tail -20 "$dir/$f.log"; done
exit $rc
