#pragma once
// The window as the X server shows it, read on Qt's own connection.
#include <QGuiApplication>
#include <QImage>
#include <QRect>
#include <QWidget>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>

namespace e2e {

// The X window `id` (of this program or another) as the X server shows it, once everything sent
// on Qt's connection is done: the part that lies on the screen, at `poczatek` in its device pixels.
inline QImage obraz_okna(xcb_window_t id, QPoint& poczatek) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c)
        return {};
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> g(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr), &std::free);
    if (!g)
        return {};
    // Only what lies on the screen can be read; at the larger scales the window runs past it.
    std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> t(
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, id, g->root, 0, 0), nullptr),
        &std::free);
    const xcb_screen_t* ekran = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (!t)
        return {};
    const QRect naEkranie = QRect(t->dst_x, t->dst_y, g->width, g->height) &
                            QRect(0, 0, ekran->width_in_pixels, ekran->height_in_pixels);
    poczatek = naEkranie.topLeft() - QPoint(t->dst_x, t->dst_y);
    const QSize urz = naEkranie.size();
    std::unique_ptr<xcb_get_image_reply_t, decltype(&std::free)> r(
        xcb_get_image_reply(c,
                            xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, id, std::int16_t(poczatek.x()),
                                          std::int16_t(poczatek.y()), std::uint16_t(urz.width()),
                                          std::uint16_t(urz.height()), ~0u),
                            nullptr),
        &std::free);
    if (!r || xcb_get_image_data_length(r.get()) < urz.width() * urz.height() * 4)
        return {};
    return QImage(xcb_get_image_data(r.get()), urz.width(), urz.height(), urz.width() * 4,
                  QImage::Format_RGB32)
        .copy();
}

// The same of a window of this program.
inline QImage na_ekranie(QWidget& okno, QPoint& poczatek) {
    return obraz_okna(xcb_window_t(okno.winId()), poczatek);
}

} // namespace e2e
