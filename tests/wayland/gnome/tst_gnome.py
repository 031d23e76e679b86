#!/usr/bin/python3
"""Pelmora on a real GNOME desktop: mutter headless, its Xwayland, PipeWire and the real
xdg-desktop-portal with xdg-desktop-portal-gnome (sesja_gnome.sh runs this inside it).

A native Wayland window of known colours (wzorzec.py) fills each monitor; the program runs under
Xwayland as a user starts it; the test's pointer and keys come through mutter's RemoteDesktop, as a
user's would, and answer the share dialog too. What is checked is what a user sees: the swatch and
the magnifier in the program's window, its notices, its settings file, and whether the desktop is
casting (PipeWire's graph).
    tst_gnome.py PELMORA jeden|skala2|dwa
"""
import os
import re
import subprocess
import sys
import tempfile
import time

import dbus

tu = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [tu, os.path.dirname(tu)]
import mutter_zdalnie as mz  # noqa: E402
import program_na_pulpicie as pp  # noqa: E402
from program_na_pulpicie import ODMOWA, PRZERWANY, Program, czarne_w, czekaj, lupa, probka, sprawdz  # noqa: E402
from wzorzec import kolor  # noqa: E402

PELMORA, TRYB = (sys.argv + ["", ""])[1:3]
KEY_ESC, KEY_LEFTCTRL, KEY_LEFTSHIFT, KEY_A, KEY_LEFTALT = 1, 29, 42, 30, 56  # Linux key codes
PRZERWA_MAX = 3.0 + 2.5  # the grace period, and time for mutter and PipeWire to tidy up
MUTTER = int(re.search(r"mutter (\d+)", subprocess.run(["mutter", "--version"], capture_output=True,
                                                        text=True).stdout).group(1))
TLA_DIALOGU = (b"\xfa\xfa\xfa", b"\xfa\xfa\xfb")  # the share dialog's background: GNOME 43, 48

pp.obsluz = mz.obsluz  # waits serve the bus: mutter's answers and signals


def skala_2():
    """Sets the only monitor to scale 2 for this session (the temporary method)."""
    bus = dbus.SessionBus()
    dc = dbus.Interface(bus.get_object("org.gnome.Mutter.DisplayConfig", "/org/gnome/Mutter/DisplayConfig"),
                        "org.gnome.Mutter.DisplayConfig")
    serial, monitory, _, _ = dc.GetCurrentState()
    (zlacze, *_), tryby = monitory[0][0], monitory[0][1]
    tryb = next(t for t in tryby if t[6].get("is-current", False))
    dc.ApplyMonitorsConfig(serial, dbus.UInt32(1),
                           [dbus.Struct((0, 0, 2.0, dbus.UInt32(0), True, [(zlacze, tryb[0], {})]),
                                        signature="iiduba(ssa{sv})")], {}, signature="uua(iiduba(ssa{sv}))a{sv}")


class Wzorzec:
    """The window of known colours on every monitor: [(x, y, width, height, scale)] logical."""

    def __init__(self):
        env = dict(os.environ, GDK_BACKEND="wayland")
        self.p = subprocess.Popen([sys.executable, os.path.join(os.path.dirname(__file__), "wzorzec.py")],
                                  env=env, stdout=subprocess.PIPE, text=True)
        self.monitory = []
        for w in self.p.stdout:
            if w.startswith("monitor"):
                self.monitory.append(tuple(int(v) for v in w.split()[2:]))
            if w.startswith("gotowe"):
                break

    def kolor(self, nr, x, y):
        """The colour at device pixel (x, y) of monitor `nr`."""
        x0 = sum(m[2] * m[4] for m in self.monitory[:nr])
        return kolor(x0 + x, y)

    def zakoncz(self):
        self.p.terminate()
        self.p.wait()


def nasz_przekaz(z):
    """Screen-cast nodes mutter has open for the program (not the test's own)."""
    return {n: k for n, k in pp.wezly_przekazu("mutter").items() if n not in z.wezly}


def niebieski(r, g, b):
    """Adwaita's accent blue: a pressable Share, a selected monitor's card or a ticked box."""
    return r < 90 and 100 < g < 160 and b > 200


def dialog(z, szer):
    """The share dialog on the first monitor (a picture `szer` device pixels wide): its area, an
    entry for each monitor as (x, y, selected) and its Share button when that can be pressed, as
    (x0, y0, x1, y1), [(x, y, bool)], (x, y) or None; None for all when it is not shown. Found by
    its colours: its background, which neither the window of known colours nor the program's shows
    over such an area, white inside, and the blue of Share at the top. GNOME 43 lists the monitors
    as white rows, none ticked; GNOME 48 shows them as cards laid out as the monitors are, a
    selected one framed in blue (an only monitor comes selected)."""
    obraz = z.obraz("Meta-0")
    wys = len(obraz) // (szer * 3)
    for kolor in TLA_DIALOGU:
        tlo = kolor * 40
        wiersze = [y for y in range(wys) if tlo in obraz[y * szer * 3:(y + 1) * szer * 3]]
        if len(wiersze) >= 100:
            break
    else:
        return None, [], None
    y0, y1 = wiersze[0], wiersze[-1]
    x0 = min(obraz.find(tlo, y * szer * 3, (y + 1) * szer * 3) // 3 - y * szer for y in wiersze)
    x1 = max((obraz.rfind(tlo, y * szer * 3, (y + 1) * szer * 3) // 3 - y * szer) + 40 for y in wiersze)
    obszar = (x0, y0, x1, y1)
    wpisy = karty(obraz, szer, obszar) or rzedy(obraz, szer, obszar)
    # Share: on the right, in the header bar above the background (GNOME 43) or at its top (48).
    niebieskie = []
    for y in range(max(0, y0 - (y1 - y0) // 3), y0 + (y1 - y0) // 8):
        for x in range((x0 + x1) // 2, x1, 2):
            if niebieski(*obraz[(y * szer + x) * 3:(y * szer + x) * 3 + 3]):
                niebieskie.append((x, y))
    share = None
    if len(niebieskie) > 100:
        share = (sum(p[0] for p in niebieskie) // len(niebieskie), sum(p[1] for p in niebieskie) // len(niebieskie))
    return obszar, wpisy, share


def rzedy(obraz, szer, obszar):
    """GNOME 43's monitors: white rows across the dialog, apart from a line between them."""
    x0, y0, x1, y1 = obszar
    biale = b"\xff\xff\xff" * ((x1 - x0) // 2)
    pasy = []
    for y in range(y0, y1 + 1):
        if biale in obraz[(y * szer + x0) * 3:(y * szer + x1) * 3]:
            if pasy and pasy[-1][1] == y - 1:
                pasy[-1][1] = y
            else:
                pasy.append([y, y])
    wpisy = []
    for g, d in pasy:
        if d - g >= 20:
            w = obraz[(g * szer + x0) * 3:(d * szer + x1) * 3]
            wybrany = any(niebieski(*w[i:i + 3]) for i in range(0, len(w) - 2, 6))
            wpisy.append(((x0 + x1) // 2, (g + d) // 2, wybrany))
    return wpisy


def karty(obraz, szer, obszar, krok=2):
    """GNOME 48's monitors: cards inside the white box, each framed in grey (or in blue when
    selected), told apart as connected areas that are not white, on a grid of `krok` pixels."""
    x0, y0, x1, y1 = obszar
    biale = b"\xff\xff\xff" * ((x1 - x0) // 2)
    wiersze = [y for y in range(y0, y1) if biale in obraz[(y * szer + x0) * 3:(y * szer + x1) * 3]]
    if not wiersze:
        return []
    bx0 = min(obraz.find(biale, (y * szer + x0) * 3, (y * szer + x1) * 3) // 3 - y * szer for y in wiersze) + 4
    bx1 = max(obraz.rfind(biale, (y * szer + x0) * 3, (y * szer + x1) * 3) // 3 - y * szer for y in wiersze)
    bx1 += len(biale) // 3 - 4
    by0, by1 = wiersze[0] + 4, wiersze[-1] - 4

    def bialy(x, y):
        return obraz[(y * szer + x) * 3:(y * szer + x) * 3 + 3] == b"\xff\xff\xff"

    widziane, wpisy = set(), []
    for y in range(by0, by1, krok):
        for x in range(bx0, bx1, krok):
            if (x, y) in widziane or bialy(x, y):
                continue
            stos, pola, niebieskie = [(x, y)], [], 0
            widziane.add((x, y))
            while stos:
                px, py = stos.pop()
                pola.append((px, py))
                niebieskie += niebieski(*obraz[(py * szer + px) * 3:(py * szer + px) * 3 + 3])
                for nx, ny in ((px + krok, py), (px - krok, py), (px, py + krok), (px, py - krok)):
                    if bx0 <= nx < bx1 and by0 <= ny < by1 and (nx, ny) not in widziane and not bialy(nx, ny):
                        widziane.add((nx, ny))
                        stos.append((nx, ny))
            xs, ys = [p[0] for p in pola], [p[1] for p in pola]
            if max(xs) - min(xs) >= 40 and max(ys) - min(ys) >= 40:  # a card, not a line of text
                wpisy.append(((min(xs) + max(xs)) // 2, (min(ys) + max(ys)) // 2, niebieskie >= 20))
    return sorted(wpisy)


def odpowiedz_na_dialog(z, wz):
    """Answers the share dialog as a user does, once it is on the screen: a click on each monitor
    not yet selected, then on Share."""
    szer = wz.monitory[0][2] * wz.monitory[0][4]
    obszar, wpisy, _ = czekaj(lambda: (lambda d: d if d[0] and len(d[1]) == len(wz.monitory) else None)(
        dialog(z, szer)), 30) or (None, [], None)
    if not sprawdz(obszar is not None, f"the share dialog shows, an entry for each monitor ({wpisy})"):
        return
    print(f"     monitors selected as the dialog shows: {sum(w[2] for w in wpisy)} of {len(wpisy)}", flush=True)
    for x, y, wybrany in wpisy:
        if not wybrany:
            z.klik("Meta-0", x, y)
            mz.obsluz(0.5)
    share = czekaj(lambda: dialog(z, szer)[2], 15)
    if not sprawdz(share is not None, "the dialog's Share can be pressed once the monitors are selected"):
        return
    z.klik("Meta-0", *share)
    sprawdz(czekaj(lambda: dialog(z, szer)[0] is None, 15), "the share dialog is answered")


def wybrane(program, c, limit=4.0):
    return czekaj(lambda: probka(program, c), limit)


def punkty_poza(program, wz, nr, punkty):
    """The points (device pixels of monitor nr) that the program's window does not cover."""
    x, y, s, w = program.prostokat()
    mx, my, _, _, skala = wz.monitory[nr]
    wolne = []
    for px, py in punkty:
        lx, ly = mx + px / skala, my + py / skala
        if not (x - 60 <= lx <= x + s + 60 and y - 60 <= ly <= y + w + 60):
            wolne.append((px, py))
    return wolne


def sprawdz_punkty(program, z, wz, punkty):
    """Moves the pointer over each (monitor, x, y) in device pixels; the swatch is the pixel there."""
    trafione = 0
    for nr, px, py in punkty:
        z.ruch(f"Meta-{nr}", px, py)
        c = wz.kolor(nr, px, py)
        if wybrane(program, c):
            trafione += 1
        else:
            print(f"     at monitor {nr} ({px}, {py}) expected {c}", flush=True)
    return trafione


def glowny(z, wz):
    katalog = tempfile.mkdtemp(prefix="ustawienia-", dir=os.environ["PELMORA_GNOME_DIR"])
    program = Program(PELMORA, katalog)
    # Picking and following are on at start: the dialog asks at once. Until the first frame the
    # magnifier shows its neutral picture, never black.
    obszar = czekaj(lambda: lupa(program), 5)
    if not sprawdz(obszar is not None, "the magnifier shows the neutral picture while the dialog waits"):
        return program
    czarne = []
    for _ in range(5):
        czarne.append(czarne_w(program, obszar)[0])
        mz.obsluz(0.3)
    sprawdz(not nasz_przekaz(z), "no cast before the dialog is answered")
    sprawdz(max(czarne) == 0, f"no black in the magnifier while the dialog waits ({czarne})")

    odpowiedz_na_dialog(z, wz)
    z.ruch("Meta-0", 40, 40)
    sprawdz(czekaj(lambda: nasz_przekaz(z), 5), "the desktop casts once the dialog is answered")
    klawisze_po_dialogu(program, z, wz)
    return program, obszar


def klawisze_po_dialogu(program, z, wz):
    """Focus: keys reach the program once the dialog has gone, without a click on its title bar
    (the water switched off: a plain swatch of the pixel at (40, 40)). From mutter 48 the first
    keys after the dialog go to the window's activation (X says it is active already), as a click
    on a window not yet focused does: a user presses again."""
    z.ruch("Meta-0", 40, 40)
    z.klawisze(KEY_LEFTALT, KEY_A)
    dotarly = wybrane(program, wz.kolor(0, 40, 40), 5)
    if not dotarly and MUTTER >= 48:
        print("     the first keys after the dialog went to the window's activation; pressed again", flush=True)
        z.klawisze(KEY_LEFTALT, KEY_A)
        dotarly = wybrane(program, wz.kolor(0, 40, 40), 5)
    sprawdz(dotarly, "keys reach the program after the dialog closes")


def main():
    if TRYB == "skala2":
        skala_2()
        mz.obsluz(1.0)
    wz = Wzorzec()
    monitory = [f"Meta-{i}" for i in range(len(wz.monitory))]
    z = mz.Zdalnie(monitory)
    z.ruch("Meta-0", 40, 40)
    print("monitors:", wz.monitory, flush=True)
    try:
        wynik = glowny(z, wz)
        if not isinstance(wynik, tuple):
            wynik.zamknij()
            return
        program, obszar = wynik
        if TRYB == "jeden":
            jeden(program, obszar, z, wz)
        elif TRYB == "skala2":
            punkty = punkty_poza(program, wz, 0, [(101, 101), (1001, 1777), (1002, 1777), (2001, 333),
                                                  (2399, 1501), (333, 1999), (334, 1998), (2555, 2043)])
            n = sprawdz_punkty(program, z, wz, [(0, x, y) for x, y in punkty])
            sprawdz(n == len(punkty) and n >= 6, f"device pixels picked at scale 2, odd ones too: {n} of {len(punkty)}")
            program.zamknij()
        else:
            p0 = punkty_poza(program, wz, 0, [(100, 100), (1201, 77), (37, 901), (1279, 1023), (1000, 1000)])
            p1 = [(0, 0), (399, 299), (799, 599), (5, 590), (700, 11)]
            n = sprawdz_punkty(program, z, wz, [(0, x, y) for x, y in p0] + [(1, x, y) for x, y in p1])
            sprawdz(n == len(p0) + len(p1) and len(p0) >= 3,
                    f"both monitors read right: {n} of {len(p0) + len(p1)} points")
            program.zamknij()
    finally:
        z.zakoncz()
        wz.zakoncz()


def jeden(program, obszar, z, wz):
    punkty = punkty_poza(program, wz, 0, [(100, 100), (1201, 77), (37, 901), (1279, 1023), (640, 1001),
                                          (255, 256), (1100, 600)])
    n = sprawdz_punkty(program, z, wz, [(0, x, y) for x, y in punkty])
    sprawdz(n == len(punkty) and n >= 5, f"known points picked exactly: {n} of {len(punkty)}")
    czarne, szare = czarne_w(program, obszar)
    sprawdz(czarne == 0 and szare == 0, f"the magnifier shows the screen, no black ({czarne} black)")

    # Picking and following off: the cast ends after the grace period, not at once.
    przekaz = nasz_przekaz(z)
    z.klawisze(KEY_LEFTSHIFT)
    z.klawisze(KEY_LEFTCTRL)
    t0 = time.monotonic()
    mz.obsluz(1.0)
    sprawdz(bool(nasz_przekaz(z)), "the cast is kept for a moment after switching off")
    konczy = czekaj(lambda: not nasz_przekaz(z), PRZERWA_MAX)
    sprawdz(konczy, f"the cast ends after picking and following are off ({time.monotonic() - t0:.1f} s, "
            f"nodes before: {sorted(przekaz)})")
    # On again: a new cast with the kept permission, no dialog (none is answered here).
    z.klawisze(KEY_LEFTSHIFT)
    sprawdz(czekaj(lambda: nasz_przekaz(z), 5), "switching picking on casts again")
    n = sprawdz_punkty(program, z, wz, [(0, 150, 850)])
    sprawdz(n == 1, "picking works again without a dialog")

    # The cast ended from the desktop's side: mutter's PipeWire client for it destroyed.
    for klient in set(nasz_przekaz(z).values()):
        subprocess.run(["pw-cli", "destroy", str(klient)], capture_output=True, timeout=10)
    sprawdz(czekaj(lambda: PRZERWANY in program.bledy(), 5), "the end of the cast is said")
    mz.obsluz(1.0)
    sprawdz(not nasz_przekaz(z), "no cast left after the desktop ended it")
    # The notice has the keyboard, as a new window does: the user closes it (Escape), and the next
    # switch-on (off and on again) asks again.
    z.klawisze(KEY_ESC)
    mz.obsluz(0.5)
    z.klawisze(KEY_LEFTSHIFT)
    mz.obsluz(0.3)
    z.klawisze(KEY_LEFTSHIFT)
    sprawdz(czekaj(lambda: nasz_przekaz(z), 5), "a new cast at the next switch-on")
    n = sprawdz_punkty(program, z, wz, [(0, 1200, 950)])
    sprawdz(n == 1, "picking works again after the desktop ended the cast")
    ostatni = wz.kolor(0, 1200, 950)
    bledy_programu = program.zamknij()
    sprawdz(bledy_programu.count(PRZERWANY) == 1, f"said once ({bledy_programu.count(PRZERWANY)} times)")
    sprawdz(ODMOWA not in bledy_programu, "no fallback to X windows")
    sprawdz(program.zapisany("KolorWybrany") == "hex:%02x,%02x,%02x,00" % ostatni,
            f"the last picked colour saved ({program.zapisany('KolorWybrany')})")
    sprawdz(program.ma_zgode(), "the desktop's permission kept")

    # The second start asks nothing: the cast comes without the dialog being answered.
    drugi = Program(PELMORA, program.ustawienia)
    sprawdz(czekaj(lambda: nasz_przekaz(z), 8), "the second start casts without a dialog")
    # (The water stays off: the setting was saved.)
    n = sprawdz_punkty(drugi, z, wz, [(0, 60, 700)])
    sprawdz(n == 1, "the second start picks")
    drugi.zamknij()


if __name__ == "__main__":
    pp.uruchom(main)
