#!/bin/bash
# A real KDE Plasma desktop without a screen: KWin's virtual backend with its Xwayland, PipeWire,
# WirePlumber, the real xdg-desktop-portal and xdg-desktop-portal-kde, on a private session bus and
# runtime folder, run as an unprivileged user (compositors refuse root; the user is created when
# missing). Runs "$@" in it, as that user, and ends everything it started.
# KWin is started from a plain copy of its binary: the file capability the package gives it is
# refused in a container ("Operation not permitted"). KWin lets any client use its fake input
# (the test's pointer and keys) and take screenshots (the test's eyes) in this session only.
# Exit 77 (skipped) where such a desktop cannot run here at all.
# usage: sesja_kde.sh COMMAND...
set -u
tu=$(cd "$(dirname "$0")" && pwd)
. "$tu/../sesja_wspolna.sh"

# Plasma's major version, from KWin's package (epoch dropped): 5 or 6.
plasma=$(dpkg-query -W -f='${Version}' kwin-wayland 2>/dev/null | sed 's/^[0-9]*://; s/\..*//')

if [ "${1:-}" != --wewnatrz ]; then
    # The share dialog is a Qt Quick window on Wayland: it needs these besides KWin and the portal,
    # from Qt 5 for Plasma 5 and from Qt 6 for Plasma 6.
    if [ "$plasma" = 5 ]; then
        dialog=(qtwayland5 qml-module-org-kde-kirigami2 qml-module-qtquick-controls2 qml-module-qtquick-layouts
            qml-module-org-kde-pipewire)
    else
        dialog=(qt6-wayland qml6-module-org-kde-kirigami qml6-module-qtquick-controls qml6-module-qtquick-layouts
            qml6-module-org-kde-pipewire)
    fi
    brak=()
    for p in kwin-wayland xdg-desktop-portal-kde plasma-workspace "${dialog[@]}" xwayland pipewire wireplumber \
        xdg-desktop-portal dbus-bin python3-dbus; do
        [ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null)" = "install ok installed" ] || brak+=("$p")
    done
    if [ ${#brak[@]} -gt 0 ]; then
        echo "sesja_kde.sh: ${brak[*]} missing (scripts/install-deps test)"
        exit 77
    fi
    w_prywatnej_sesji "$tu/sesja_kde.sh" pelmora-kde -- "$@"
fi

dir=$2
shift 2
pids=()
sprzatnij() {
    zakoncz_sesje
    # What the bus started for this session goes too: the portal asks for a notification service
    # that waits a minute for a name, holding the test's output open all that time. They are told
    # by this session's runtime folder in their environment.
    for p in /proc/[0-9]*; do
        [ -O "$p" ] && [ "${p#/proc/}" != $$ ] && [ "${p#/proc/}" != "$BASHPID" ] || continue
        tr '\0' '\n' 2>/dev/null <"$p/environ" | grep -qxF "XDG_RUNTIME_DIR=$XDG_RUNTIME_DIR" && kill "${p#/proc/}" 2>/dev/null
    done
}
trap sprzatnij EXIT
export PELMORA_KDE_DIR=$dir XDG_RUNTIME_DIR=$dir/rt HOME=$dir/home XDG_CONFIG_HOME=$dir/home/.config
export XDG_SESSION_TYPE=wayland XDG_CURRENT_DESKTOP=KDE KDE_FULL_SESSION=true KDE_SESSION_VERSION=$plasma
export KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1
export PYTHONDONTWRITEBYTECODE=1 # nothing written beside the test files
unset DISPLAY WAYLAND_DISPLAY
mkdir -p -m 0700 "$XDG_RUNTIME_DIR" && mkdir -p "$XDG_CONFIG_HOME"
cp /usr/bin/kwin_wayland "$dir/kwin_wayland"

uruchom_pipewire "$dir"
# KWin 6 asks the bus for the portal as it starts: whatever the bus starts then must already see
# this desktop (else the portal falls back to other desktops' backends, without a screen cast).
# The dialog's accessibility tree too: the test's eyes where KWin takes no screenshots.
dbus-update-activation-environment WAYLAND_DISPLAY=wayland-pelmora XDG_RUNTIME_DIR HOME XDG_CONFIG_HOME \
    XDG_SESSION_TYPE XDG_CURRENT_DESKTOP KDE_FULL_SESSION KDE_SESSION_VERSION QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
opcje=(--no-lockscreen --no-global-shortcuts)
[ "$plasma" = 5 ] && opcje+=(--no-kactivities) # KWin 6 has no activities, nor the option
"$dir/kwin_wayland" --virtual --xwayland --width 1280 --height 1024 --socket wayland-pelmora "${opcje[@]}" \
    >"$dir/kwin.log" 2>&1 & pids+=($!)
kwin=$!
# KWin takes the first free X display: its lock file holds KWin's id, or that of the Xwayland it
# started (KWin 6 starts Xwayland only when the first X client connects).
x_kwin() {
    local plik p
    for plik in /tmp/.X*-lock; do
        [ -e "$plik" ] || continue
        p=$(tr -d ' \n' <"$plik")
        if [ -n "$p" ] && { [ "$p" = "$kwin" ] || [ "$(ps -o ppid= -p "$p" | tr -d ' ')" = "$kwin" ]; }; then
            p=${plik#/tmp/.X}
            echo ":${p%-lock}"
            return
        fi
    done
}
DISPLAY=
for _ in $(seq 150); do
    DISPLAY=$(x_kwin)
    [ -S "$XDG_RUNTIME_DIR/wayland-pelmora" ] && [ -n "$DISPLAY" ] && [ -S "/tmp/.X11-unix/X${DISPLAY#:}" ] && break
    sleep 0.2
done
[ -n "$DISPLAY" ] || { echo "sesja_kde.sh: KWin did not start with Xwayland"; cat "$dir/kwin.log"; exit 1; }
export DISPLAY WAYLAND_DISPLAY=wayland-pelmora
# Xwayland answers once KWin is its window manager.
for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break; sleep 0.1; done
dbus-update-activation-environment DISPLAY
uruchom_portal "$dir/xdp.log" org.freedesktop.portal.ScreenCast
uruchom_test kwin "$dir/kwin.log" "$dir/xdp.log" "$@"
