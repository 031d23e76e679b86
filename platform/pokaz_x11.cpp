#include "platform/pokaz_x11.h"
#include <QGuiApplication>
#include <QWindow>
#include <cstdlib>
#include <vector>
#include <xcb/shm.h>
#include <xcb/xcb.h>
#include <xcb/xcbext.h>

std::unique_ptr<PokazX11> PokazX11::utworz() {
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c || xcb_connection_has_error(c))
        return nullptr;
    const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c, &xcb_shm_id);
    if (!ext || !ext->present)
        return nullptr;
    // Our windows take the screen's depth; the canvas is 32 bits a pixel, which serves 24 and 32
    // bits deep windows only (a 30-bit screen is left to Qt).
    const xcb_screen_t* ekran = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    if (!ekran || (ekran->root_depth != 24 && ekran->root_depth != 32))
        return nullptr;
    return std::unique_ptr<PokazX11>(new PokazX11(c));
}

PokazX11::~PokazX11() {
    zapomnijPotwierdzenie();
    plotno_ = QImage();
    if (xcb_connection_has_error(polaczenie_))
        return;
    zwolnij_shm(polaczenie_, shm_);
    if (gc_)
        xcb_free_gc(polaczenie_, gc_);
    xcb_flush(polaczenie_);
}

void PokazX11::zapomnijPotwierdzenie() {
    if (potwierdzenie_)
        xcb_discard_reply(polaczenie_, potwierdzenie_);
    potwierdzenie_ = 0;
}

bool PokazX11::pokazanoJuz() {
    if (!potwierdzenie_)
        return true;
    void* odpowiedz = nullptr;
    xcb_generic_error_t* blad = nullptr;
    if (!xcb_poll_for_reply(polaczenie_, potwierdzenie_, &odpowiedz, &blad))
        return false;
    std::free(odpowiedz);
    std::free(blad);
    potwierdzenie_ = 0;
    return true;
}

QImage* PokazX11::plotno(QSize rozmiar, QImage::Format format, const QRegion& obszar) {
    if (rozmiar.isEmpty() || xcb_connection_has_error(polaczenie_))
        return nullptr;
    if (QImage::toPixelFormat(format).bitsPerPixel() != 32)
        return nullptr;
    const std::size_t bajty = std::size_t(rozmiar.width()) * std::size_t(rozmiar.height()) * 4;
    if (bajty > shm_.bajty) {
        plotno_ = QImage();
        wDrodze_ = QRegion(); // a new segment; the old one is detached after any copy from it
        zapomnijPotwierdzenie();
        zwolnij_shm(polaczenie_, shm_);
        shm_ = przydziel_shm(polaczenie_, bajty, /*tylkoDoOdczytu=*/true);
        if (!shm_.adres)
            return nullptr; // the server cannot share memory with us: Qt paints
    }
    // Drawing elsewhere than the copies still under way (the water between two samplings) need
    // not wait for them; and by the next tick the server has long finished.
    if (wDrodze_.intersects(obszar)) {
        if (!pokazanoJuz()) {
            ++czekania_;
            std::free(xcb_wait_for_reply(polaczenie_, potwierdzenie_, nullptr));
            potwierdzenie_ = 0;
        }
        wDrodze_ = QRegion();
    }
    if (plotno_.size() != rozmiar || plotno_.format() != format)
        plotno_ = QImage(static_cast<uchar*>(shm_.adres), rozmiar.width(), rozmiar.height(),
                         rozmiar.width() * 4, format);
    return &plotno_;
}

bool PokazX11::pokaz(const QWindow* okno, const QRegion& obszar) {
    if (!okno || !okno->handle() || plotno_.isNull() || xcb_connection_has_error(polaczenie_))
        return false;
    const auto id = std::uint32_t(okno->winId());
    if (id != gcOkno_) {
        // The window's depth decides the image's; ours are 24 or 32 bits deep, 32 bits a pixel.
        std::unique_ptr<xcb_get_geometry_reply_t, decltype(&std::free)> g(
            xcb_get_geometry_reply(polaczenie_, xcb_get_geometry(polaczenie_, id), nullptr), &std::free);
        if (!g || (g->depth != 24 && g->depth != 32))
            return false;
        if (gc_)
            xcb_free_gc(polaczenie_, gc_);
        gc_ = xcb_generate_id(polaczenie_);
        const std::uint32_t bezEkspozycji = 0;
        xcb_create_gc(polaczenie_, gc_, id, XCB_GC_GRAPHICS_EXPOSURES, &bezEkspozycji);
        gcOkno_ = id;
        glebiaOkna_ = g->depth;
    }
    std::vector<QRect> prostokaty;
    for (const QRect& r : obszar)
        if (const QRect naPlotnie = r & plotno_.rect(); !naPlotnie.isEmpty())
            prostokaty.push_back(naPlotnie);
    if (prostokaty.empty())
        return true;
    for (const QRect& r : prostokaty)
        xcb_shm_put_image(polaczenie_, id, gc_, std::uint16_t(plotno_.width()),
                          std::uint16_t(plotno_.height()), std::uint16_t(r.x()), std::uint16_t(r.y()),
                          std::uint16_t(r.width()), std::uint16_t(r.height()), std::int16_t(r.x()),
                          std::int16_t(r.y()), glebiaOkna_, XCB_IMAGE_FORMAT_Z_PIXMAP, /*send_event=*/0,
                          shm_.id, 0);
    // Its reply says the copies before it are done, without a completion event that would land
    // in Qt's own event queue.
    zapomnijPotwierdzenie();
    potwierdzenie_ = xcb_get_input_focus(polaczenie_).sequence;
    xcb_flush(polaczenie_);
    ++pokazania_;
    for (const QRect& r : prostokaty)
        wDrodze_ += r;
    return true;
}
