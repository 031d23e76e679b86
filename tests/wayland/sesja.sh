#!/bin/bash
# The Wayland desktop of the tests without a compositor, run inside dbus-run-session: PipeWire and
# WirePlumber, two test screens (producent), the test portal backend and the real
# xdg-desktop-portal frontend pointed at it. Runs "$@" in it and ends everything it started.
# PELMORA_STRUMIENIE: how many test screens (monitors), 2 unless said.
# PELMORA_TRYBY: the cursor modes the portal offers (7, or 3 as the wlroots portal does).
# PELMORA_PORTALE: the portals the test backend implements, "ScreenCast Screenshot Access" unless
# said; the frontend offers only those.
# usage: dbus-run-session -- sesja.sh PRODUCENT WIDTH HEIGHT FPS -- COMMAND...
set -u
producent=$1 szer=$2 wys=$3 fps=$4
shift 5
tu=$(cd "$(dirname "$0")" && pwd)
. "$tu/sesja_wspolna.sh"
dir=$(mktemp -d /tmp/pelmora-wayland.XXXXXX)
pids=()
sprzatnij() {
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
    wait 2>/dev/null
    # The frontend starts the document portal, which mounts its files in the runtime folder.
    fusermount3 -u "$XDG_RUNTIME_DIR/doc" 2>/dev/null || fusermount -u "$XDG_RUNTIME_DIR/doc" 2>/dev/null
    rm -rf "$dir"
}
trap sprzatnij EXIT
export XDG_RUNTIME_DIR=$dir/rt HOME=$dir/home XDG_CURRENT_DESKTOP=pelmoratest XDG_DESKTOP_PORTAL_DIR=$dir/portals
export PELMORA_TRYBY=${PELMORA_TRYBY:-7} PELMORA_PORTAL_STAN=$dir/stan PELMORA_PORTAL_LOG=$dir/portal.log
export PELMORA_PORTALE=${PELMORA_PORTALE:-ScreenCast Screenshot Access}
mkdir -p -m 0700 "$XDG_RUNTIME_DIR" && mkdir -p "$HOME" "$XDG_DESKTOP_PORTAL_DIR"
{
    echo '[portal]'
    echo 'DBusName=org.freedesktop.impl.portal.desktop.pelmoratest'
    printf 'Interfaces='
    for p in $PELMORA_PORTALE; do printf 'org.freedesktop.impl.portal.%s;' "$p"; done
    printf '\nUseIn=pelmoratest\n'
} >"$XDG_DESKTOP_PORTAL_DIR/pelmoratest.portal"
dbus-update-activation-environment XDG_RUNTIME_DIR HOME XDG_CURRENT_DESKTOP XDG_DESKTOP_PORTAL_DIR PELMORA_PORTAL_STAN

czekaj_na() { # file pattern
    for _ in $(seq 100); do grep -q "$2" "$1" 2>/dev/null && return 0; sleep 0.1; done
    echo "sesja.sh: '$2' did not appear in $1" >&2; cat "$1" >&2; return 1
}

uruchom_pipewire "$dir"
ile=${PELMORA_STRUMIENIE:-2}
for nr in $(seq 0 $((ile - 1))); do
    mkfifo "$dir/producent$nr"
    # Held open here too, so that the producer reads on between the test's commands.
    exec {fd}<>"$dir/producent$nr"
    "$producent" $nr "$szer" "$wys" "$fps" <"$dir/producent$nr" >"$dir/producent$nr.log" 2>&1 & pids+=($!)
    export PELMORA_PRODUCENT_$nr="$dir/producent$nr"
done
printf 'tryby %s\nstart 0\n' "${PELMORA_TRYBY:-7}" >"$PELMORA_PORTAL_STAN"
for nr in $(seq 0 $((ile - 1))); do
    czekaj_na "$dir/producent$nr.log" '^wezel' || exit 1
    # Side by side, as monitors are.
    printf 'strumien %s %s 0 %s %s\n' "$(awk '/^wezel/{print $2}' "$dir/producent$nr.log")" $((nr * szer)) \
        "$szer" "$wys" >>"$PELMORA_PORTAL_STAN"
done
/usr/bin/python3 "$tu/portal_testowy.py" >"$PELMORA_PORTAL_LOG" 2>&1 & pids+=($!)
czekaj_na "$PELMORA_PORTAL_LOG" ready || exit 1
uruchom_portal "$dir/xdp.log"
"$@"
rc=$?
[ $rc -ne 0 ] && { echo "--- portal backend"; cat "$PELMORA_PORTAL_LOG"; echo "--- frontend"; tail -20 "$dir/xdp.log"; }
exit $rc
