#!/usr/bin/python3
"""Pelmora on a real KDE Plasma desktop: KWin's virtual backend, its Xwayland, PipeWire and the real
xdg-desktop-portal with xdg-desktop-portal-kde (sesja_kde.sh runs this inside it).

The program runs under Xwayland as a user starts it. The test's pointer and keys come through
KWin's fake input (wejscie_kwin), as a user's would, and it sees the screen through KWin's own
screenshots, which is how it finds and answers the share dialog. Without a GPU KWin's virtual
output casts buffers that carry the pointer only, never a picture, so colours cannot be checked
here: what is checked is the dialog, the kept permission, a refusal, the cast ending when idle, a
cast ended by the desktop, and that the magnifier shows no black while no picture has come.
    tst_kde.py PELMORA WEJSCIE_KWIN
"""
import os
import subprocess
import sys
import tempfile
import time

import dbus

sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
import program_na_pulpicie as pp  # noqa: E402
from program_na_pulpicie import ODMOWA, PRZERWANY, Program, czarne_w, czekaj, lupa, sprawdz  # noqa: E402

PELMORA, WEJSCIE = (sys.argv + ["", ""])[1:3]
KEY_ESC, KEY_ENTER, KEY_LEFTCTRL, KEY_LEFTSHIFT = 1, 28, 29, 42  # Linux key codes
TLO_DIALOGU = (239, 240, 241)  # Breeze's window background
WYBRANY = (197, 231, 248)  # Breeze's selected card
PRZERWA_MAX = 3.0 + 2.5  # the grace period, and time for KWin and PipeWire to tidy up


class Rece:
    """The test's pointer and keys, through KWin's fake input."""

    def __init__(self):
        self.p = subprocess.Popen([WEJSCIE], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)

    def _polecenie(self, wiersz):
        self.p.stdin.write(wiersz + "\n")
        self.p.stdin.flush()
        odpowiedz = self.p.stdout.readline().strip()
        if odpowiedz != "ok":
            raise RuntimeError(f"fake input: {wiersz}: {odpowiedz or 'no answer'}")
        time.sleep(0.05)

    def ruch(self, x, y):
        self._polecenie(f"ruch {x} {y}")

    def klik(self, x, y):
        self.ruch(x, y)
        time.sleep(0.2)
        self._polecenie("klik")
        time.sleep(0.2)

    def klawisze(self, *kody):
        """Presses the keys together (each held while the next), then lets go."""
        self._polecenie("klawisz " + " ".join(str(k) for k in kody))
        time.sleep(0.1)

    def zakoncz(self):
        self.p.stdin.close()
        self.p.wait(5)


def zrzut():
    """The whole desktop as the screen shows it, from KWin: (width, height, BGRA bytes)."""
    kwin = dbus.Interface(dbus.SessionBus().get_object("org.kde.KWin.ScreenShot2", "/org/kde/KWin/ScreenShot2"),
                          "org.kde.KWin.ScreenShot2")
    czytaj, pisz = os.pipe()
    try:
        opis = kwin.CaptureWorkspace({"include-cursor": False, "native-resolution": True}, dbus.types.UnixFd(pisz))
    finally:
        os.close(pisz)
    dane = bytearray()
    with os.fdopen(czytaj, "rb") as f:
        while b := f.read(1 << 20):
            dane += b
    s, w, krok = int(opis["width"]), int(opis["height"]), int(opis["stride"])
    if krok != s * 4 or len(dane) < krok * w:
        raise RuntimeError(f"KWin's screenshot: {opis} with {len(dane)} bytes")
    return s, w, bytes(dane)


def bgra(c):
    return bytes((c[2], c[1], c[0], 255))


def dialog():
    """The share dialog, found by its colours: its area and the middle of the cards' icons on its
    right half (the desktop's one real screen: the left card is KWin's "New Virtual Output"), as
    ((x0, y0, x1, y1), (x, y)); None when it is not shown. The card's icon is the only colourful
    thing there; the program's window under the dialog never shows the dialog's background over
    300 pixels of a row."""
    s, w, obraz = zrzut()
    tlo = bgra(TLO_DIALOGU) * 300
    wiersze = [y for y in range(w) if tlo in obraz[y * s * 4:(y + 1) * s * 4]]
    if len(wiersze) < 100:
        return None
    y0, y1 = wiersze[0], wiersze[-1]
    x0 = min(obraz.find(tlo, y * s * 4, (y + 1) * s * 4) // 4 - y * s for y in wiersze)
    x1 = max(obraz.rfind(tlo, y * s * 4, (y + 1) * s * 4) // 4 - y * s + 300 for y in wiersze)
    kolorowe = []
    for y in range(y0, y1, 2):
        for x in range((x0 + x1) // 2, x1, 2):
            b, g, r = obraz[(y * s + x) * 4:(y * s + x) * 4 + 3]
            if max(r, g, b) - min(r, g, b) >= 60:
                kolorowe.append((x, y))
    ikona = None
    if len(kolorowe) >= 50:
        ikona = (sum(p[0] for p in kolorowe) // len(kolorowe), sum(p[1] for p in kolorowe) // len(kolorowe))
    return (x0, y0, x1, y1), ikona


def dialog_z_karta():
    """The dialog once it shows the screen's card."""
    d = dialog()
    return d if d and d[1] else None


def wybrana_karta(obszar):
    """Whether a card on the dialog's right half shows as selected."""
    s, _, obraz = zrzut()
    x0, y0, x1, y1 = obszar
    wybrany = bgra(WYBRANY) * 100
    return sum(wybrany in obraz[(y * s + (x0 + x1) // 2) * 4:(y * s + x1) * 4] for y in range(y0, y1)) >= 50


def przekaz():
    """KWin's screen casts in PipeWire, less the dialog's own: xdg-desktop-portal-kde watches each
    screen while it asks, to show it on the cards."""
    obiekty = pp.graf()
    podglad = pp.zrodla(obiekty, "xdg-desktop-portal-kde")
    return {n: k for n, k in pp.wezly_przekazu("kwin_wayland", obiekty).items() if n not in podglad}


def przekaz_do_programu():
    """KWin's screen casts that the program reads."""
    obiekty = pp.graf()
    return set(pp.wezly_przekazu("kwin_wayland", obiekty)) & pp.zrodla(obiekty, "pelmora")


def odpowiedz_na_dialog(rece):
    """Answers the share dialog as a user does: a click on the screen's card, then Enter (Share)."""
    d = czekaj(dialog_z_karta, 30)
    if not sprawdz(d is not None, f"the share dialog shows, with the screen's card ({d})"):
        return False
    obszar, ikona = d
    rece.klik(*ikona)
    if not sprawdz(czekaj(lambda: wybrana_karta(obszar), 5), "a click selects the screen's card"):
        return False
    rece.klawisze(KEY_ENTER)
    return sprawdz(czekaj(lambda: dialog() is None, 10), "Enter shares the screen: the dialog closes")


def wlacz_po_komunikacie(rece):
    """Closes the program's notice, which has the keyboard as a new window does (Escape), then
    switches picking off and on again (Shift twice)."""
    rece.klawisze(KEY_ESC)
    rece.klawisze(KEY_LEFTSHIFT)
    time.sleep(0.3)
    rece.klawisze(KEY_LEFTSHIFT)


def przekaz_bez_dialogu(co):
    """Checks that the program is cast to again within a few seconds, no dialog shown meanwhile."""
    widziany = []
    sprawdz(czekaj(lambda: widziany.append(dialog() is not None) or przekaz_do_programu(), 8), f"{co} casts")
    sprawdz(not any(widziany), f"{co} shows no dialog")


def bez_czarnego(program, obszar, rece):
    """The magnifier's black pixels over a second, the pointer moving over the desktop."""
    czarne = []
    for x, y in ((100, 100), (1200, 900), (300, 800), (1100, 150)):
        rece.ruch(x, y)
        czarne.append(czarne_w(program, obszar)[0])
    return czarne


def zgoda(rece, katalog):
    """First start: the dialog asks, the user shares; the cast ends when idle and comes back
    without a dialog, also after the desktop has ended it; the second start asks nothing."""
    program = Program(PELMORA, katalog)
    # Picking and following are on at start: the dialog asks at once; until a picture comes the
    # magnifier shows its neutral picture, never black.
    obszar = czekaj(lambda: lupa(program), 5)
    if not sprawdz(obszar is not None, "the magnifier shows the neutral picture while the dialog waits"):
        return program
    sprawdz(not przekaz_do_programu(), "no cast before the dialog is answered")
    if not odpowiedz_na_dialog(rece):
        return program
    sprawdz(czekaj(przekaz_do_programu, 8), "KWin casts to the program once the dialog is answered")
    czarne = bez_czarnego(program, obszar, rece)
    sprawdz(max(czarne) == 0, f"no black in the magnifier while KWin sends no picture ({czarne})")

    # Picking and following off (the keys reach the program once the dialog has gone): the cast
    # ends after the grace period, not at once.
    rece.klawisze(KEY_LEFTSHIFT)
    rece.klawisze(KEY_LEFTCTRL)
    t0 = time.monotonic()
    time.sleep(1.0)
    sprawdz(bool(przekaz_do_programu()), "the cast is kept for a moment after switching off")
    sprawdz(czekaj(lambda: not przekaz(), PRZERWA_MAX),
            f"the cast ends after picking and following are off ({time.monotonic() - t0:.1f} s)")
    # On again: a new cast with the kept permission, no dialog.
    rece.klawisze(KEY_LEFTSHIFT)
    przekaz_bez_dialogu("switching picking on")

    # The cast ended from the desktop's side: its stream node destroyed, KWin ends the portal's
    # session as when the user stops the sharing. Said once; the next switch-on casts again.
    for wezel in przekaz_do_programu():
        subprocess.run(["pw-cli", "destroy", str(wezel)], capture_output=True, timeout=10)
    sprawdz(czekaj(lambda: PRZERWANY in program.bledy(), 5), "the end of the cast is said")
    sprawdz(czekaj(lambda: not przekaz(), 3), "no cast left after the desktop ended it")
    wlacz_po_komunikacie(rece)
    przekaz_bez_dialogu("the next switch-on after the desktop ended the cast")
    bledy_programu = program.zamknij()
    sprawdz(bledy_programu.count(PRZERWANY) == 1, f"said once ({bledy_programu.count(PRZERWANY)} times)")
    sprawdz(ODMOWA not in bledy_programu, "no fallback to X windows")
    sprawdz(program.ma_zgode(), "the desktop's permission kept")

    drugi = Program(PELMORA, katalog)
    przekaz_bez_dialogu("the second start")
    return drugi


def odmowa(rece, katalog, z_karta=dialog_z_karta, widac=dialog):
    """A refusal: said once, no cast and no permission kept; the next switch-on asks again.
    z_karta and widac: whether the dialog shows with the screen's card, and at all."""
    program = Program(PELMORA, katalog)
    if not sprawdz(czekaj(z_karta, 30), "the share dialog shows on a new start"):
        program.zamknij()
        return
    rece.klawisze(KEY_ESC)
    sprawdz(czekaj(lambda: ODMOWA in program.bledy(), 5), "a refusal is said")
    sprawdz(czekaj(lambda: not widac() and not przekaz(), 5), "no cast after a refusal")
    # Picking off and on again asks again; a second refusal is not said again.
    wlacz_po_komunikacie(rece)
    sprawdz(czekaj(z_karta, 15), "the next switch-on asks again")
    rece.klawisze(KEY_ESC)
    sprawdz(czekaj(lambda: not widac() and not przekaz(), 5), "no cast after a second refusal")
    time.sleep(1.0)
    bledy_programu = program.zamknij()
    sprawdz(bledy_programu.count(ODMOWA) == 1, f"the refusal said once ({bledy_programu.count(ODMOWA)} times)")
    sprawdz(not program.ma_zgode(), f"no permission kept after a refusal ({program.zapisany('tokenportalu')})")


def kompozycja():
    """How KWin composites ("OpenGL", "QPainter"), as it reports it."""
    kwin = dbus.Interface(dbus.SessionBus().get_object("org.kde.KWin", "/KWin"), "org.kde.KWin")
    for w in str(kwin.supportInformation()).splitlines():
        if w.startswith("Compositing Type:"):
            return w.split(":", 1)[1].strip()
    return "?"


def karty_dostepne():
    """The share dialog's cards for screens as its accessibility tree shows them (names), or []
    when it is not shown. For KWin without OpenGL, which takes no screenshots."""
    import pyatspi
    karty = []

    def szukaj(a, glebokosc):
        if a is None or glebokosc > 12:
            return
        if a.getRole() == pyatspi.ROLE_CHECK_BOX and a.name and a.parent.getRole() != pyatspi.ROLE_FILLER:
            karty.append(a.name)
        for dziecko in a:
            szukaj(dziecko, glebokosc + 1)

    for aplikacja in pyatspi.Registry.getDesktop(0):
        if aplikacja is not None and aplikacja.name == "xdg-desktop-portal-kde":
            szukaj(aplikacja, 0)
    return karty


def main():
    rece = Rece()
    rece.ruch(100, 100)
    sesja = os.environ["PELMORA_KDE_DIR"]
    try:
        if kompozycja() == "QPainter":
            # KWin composites with OpenGL only on a GPU's render node: without one it neither casts
            # ("OpenGL compositing is required for screencasting") nor takes screenshots. What a
            # user sees then: the dialog, and a refusal.
            print("     KWin composites with QPainter here: no screen cast, no screenshots", flush=True)
            odmowa(rece, tempfile.mkdtemp(prefix="ustawienia-", dir=sesja), karty_dostepne, karty_dostepne)
            return
        zgoda(rece, tempfile.mkdtemp(prefix="ustawienia-", dir=sesja)).zamknij()
        odmowa(rece, tempfile.mkdtemp(prefix="ustawienia-", dir=sesja))
    finally:
        rece.zakoncz()


if __name__ == "__main__":
    pp.uruchom(main)
