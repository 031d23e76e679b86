#!/usr/bin/python3
"""The real program on the real accessibility bus, read and driven as a screen reader does.

Run inside its own session bus (dbus-run-session) on the X display that the test command provides:
    dbus-run-session -- /usr/bin/python3 szyna_dostepnosci.py path/to/pelmora [--zrzut]
With --zrzut it only prints the main window's tree, one line per node.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import Gio, GLib

LIMIT = 20.0  # seconds for anything to happen on the bus

PRZYCISKI = {  # glyph buttons: name -> latches
    "Pobierz kolor z ekranu, wskazując kursorem myszy": True,
    "Powiększ fragment ekranu pod kursorem myszy": True,
    "Zawsze na wierzchu": True,
    "O programie": False,
    "Zatwierdź wpisany kolor (enter)": False,
    "Kopiuj kolor do schowka": False,
    "Wklej kolor ze schowka": False,
}
PIPETA = "Pobierz kolor z ekranu, wskazując kursorem myszy"
TYTULY = ["Wybrany kolor", "Wartości kolorów", "Paski RGB", "Nawigacja", "Gradienty", "Zoom",
          "Efekty zoom", "Zapamiętane kolory"]
PALETA_NA_STARCIE = [f"komórka {i + 1} z 18: {k}" for i, k in enumerate(
    ["#000000", "#FFFFFF", "#FF0000", "#00FF00", "#0000FF"] + ["#000000"] * 13)]
PROBKA = "Kliknij, by wybrać kolor"

bledy = []
zdarzenia = []  # (event type, source name, detail1)


def sprawdz(warunek, opis):
    if not warunek:
        bledy.append(opis)
        print("FAIL:", opis, flush=True)
    return warunek


def obsluz_bus():
    ctx = GLib.MainContext.default()
    while ctx.iteration(False):
        pass


def czekaj(warunek, limit=LIMIT):
    """Polls until the condition holds; its last value."""
    koniec = time.monotonic() + limit
    while True:
        obsluz_bus()
        wynik = warunek()
        if wynik or time.monotonic() > koniec:
            return wynik
        time.sleep(0.05)


def stany(acc):
    acc.clearCache()
    return {pyatspi.stateToString(s) for s in acc.getState().getStates()}


def nazwa(acc):
    acc.clearCache()
    return acc.name


def akcje(acc):
    try:
        a = acc.queryAction()
    except NotImplementedError:
        return []
    return [a.getName(i) for i in range(a.nActions)]


def wykonaj(acc, nazwa):
    a = acc.queryAction()
    for i in range(a.nActions):
        if a.getName(i) == nazwa:
            return a.doAction(i)
    raise AssertionError(f"{acc.name!r} has no action {nazwa!r}")


def wezly(acc):
    yield acc
    for c in acc:
        if c is not None:
            yield from wezly(c)


# Roles whose names differ between at-spi2-core releases (2.56 calls a push button "button"): the
# role itself is compared.
ROLE = {"push button": pyatspi.ROLE_PUSH_BUTTON}


def ma_role(w, rola):
    return w.getRole() == ROLE[rola] if rola in ROLE else w.getRoleName() == rola


def znajdz(korzen, rola, nazwa=None):
    for w in wezly(korzen):
        if ma_role(w, rola) and (nazwa is None or w.name == nazwa):
            return w
    raise AssertionError(f"no {rola} {nazwa!r} in the tree")


def zrzut(acc, glebokosc=0):
    st = ",".join(sorted(stany(acc)))
    print(f"{'  ' * glebokosc}{acc.getRoleName()} | {acc.name} | {st} | {','.join(akcje(acc))}")
    for c in acc:
        zrzut(c, glebokosc + 1)


def xdotool(*argumenty):
    subprocess.run(["xdotool", *argumenty], check=True, capture_output=True, timeout=10)


def schowek():
    r = subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True, timeout=10)
    return r.stdout.decode() if r.returncode == 0 else None


def czekaj_na_nazwe_szyny(nazwa):
    sesja = Gio.bus_get_sync(Gio.BusType.SESSION, None)

    def jest():
        odp = sesja.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                              "NameHasOwner", GLib.Variant("(s)", (nazwa,)), None,
                              Gio.DBusCallFlags.NONE, -1, None)
        return odp.unpack()[0]
    return czekaj(jest)


def okno_programu(pid):
    def szukaj():
        pulpit = pyatspi.Registry.getDesktop(0)
        for i in range(pulpit.childCount):
            app = pulpit.getChildAtIndex(i)
            try:
                if app is not None and app.get_process_id() == pid:
                    for okno in app:
                        if okno is not None and okno.name == "Pelmora" and okno.childCount > 0:
                            return app, okno
            except GLib.GError:
                pass  # an application that left the bus meanwhile
        return None
    return czekaj(szukaj)


def test_drzewo(okno):
    """Every control has a role, a name and the states and actions of its kind."""
    for w in wezly(okno):
        sprawdz(w.name.strip() != "", f"a nameless {w.getRoleName()} in the tree")
        sprawdz(w.getRoleName() not in ("invalid", "unknown"), f"{w.name!r} has no role")

    for nazwa, zatrzaskuje in PRZYCISKI.items():
        b = znajdz(okno, "push button", nazwa)
        st = stany(b)
        sprawdz(akcje(b)[:1] == ["Press"], f"{nazwa!r}: actions {akcje(b)}")
        sprawdz("focusable" in st, f"{nazwa!r} cannot take the focus")
        if not zatrzaskuje:
            sprawdz(not st & {"checked", "pressed"}, f"push button {nazwa!r} is {st}")
    pipeta = stany(znajdz(okno, "push button", PIPETA))
    sprawdz({"checked", "pressed"} <= pipeta, f"the pipette, down from the start, is {pipeta}")
    pineska = stany(znajdz(okno, "push button", "Zawsze na wierzchu"))
    sprawdz(not pineska & {"checked", "pressed"}, f"always-on-top, up from the start, is {pineska}")

    for tytul in TYTULY:
        bar = znajdz(okno, "push button", tytul)
        st = stany(bar)
        sprawdz({"expandable", "expanded", "focusable"} <= st and "collapsed" not in st,
                f"title bar {tytul!r} is {st}")
        sprawdz(akcje(bar)[:1] == ["Press"], f"title bar {tytul!r}: actions {akcje(bar)}")
        sprawdz(bar.childCount == 0, f"title bar {tytul!r} shows its surface as a part")

    paleta = znajdz(okno, "list", "Zapamiętane kolory")
    komorki = list(paleta)
    sprawdz([k.name for k in komorki] == PALETA_NA_STARCIE,
            f"palette cells {[k.name for k in komorki]}")
    for k in komorki:
        sprawdz(k.getRoleName() == "list item" and akcje(k) == ["Select", "Store"],
                f"cell {k.name}: {k.getRoleName()}, actions {akcje(k)}")
        sprawdz("selectable" in stany(k), f"cell {k.name} cannot be selected")

    znajdz(okno, "image", "Gradienty")
    probka = znajdz(okno, "push button", PROBKA)
    sprawdz("Press" in akcje(probka), f"the swatch's actions {akcje(probka)}")


def sluchaj(e):
    zrodlo = e.source.name if e.source is not None else None
    zdarzenia.append((e.type, zrodlo, e.detail1))


def test_pipeta_paleta_schowek(okno):
    """The pipette's action switches picking; palette cells are selected and stored through
    theirs; the copy button's action puts the colour on the clipboard."""
    pipeta = znajdz(okno, "push button", PIPETA)
    st1 = znajdz(okno, "label", None)  # the HTML readout is the first label
    paleta = znajdz(okno, "list", "Zapamiętane kolory")
    # Away from the window, where the screen is not red.
    xdotool("mousemove", "0", "0")

    zdarzenia.clear()
    wykonaj(pipeta, "Press")
    sprawdz(czekaj(lambda: "checked" not in stany(pipeta)), "the pipette's action did not release it")
    sprawdz(czekaj(lambda: ("object:state-changed:checked", PIPETA, 0) in zdarzenia),
            f"no state change heard when the pipette let go: {zdarzenia}")

    czerwona = paleta[2]
    wykonaj(czerwona, "Select")
    sprawdz(czekaj(lambda: nazwa(st1) == "HTML #FF0000"), f"Select on the red cell: the readout says {nazwa(st1)}")
    sprawdz(czekaj(lambda: "selected" in stany(paleta[2])), "the red cell is not marked selected")
    sprawdz("selected" not in stany(paleta[1]), "the white cell stays selected")
    # Picking is off: the colour stays over several sampling ticks.
    time.sleep(0.5)
    sprawdz(nazwa(st1) == "HTML #FF0000", f"with picking off the readout changed to {nazwa(st1)}")

    wykonaj(paleta[10], "Store")
    sprawdz(czekaj(lambda: nazwa(paleta[10]) == "komórka 11 z 18: #FF0000"), f"Store on cell 10: it is {nazwa(paleta[10])}")
    sprawdz(czekaj(lambda: "selected" in stany(paleta[10])), "the stored cell is not marked selected")
    sprawdz(nazwa(st1) == "HTML #FF0000" and nazwa(paleta[9]) == "komórka 10 z 18: #000000", "Store changed more than its cell")

    # Something else on the clipboard first, so that only the copy can put the colour there.
    subprocess.run(["xclip", "-i", "-selection", "clipboard"], input=b"nic", check=True, timeout=10)
    sprawdz(czekaj(lambda: schowek() == "nic"), "xclip could not fill the clipboard")
    wykonaj(znajdz(okno, "push button", "Kopiuj kolor do schowka"), "Press")
    sprawdz(czekaj(lambda: schowek() == "#FF0000"), f"after the copy action the clipboard holds {schowek()!r}")

    zdarzenia.clear()
    wykonaj(pipeta, "Press")
    sprawdz(czekaj(lambda: "checked" in stany(pipeta)), "the pipette's action did not latch it")
    sprawdz(czekaj(lambda: ("object:state-changed:checked", PIPETA, 1) in zdarzenia),
            f"no state change heard when the pipette latched: {zdarzenia}")
    sprawdz(czekaj(lambda: nazwa(st1) != "HTML #FF0000"), "with picking on the readout does not follow the screen")


def test_panele(okno, pid):
    """A panel folds and unfolds by its title bar's action, and by Space and Enter on the bar."""
    bar = znajdz(okno, "push button", "Zapamiętane kolory")
    for kolej in ("collapsed", "expanded"):
        wykonaj(bar, "Press")
        sprawdz(czekaj(lambda: kolej in stany(bar)), f"after the bar's action the panel is not {kolej}")

    okna = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)], capture_output=True,
                          timeout=10).stdout.split()
    xdotool("windowactivate", "--sync", okna[0].decode())
    wykonaj(bar, "SetFocus")
    sprawdz(czekaj(lambda: "focused" in stany(bar)), "the bar's SetFocus action gave it no focus")
    for klawisz, kolej in (("space", "collapsed"), ("space", "expanded"), ("Return", "collapsed"),
                           ("Return", "expanded")):
        xdotool("key", klawisz)
        sprawdz(czekaj(lambda: kolej in stany(bar)), f"after {klawisz} on the bar the panel is not {kolej}")


def test_probka(app, okno):
    """The swatch's action opens the colour dialog; Escape closes it."""
    probka = [w for w in wezly(okno) if w.name == PROBKA and "showing" in stany(w)][0]
    wykonaj(probka, "Press")  # returns at once, though the dialog is modal

    def dialog():
        for w in app:
            if w is not None and w.getRoleName() == "dialog" and "showing" in stany(w):
                return w
        return None
    sprawdz(czekaj(dialog), "the swatch's action opened no dialog")
    # The key goes to the window that has the keyboard.
    sprawdz(czekaj(lambda: dialog() and "active" in stany(dialog())), "the colour dialog never became active")
    xdotool("key", "Escape")
    sprawdz(czekaj(lambda: dialog() is None), "Escape did not close the colour dialog")


def main():
    program = sys.argv[1]
    if not shutil.which("xdotool") or not os.environ.get("DISPLAY"):
        sys.exit("needs an X display and xdotool (scripts/with-x)")
    szyna = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
    ustawienia = tempfile.TemporaryDirectory()
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb",
               XDG_CONFIG_HOME=ustawienia.name)
    pelmora = None
    try:
        if not czekaj_na_nazwe_szyny("org.a11y.Bus"):
            sys.exit("the accessibility bus did not start")
        pelmora = subprocess.Popen([program], env=env)
        znalezione = okno_programu(pelmora.pid)
        if not znalezione:
            sys.exit("Pelmora did not appear on the accessibility bus")
        app, okno = znalezione
        if "--zrzut" in sys.argv:
            zrzut(okno)
            return
        pyatspi.Registry.registerEventListener(sluchaj, "object:state-changed")
        for test in (lambda: test_drzewo(okno), lambda: test_pipeta_paleta_schowek(okno),
                     lambda: test_panele(okno, pelmora.pid), lambda: test_probka(app, okno)):
            try:
                test()
            except (AssertionError, GLib.GError) as e:
                sprawdz(False, str(e))
        if bledy:
            print("--- the main window's tree:")
            zrzut(okno)
            sys.exit(f"{len(bledy)} check(s) failed")
        print("all checks passed")
    finally:
        if pelmora:
            pelmora.terminate()
            pelmora.wait(timeout=30)
        szyna.terminate()
        szyna.wait(timeout=30)
        ustawienia.cleanup()


if __name__ == "__main__":
    main()
