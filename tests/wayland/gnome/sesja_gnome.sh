#!/bin/bash
# A real GNOME desktop without a screen: mutter headless with virtual monitors, its Xwayland,
# PipeWire, WirePlumber, the real xdg-desktop-portal and xdg-desktop-portal-gnome, on a private
# session bus and runtime folder, run as an unprivileged user (compositors refuse root; the user is
# created when missing). Runs "$@" in it, as that user, and ends everything it started.
# PELMORA_MONITORY: the virtual monitors ("1280x1024", or "1280x1024 800x600" for two side by side).
# PELMORA_SKALA=2: mutter's scaled framebuffers on, so that a monitor can be set to scale 2.
# Exit 77 (skipped) where such a desktop cannot run here at all.
# usage: sesja_gnome.sh COMMAND...
set -u
tu=$(cd "$(dirname "$0")" && pwd)
. "$tu/../sesja_wspolna.sh"

if [ "${1:-}" != --wewnatrz ]; then
    for p in mutter Xwayland pipewire wireplumber pw-dump gst-launch-1.0 dbus-run-session /usr/libexec/xdg-desktop-portal \
        /usr/libexec/xdg-desktop-portal-gnome; do
        command -v "$p" >/dev/null || { echo "sesja_gnome.sh: $p is missing (scripts/install-deps test)"; exit 77; }
    done
    w_prywatnej_sesji "$tu/sesja_gnome.sh" pelmora-gnome PELMORA_MONITORY="${PELMORA_MONITORY:-1280x1024}" \
        PELMORA_SKALA="${PELMORA_SKALA:-1}" -- "$@"
fi

dir=$2
shift 2
pids=()
trap zakoncz_sesje EXIT
export PELMORA_GNOME_DIR=$dir XDG_RUNTIME_DIR=$dir/rt HOME=$dir/home XDG_CONFIG_HOME=$dir/home/.config
export XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=GNOME GSETTINGS_BACKEND=keyfile NO_AT_BRIDGE=1
export PYTHONDONTWRITEBYTECODE=1  # nothing written beside the test files
unset DISPLAY WAYLAND_DISPLAY
mkdir -p -m 0700 "$XDG_RUNTIME_DIR" && mkdir -p "$XDG_CONFIG_HOME/glib-2.0/settings"
if [ "${PELMORA_SKALA:-1}" = 2 ]; then
    printf "[org/gnome/mutter]\nexperimental-features=['scale-monitor-framebuffer']\n" \
        >"$XDG_CONFIG_HOME/glib-2.0/settings/keyfile"
fi

uruchom_pipewire "$dir"
monitory=()
for m in ${PELMORA_MONITORY:-1280x1024}; do monitory+=(--virtual-monitor "$m"); done
mutter --headless --wayland "${monitory[@]}" --wayland-display=wayland-pelmora >"$dir/mutter.log" 2>&1 & pids+=($!)
for _ in $(seq 150); do
    [ -S "$XDG_RUNTIME_DIR/wayland-pelmora" ] && grep -q 'Using public X11 display' "$dir/mutter.log" && break
    sleep 0.2
done
DISPLAY=$(sed -n 's/.*Using public X11 display \(:[0-9]*\).*/\1/p' "$dir/mutter.log" | head -1)
[ -n "$DISPLAY" ] || { echo "sesja_gnome.sh: mutter did not start with Xwayland"; cat "$dir/mutter.log"; exit 1; }
XAUTHORITY=$(ls "$XDG_RUNTIME_DIR"/.mutter-Xwaylandauth.* 2>/dev/null | head -1)
export DISPLAY XAUTHORITY WAYLAND_DISPLAY=wayland-pelmora
dbus-update-activation-environment DISPLAY XAUTHORITY WAYLAND_DISPLAY XDG_RUNTIME_DIR HOME XDG_CONFIG_HOME \
    XDG_SESSION_TYPE XDG_CURRENT_DESKTOP GSETTINGS_BACKEND NO_AT_BRIDGE
uruchom_portal "$dir/xdp.log" org.freedesktop.portal.ScreenCast
uruchom_test mutter "$dir/mutter.log" "$dir/xdp.log" "$@"
