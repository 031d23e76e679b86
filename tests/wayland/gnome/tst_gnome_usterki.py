#!/usr/bin/python3
"""Pelmora on the real GNOME desktop when the portal has trouble (sesja_gnome.sh runs this inside
it), with the helpers of tst_gnome.py: a stored permission whose token is malformed (the portal
refuses it), and the program closed while its share dialog is open. Neither may leave the program
taking the desktop for one of one pick at a time.
    tst_gnome_usterki.py PELMORA
"""
import os
import sys
import tempfile

import dbus

tu = os.path.dirname(os.path.abspath(__file__))
sys.path[:0] = [tu, os.path.dirname(tu)]
import mutter_zdalnie as mz  # noqa: E402
import program_na_pulpicie as pp  # noqa: E402
import tst_gnome as g  # noqa: E402
from program_na_pulpicie import Program, czekaj, sprawdz  # noqa: E402

JEDEN = "pozwala pobrać tylko jeden kolor naraz"
BLAD = "zgłosił błąd"
BACKEND = "org.freedesktop.impl.portal.desktop.gnome"


def wlasciciel(nazwa):
    """The process owning `nazwa` on the session bus, or None."""
    try:
        return int(dbus.SessionBus().call_blocking("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                   "org.freedesktop.DBus", "GetConnectionUnixProcessID",
                                                   "s", (nazwa,)))
    except dbus.DBusException:
        return None


def nowe_ustawienia(tresc=""):
    katalog = tempfile.mkdtemp(prefix="ustawienia-", dir=os.environ["PELMORA_GNOME_DIR"])
    if tresc:
        os.makedirs(os.path.join(katalog, "pelmora"))
        with open(os.path.join(katalog, "pelmora", "settings.reg"), "w", encoding="utf-8") as f:
            f.write("Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Pelmora]\n" + tresc)
    return katalog


def zly_token(z, wz):
    program = Program(g.PELMORA, nowe_ustawienia('"tokenportalu"="0123-bogus"\n'))
    # The frontend refuses the token; asked again without it, the desktop shows its dialog once.
    g.odpowiedz_na_dialog(z, wz)
    z.ruch("Meta-0", 40, 40)
    sprawdz(czekaj(lambda: g.nasz_przekaz(z), 5), "a malformed token: the desktop casts once the dialog is answered")
    g.klawisze_po_dialogu(program, z, wz)
    punkty = g.punkty_poza(program, wz, 0, [(100, 100), (1201, 77), (37, 901), (1000, 1000)])
    n = g.sprawdz_punkty(program, z, wz, [(0, x, y) for x, y in punkty])
    sprawdz(n == len(punkty) and n >= 3, f"known points picked after a malformed token: {n} of {len(punkty)}")
    bledy = program.zamknij()
    print(bledy, flush=True)
    sprawdz(JEDEN not in bledy and BLAD not in bledy, "neither one pick at a time nor a failure said")
    token = program.zapisany("tokenportalu")
    sprawdz(program.ma_zgode() and token != '"0123-bogus"', f"the new permission kept ({token})")


def zamkniety_przy_dialogu(z, wz):
    katalog = nowe_ustawienia()
    program = Program(g.PELMORA, katalog)
    szer = wz.monitory[0][2] * wz.monitory[0][4]
    if not sprawdz(czekaj(lambda: g.dialog(z, szer)[0], 30) is not None, "the share dialog shows"):
        program.zamknij()
        return
    backend = wlasciciel(BACKEND)
    program.zamknij()
    sprawdz(czekaj(lambda: g.dialog(z, szer)[0] is None, 10), "the dialog goes with the program")
    mz.obsluz(2.0)
    print(f"     the desktop's portal backend: {backend} before, {wlasciciel(BACKEND)} after", flush=True)
    sprawdz(not g.nasz_przekaz(z), "no cast left behind")
    # The next start asks again. Where the desktop's portal backend crashed meanwhile (as
    # xdg-desktop-portal-gnome 43 does), that start fails: said as a failure, and the next
    # switch-on asks again, of the backend the bus has started anew.
    drugi = Program(g.PELMORA, katalog)
    if not czekaj(lambda: g.dialog(z, szer)[0], 10):
        sprawdz(czekaj(lambda: BLAD in drugi.bledy(), 5), "the failure is said: " + drugi.bledy())
        z.klawisze(g.KEY_ESC)  # the notice closed, as the user does
        mz.obsluz(0.5)
        z.klawisze(g.KEY_LEFTSHIFT)
        z.klawisze(g.KEY_LEFTCTRL)
        mz.obsluz(0.3)
        z.klawisze(g.KEY_LEFTSHIFT)
        sprawdz(czekaj(lambda: g.dialog(z, szer)[0], 30) is not None, "the next switch-on asks again")
    bledy = drugi.zamknij()
    print(bledy, flush=True)
    sprawdz(JEDEN not in bledy, "the next start does not take the desktop for one of one pick at a time")


def main():
    wz = g.Wzorzec()
    z = mz.Zdalnie([f"Meta-{i}" for i in range(len(wz.monitory))])
    z.ruch("Meta-0", 40, 40)
    try:
        zly_token(z, wz)
        zamkniety_przy_dialogu(z, wz)
    finally:
        z.zakoncz()
        wz.zakoncz()


if __name__ == "__main__":
    pp.uruchom(main)
