"""The test's hands on a headless mutter: pointer and keys injected through mutter's own
org.gnome.Mutter.RemoteDesktop, with a screen cast of each monitor of its own for absolute pointer
positions (in that stream's pixels: device pixels on a scaled monitor)."""
import subprocess
import time

import dbus
import dbus.mainloop.glib
from gi.repository import GLib

dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)

BTN_LEFT = 0x110


def obsluz(sekundy=0.0):
    """Serves the bus for a while (mutter answers and signals)."""
    koniec = time.monotonic() + sekundy
    ctx = GLib.MainContext.default()
    while True:
        while ctx.iteration(False):
            pass
        if time.monotonic() >= koniec:
            return
        time.sleep(0.01)


class Zdalnie:
    def __init__(self, monitory):
        """monitory: mutter's connector names, e.g. ["Meta-0", "Meta-1"]."""
        self.bus = dbus.SessionBus()
        rd = dbus.Interface(self.bus.get_object("org.gnome.Mutter.RemoteDesktop", "/org/gnome/Mutter/RemoteDesktop"),
                            "org.gnome.Mutter.RemoteDesktop")
        sciezka = rd.CreateSession()
        obiekt = self.bus.get_object("org.gnome.Mutter.RemoteDesktop", sciezka)
        self.sesja = dbus.Interface(obiekt, "org.gnome.Mutter.RemoteDesktop.Session")
        nr_sesji = dbus.Interface(obiekt, dbus.PROPERTIES_IFACE).Get("org.gnome.Mutter.RemoteDesktop.Session",
                                                                     "SessionId")
        sc = dbus.Interface(self.bus.get_object("org.gnome.Mutter.ScreenCast", "/org/gnome/Mutter/ScreenCast"),
                            "org.gnome.Mutter.ScreenCast")
        sc_sesja = dbus.Interface(
            self.bus.get_object("org.gnome.Mutter.ScreenCast",
                                sc.CreateSession(dbus.Dictionary({"remote-desktop-session-id": nr_sesji},
                                                                 signature="sv"))),
            "org.gnome.Mutter.ScreenCast.Session")
        self.strumienie = {}
        self.wezly = set()  # our own casts' nodes, not the program's
        self.wezly_strumieni = {}
        for m in monitory:
            s = sc_sesja.RecordMonitor(m, dbus.Dictionary({"cursor-mode": dbus.UInt32(1)}, signature="sv"))
            self.strumienie[m] = s
            self.bus.add_signal_receiver(self._wezel, "PipeWireStreamAdded", "org.gnome.Mutter.ScreenCast.Stream",
                                         None, s, path_keyword="sciezka")
        self.sesja.Start()
        koniec = time.monotonic() + 10
        while len(self.wezly) < len(monitory) and time.monotonic() < koniec:
            obsluz(0.05)
        if len(self.wezly) < len(monitory):
            raise RuntimeError("mutter's remote desktop cast did not start")

    def _wezel(self, n, sciezka):
        self.wezly.add(int(n))
        self.wezly_strumieni[int(n)] = sciezka

    def ruch(self, monitor, x, y):
        self.sesja.NotifyPointerMotionAbsolute(self.strumienie[monitor], float(x), float(y))
        obsluz(0.05)

    def klik(self, monitor, x, y):
        self.ruch(monitor, x, y)
        obsluz(0.2)
        self.sesja.NotifyPointerButton(BTN_LEFT, True)
        obsluz(0.05)
        self.sesja.NotifyPointerButton(BTN_LEFT, False)
        obsluz(0.2)

    def klawisze(self, *kody):
        """Presses the keys (Linux key codes, as a keyboard sends them) together (the first held
        while the next), then lets go."""
        for k in kody:
            self.sesja.NotifyKeyboardKeycode(dbus.UInt32(k), True)
            obsluz(0.03)
        for k in reversed(kody):
            self.sesja.NotifyKeyboardKeycode(dbus.UInt32(k), False)
            obsluz(0.03)
        obsluz(0.1)

    def obraz(self, monitor):
        """One frame of the monitor as the screen shows it: RGB bytes, or b"" if none came."""
        nr = None
        for n, sciezka in self.wezly_strumieni.items():
            if sciezka == self.strumienie[monitor]:
                nr = n
        # mutter sends a frame when something changes: the pointer nudged back and forth.
        self.sesja.NotifyPointerMotionRelative(1.0, 0.0)
        self.sesja.NotifyPointerMotionRelative(-1.0, 0.0)
        try:
            r = subprocess.run(["gst-launch-1.0", "-q", "pipewiresrc", f"path={nr}", "num-buffers=1", "!",
                                "videoconvert", "!", "video/x-raw,format=RGB", "!", "fdsink"],
                               capture_output=True, timeout=15)
        except subprocess.TimeoutExpired:
            return b""
        return r.stdout

    def zakoncz(self):
        try:
            self.sesja.Stop()
        except dbus.DBusException:
            pass
