#!/usr/bin/python3
"""Pelmora's cost on a real GNOME desktop (run by bench/wayland.sh --gnome inside
tests/wayland/gnome/sesja_gnome.sh): the desktop's CPU (mutter with its Xwayland, PipeWire,
WirePlumber, the portals) and Pelmora's, over 20 s with the pointer moving (through mutter's
RemoteDesktop) and one window animating, in four states taking turns in one session:
  bez      Pelmora not running
  pobiera  Pelmora running, picking and following on (the screen cast)
  wylaczony  Pelmora started with picking and following off (no cast); its water still ripples,
             which the desktop draws as for any moving window
  spokojny   the same with the water's animation and rain off too: nothing of Pelmora moves, so
             the desktop should pay nothing
CPU is utime + stime from /proc/PID/stat, in percent of one core; the desktop's also by process.
    gnome.py PELMORA SECONDS ROUNDS
"""
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

TESTY = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "wayland", "gnome")
sys.path.insert(0, TESTY)
import mutter_zdalnie as mz  # noqa: E402
import tst_gnome as t  # noqa: E402

PELMORA, SEKUNDY, RUNDY = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
PULPIT = {"mutter", "Xwayland", "pipewire", "wireplumber", "xdg-desktop-por", "xdg-permission-", "xdg-document-po"}
TAKT = os.sysconf("SC_CLK_TCK")

ANIMACJA = """
import gi
gi.require_version("Gtk", "3.0")
from gi.repository import GLib, Gtk
w = Gtk.Window(title="animacja"); a = Gtk.DrawingArea(); w.add(a); w.set_default_size(400, 300)
f = [0]
def rysuj(_, cr):
    f[0] += 1
    cr.set_source_rgb((f[0] % 60) / 60, 0.3, 1 - (f[0] % 60) / 60); cr.paint()
a.connect("draw", rysuj)
GLib.timeout_add(16, lambda: a.queue_draw() or True)
w.show_all(); Gtk.main()
"""


def takty(pidy):
    suma = 0
    for p in pidy:
        try:
            with open(f"/proc/{p}/stat") as f:
                pola = f.read().rsplit(")", 1)[1].split()
            suma += int(pola[11]) + int(pola[12])
        except OSError:
            pass
    return suma


def pulpit():
    """The desktop's processes, this user's: {pid: name}."""
    wynik = {}
    for p in os.listdir("/proc"):
        if not p.isdigit():
            continue
        try:
            if os.stat(f"/proc/{p}").st_uid != os.getuid():
                continue
            with open(f"/proc/{p}/comm") as f:
                nazwa = f.read().strip()
            if nazwa in PULPIT:
                wynik[int(p)] = nazwa
        except OSError:
            pass
    return wynik


SCIEZKA_X, SCIEZKA_SZER = 40, 300  # the pointer's strip, left of where the desktop centres Pelmora


def sciezka(i):
    """The pointer's i-th place, the same in every state: over the desktop left of Pelmora's
    window, as when picking a colour elsewhere."""
    return SCIEZKA_X + (i * 7) % SCIEZKA_SZER, 100 + (i * 13) % 800


def pomiar(z, program):
    """CPU percent over SEKUNDY with the pointer moving every 50 ms: (Pelmora's, the desktop's by
    process name)."""
    if program:
        x, y, s, w = program.prostokat()
        if x < SCIEZKA_X + SCIEZKA_SZER + 20:
            raise RuntimeError(f"Pelmora's window at {x},{y} {s}x{w} is in the pointer's way")
    pidy = pulpit()
    p0 = takty([program.p.pid]) if program else 0
    d0 = {p: takty([p]) for p in pidy}
    start = time.monotonic()
    i = 0
    while time.monotonic() - start < SEKUNDY:
        z.ruch("Meta-0", *sciezka(i))
        i += 1
        mz.obsluz(0.05)
    czas = time.monotonic() - start
    p1 = takty([program.p.pid]) if program else 0
    procesy = {}
    for p, nazwa in pidy.items():
        procesy[nazwa] = procesy.get(nazwa, 0) + 100 * (takty([p]) - d0[p]) / TAKT / czas
    return 100 * (p1 - p0) / TAKT / czas, procesy


def wylaczone_ustawienia(katalog, nazwa, klucze):
    """A settings folder like `katalog`'s (its permission kept) with the switches `klucze` off."""
    nowy = tempfile.mkdtemp(prefix=nazwa + "-", dir=os.environ["PELMORA_GNOME_DIR"])
    os.makedirs(os.path.join(nowy, "pelmora"))
    with open(os.path.join(katalog, "pelmora", "settings.reg"), encoding="utf-8") as f:
        tekst = f.read()
    for klucz in klucze:
        tekst = re.sub(r'"%s"=dword:\w+' % klucz, '"%s"=dword:00000000' % klucz, tekst)
    with open(os.path.join(nowy, "pelmora", "settings.reg"), "w", encoding="utf-8") as f:
        f.write(tekst)
    return nowy


def main():
    anim = subprocess.Popen([sys.executable, "-c", ANIMACJA], env=dict(os.environ, GDK_BACKEND="wayland"))
    z = mz.Zdalnie(["Meta-0"])
    time.sleep(2)
    katalog = tempfile.mkdtemp(prefix="ustawienia-", dir=os.environ["PELMORA_GNOME_DIR"])
    # The permission first, so that every later start casts without a dialog.
    program = t.Program(PELMORA, katalog)
    wz = type("Wz", (), {"monitory": [(0, 0, 1280, 1024, 1)]})()
    t.odpowiedz_na_dialog(z, wz)
    if not t.czekaj(lambda: t.nasz_przekaz(z), 10):
        print("no cast: the dialog was not answered", flush=True)
        return 1
    program.zamknij()
    wylaczone = {"wylaczony": wylaczone_ustawienia(katalog, "wylaczony", ("pobierajkolor", "zoom")),
                 "spokojny": wylaczone_ustawienia(katalog, "spokojny",
                                                  ("pobierajkolor", "zoom", "animacja", "animacja2"))}
    procesy = {"bez": [], "pobiera": [], "wylaczony": [], "spokojny": []}
    pelmora = {"pobiera": [], "wylaczony": [], "spokojny": []}

    def zmierz(stan, program):
        p, pr = pomiar(z, program)
        procesy[stan].append(pr)
        if program:
            pelmora[stan].append(p)

    for _ in range(RUNDY):
        time.sleep(3)
        zmierz("bez", None)
        program = t.Program(PELMORA, katalog)
        if not t.czekaj(lambda: t.nasz_przekaz(z), 10):
            print("no cast without a dialog", flush=True)
            return 1
        time.sleep(2)
        zmierz("pobiera", program)
        program.zamknij()
        # Pelmora started with picking and following off (as saved): no cast at all.
        for stan, ustawienia in wylaczone.items():
            program = t.Program(PELMORA, ustawienia)
            time.sleep(2)
            if t.nasz_przekaz(z):
                print("a cast with picking and following off", flush=True)
                return 1
            zmierz(stan, program)
            program.zamknij()
    wyniki = {k: [sum(pr.values()) for pr in v] for k, v in procesy.items()}
    m = {k: statistics.median(v) for k, v in wyniki.items()}
    print("desktop CPU runs (% of one core): " + "; ".join(
        f"{k} {' '.join(f'{x:.1f}' for x in v)}" for k, v in wyniki.items()))
    print(f"desktop CPU (median): Pelmora not running {m['bez']:.1f}, picking {m['pobiera']:.1f} "
          f"({m['pobiera'] - m['bez']:+.1f}), picking and following off {m['wylaczony']:.1f} "
          f"({m['wylaczony'] - m['bez']:+.1f}), and the water still {m['spokojny']:.1f} "
          f"({m['spokojny'] - m['bez']:+.1f})")
    for stan, lista in procesy.items():
        nazwy = sorted({n for pr in lista for n in pr})
        print(f"desktop CPU by process, {stan} (median): " + ", ".join(
            f"{n} {statistics.median(pr.get(n, 0.0) for pr in lista):.1f}" for n in nazwy))
    print(f"Pelmora CPU (median): picking {statistics.median(pelmora['pobiera']):.2f}, "
          f"off {statistics.median(pelmora['wylaczony']):.2f}, "
          f"still {statistics.median(pelmora['spokojny']):.2f} "
          f"(runs {' '.join(f'{x:.2f}' for x in pelmora['pobiera'])})")
    print(f"PELMORA_GNOME {statistics.median(pelmora['pobiera']):.2f}", flush=True)
    z.zakoncz()
    anim.terminate()
    return 0


if __name__ == "__main__":
    sys.exit(main())
