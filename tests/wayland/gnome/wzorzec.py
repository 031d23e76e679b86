#!/usr/bin/python3
"""A native Wayland window of known colours on each monitor, drawn in device pixels.

The pixel at device position (x, y) of the desktop (the monitors' device pixels side by side) is
wzorzec.kolor(x, y): every pixel differs from its neighbours, so a pick one pixel off shows.
Prints "gotowe" once every window is on the screen.
    GDK_BACKEND=wayland wzorzec.py
"""
import sys

import cairo
import gi

gi.require_foreign("cairo")

gi.require_version("Gtk", "3.0")
gi.require_version("Gdk", "3.0")
from gi.repository import Gdk, GLib, Gtk


def kolor(x, y):
    """(red, green, blue) at device pixel (x, y); x < 4096, y < 4096."""
    return (x & 255, y & 255, ((x >> 8) << 4) | (y >> 8))


def obraz(x0, y0, szer, wys, skala):
    """The pattern from device pixel (x0, y0) on, as a surface of `skala` device pixels a point."""
    s = cairo.ImageSurface(cairo.FORMAT_RGB24, szer, wys)
    krok = s.get_stride()
    dane = s.get_data()
    czerwone = bytes((x0 + x) & 255 for x in range(szer))
    niebieskie = [bytes(((((x0 + x) >> 8) << 4) | g) & 255 for x in range(szer)) for g in range(16)]
    for y in range(wys):
        r, g, b = kolor(x0, y0 + y)
        wiersz = bytearray(szer * 4)
        wiersz[0::4] = niebieskie[(y0 + y) >> 8]
        wiersz[1::4] = bytes([g]) * szer
        wiersz[2::4] = czerwone
        dane[y * krok:y * krok + szer * 4] = wiersz
    s.mark_dirty()
    s.set_device_scale(skala, skala)
    return s


def main():
    ekran = Gdk.Screen.get_default()
    wyswietlacz = Gdk.Display.get_default()
    okna = []
    x_urzadzenia = 0
    for nr in range(wyswietlacz.get_n_monitors()):
        m = wyswietlacz.get_monitor(nr)
        g, skala = m.get_geometry(), m.get_scale_factor()
        okno = Gtk.Window(title=f"wzorzec {nr}")
        okno.add(Gtk.Image.new_from_surface(obraz(x_urzadzenia, 0, g.width * skala, g.height * skala, skala)))
        okno.fullscreen_on_monitor(ekran, nr)
        okno.show_all()
        okna.append(okno)
        x_urzadzenia += g.width * skala
        print(f"monitor {nr} {g.x} {g.y} {g.width} {g.height} {skala}", flush=True)
    GLib.timeout_add(1500, lambda: print("gotowe", flush=True) and False)
    Gtk.main()


if __name__ == "__main__":
    sys.exit(main())
