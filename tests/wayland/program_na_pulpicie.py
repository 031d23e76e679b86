"""Pelmora on a real Wayland desktop, as the desktop tests see it: the program started as a user
starts it (under Xwayland), its window's picture, its notices and settings file, PipeWire's graph,
and the tests' own checks."""
import json
import os
import re
import subprocess
import sys
import time

SZARE = {(0x80, 0x80, 0x80), (0xB0, 0xB0, 0xB0)}  # the magnifier's neutral checkerboard
PRZERWANY = "Pulpit przestał udostępniać ekran"
ODMOWA = "tylko okna programów X"

bledy = []
# How the tests wait: a plain sleep, or a loop that serves the bus meanwhile (set by the test).
obsluz = time.sleep


def uruchom(glowna):
    """Runs the test's main function and exits with its verdict: failed when any check failed or
    the harness itself broke."""
    t = time.monotonic()
    try:
        glowna()
    except Exception as e:  # a failure of the harness is a failure of the test
        bledy.append(repr(e))
        print("FAIL", repr(e), flush=True)
    print(f"{len(bledy)} failed, {time.monotonic() - t:.0f} s", flush=True)
    sys.exit(1 if bledy else 0)


def sprawdz(warunek, opis):
    print(("ok  " if warunek else "FAIL") + " " + opis, flush=True)
    if not warunek:
        bledy.append(opis)
    return warunek


def czekaj(warunek, limit):
    koniec = time.monotonic() + limit
    while True:
        w = warunek()
        if w or time.monotonic() > koniec:
            return w
        obsluz(0.1)


class Program:
    """Pelmora as a user starts it on this desktop (under Xwayland), with its own settings."""

    def __init__(self, pelmora, ustawienia):
        self.ustawienia = ustawienia
        self.log = open(os.path.join(ustawienia, "stderr.log"), "w+")
        env = dict(os.environ, XDG_CONFIG_HOME=ustawienia)
        env.pop("QT_QPA_PLATFORM", None)
        self.p = subprocess.Popen([pelmora], env=env, stdout=subprocess.DEVNULL, stderr=self.log)
        self.okno = czekaj(self._okno, 20)
        if not self.okno:
            raise RuntimeError("the program's window did not show: " + self.bledy())
        obsluz(0.7)

    def _okno(self):
        drzewo = subprocess.run(["xwininfo", "-root", "-tree"], capture_output=True, text=True).stdout
        for w in drzewo.splitlines():
            if '("org.example.pelmora" "Pelmora")' in w:
                return w.split()[0]
        return None

    def prostokat(self):
        """The window's place on the desktop (logical pixels) and size."""
        t = subprocess.run(["xwininfo", "-id", self.okno], capture_output=True, text=True).stdout
        v = {k: int(re.search(k + r":\s+(-?\d+)", t).group(1)) for k in
             ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height")}
        return (v["Absolute upper-left X"], v["Absolute upper-left Y"], v["Width"], v["Height"])

    def widok(self):
        """The window's own picture: (width, height, RGB bytes)."""
        _, _, s, w = self.prostokat()
        r = subprocess.run(["import", "-silent", "-window", self.okno, "-depth", "8", "rgb:-"],
                           capture_output=True, timeout=20)
        return s, w, r.stdout if len(r.stdout) == s * w * 3 else None

    def bledy(self):
        self.log.flush()
        self.log.seek(0)
        return self.log.read()

    def zamknij(self):
        if self.p.poll() is None:
            subprocess.run(["wmctrl", "-i", "-c", self.okno], capture_output=True)
            try:
                self.p.wait(8)
            except subprocess.TimeoutExpired:
                self.p.terminate()
                self.p.wait()
        return self.bledy()

    def zapisany(self, klucz):
        try:
            with open(os.path.join(self.ustawienia, "pelmora", "settings.reg"), encoding="utf-8") as f:
                m = re.search(r'"' + klucz + r'"=(\S+)', f.read())
                return m.group(1) if m else None
        except OSError:
            return None

    def ma_zgode(self):
        """Whether the desktop's permission is kept: a restore token saved, not an empty one."""
        return self.zapisany("tokenportalu") not in (None, '""')


def piksele(widok):
    s, w, dane = widok
    return [tuple(dane[i:i + 3]) for i in range(0, s * w * 3, 3)] if dane else []


def probka(program, c):
    """Whether the plain swatch shows colour c: a solid 100 x 100 block of it at least."""
    s, w, dane = program.widok()
    if not dane:
        return False
    wiersz = bytes(c) * 100
    trafione = 0
    for y in range(0, w):
        if wiersz in dane[y * s * 3:(y + 1) * s * 3]:
            trafione += 1
            if trafione >= 100:
                return True
        else:
            trafione = 0
    return False


def lupa(program):
    """The magnifier's area: the rows and columns mostly of its neutral picture (before the first
    frame)."""
    s, w, dane = program.widok()
    pk = piksele((s, w, dane))
    if not pk:
        return None
    kolumny = [x for x in range(s) if sum(pk[y * s + x] in SZARE for y in range(w)) >= 100]
    wiersze = [y for y in range(w) if sum(p in SZARE for p in pk[y * s:(y + 1) * s]) >= 100]
    if not kolumny or not wiersze:
        return None
    return (min(kolumny), min(wiersze), max(kolumny), max(wiersze))


def czarne_w(program, obszar):
    """How many black pixels the magnifier's area shows, and how many neutral grey ones."""
    s, w, dane = program.widok()
    pk = piksele((s, w, dane))
    if not pk:
        return None, None
    x0, y0, x1, y1 = obszar
    czarne = szare = 0
    for y in range(y0, y1 + 1):
        for p in pk[y * s + x0:y * s + x1 + 1]:
            czarne += p == (0, 0, 0)
            szare += p in SZARE
    return czarne, szare


def graf():
    """PipeWire's objects (pw-dump)."""
    r = subprocess.run(["pw-dump"], capture_output=True, text=True, timeout=20, check=True)
    # Changes made while it dumps follow as further arrays: the last word on each object counts.
    obiekty, dekoder, i = {}, json.JSONDecoder(), 0
    while True:
        while i < len(r.stdout) and r.stdout[i].isspace():
            i += 1
        if i >= len(r.stdout):
            break
        czesc, i = dekoder.raw_decode(r.stdout, i)
        for o in czesc:
            if o.get("info") is None and o.get("type") is None:
                obiekty.pop(o["id"], None)  # removed
            else:
                obiekty[o["id"]] = o
    return list(obiekty.values())


def wezly_klienta(obiekty, aplikacja):
    """The nodes of the PipeWire clients named `aplikacja` (application.name): {node id: the node}."""
    klienci = {o["id"] for o in obiekty if o["type"] == "PipeWire:Interface:Client" and
               o.get("info", {}).get("props", {}).get("application.name") == aplikacja}
    return {o["id"]: o for o in obiekty if o["type"] == "PipeWire:Interface:Node" and
            o.get("info", {}).get("props", {}).get("client.id") in klienci}


def wezly_przekazu(aplikacja, obiekty=None):
    """Screen-cast nodes the compositor `aplikacja` (PipeWire's application.name) offers:
    {node id: id of the PipeWire client that made it}."""
    obiekty = graf() if obiekty is None else obiekty
    return {n: o["info"]["props"]["client.id"] for n, o in wezly_klienta(obiekty, aplikacja).items()
            if o["info"]["props"].get("media.class") in ("Stream/Output/Video", "Video/Source")}


def zrodla(obiekty, odbiorca):
    """The nodes linked into the nodes of the PipeWire client `odbiorca` (application.name)."""
    jego = wezly_klienta(obiekty, odbiorca)
    return {o["info"].get("output-node-id") for o in obiekty
            if o["type"] == "PipeWire:Interface:Link" and o["info"].get("input-node-id") in jego}
