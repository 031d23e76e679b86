// Drawing onto our own window from a shared canvas (MIT-SHM PutImage), past the toolkit's back
// buffer: the toolkit would first wait for the server to finish with its buffer, a round trip
// through its event thread on every repaint.
#include "platform/ekran_x11.h"
#include <QWindow>
#include <cstdlib>
#include <vector>
#include <xcb/shm.h>
#include <xcb/xcb.h>

QImage* EkranX11::plotno(QSize rozmiar, QImage::Format format, const QRegion& obszar) {
    if (rozmiar.isEmpty() || xcb_connection_has_error(polaczenie_) || !odczytShm_.adres)
        return nullptr; // no shared memory with this server: the toolkit paints
    if (QImage::toPixelFormat(format).bitsPerPixel() != 32)
        return nullptr;
    const std::size_t bajty = std::size_t(rozmiar.width()) * std::size_t(rozmiar.height()) * 4;
    if (bajty > plotnoShm_.bajty) {
        plotno_ = QImage();
        plotnoWDrodze_ = QRegion(); // a new segment; the old one is detached after any copy from it
        if (!przydzielShm(plotnoShm_, bajty, /*tylkoDoOdczytu=*/true))
            return nullptr;
    }
    if (odpowiedzi_ != plotnoPoOdpowiedzi_)
        plotnoWDrodze_ = QRegion(); // any reply comes after the copies asked for before it
    // Drawing elsewhere than the copies still under way (the water between two samplings) need
    // not wait for them.
    if (plotnoWDrodze_.intersects(obszar)) {
        // Usually a reply has come since the last copy (the cursor is read on every tick), and
        // the server has finished with the canvas. Otherwise its notice that the copy is done
        // has mostly arrived by now; failing that, ask the server once.
        ++sprawdzeniaPlotna_;
        przetworzZdarzenia(/*czytajGniazdo=*/true);
        if (!plotnoWDrodze_.isEmpty()) {
            ++czekaniaNaPlotno_;
            std::free(
                czekaj(xcb_get_input_focus_reply(polaczenie_, xcb_get_input_focus(polaczenie_), nullptr)));
            plotnoWDrodze_ = QRegion();
        }
    }
    if (plotno_.size() != rozmiar || plotno_.format() != format)
        plotno_ = QImage(static_cast<uchar*>(plotnoShm_.adres), rozmiar.width(), rozmiar.height(),
                         rozmiar.width() * 4, format);
    return &plotno_;
}

bool EkranX11::pokaz(const QWindow* okno, const QRegion& obszar) {
    if (!okno || !okno->handle() || plotno_.isNull() || xcb_connection_has_error(polaczenie_))
        return false;
    const auto id = std::uint32_t(okno->winId());
    if (id != gcOkno_) {
        // The window's depth decides the image's; ours are 24 or 32 bits deep, 32 bits a pixel.
        Odpowiedz<xcb_get_geometry_reply_t> g(
            czekaj(xcb_get_geometry_reply(polaczenie_, xcb_get_geometry(polaczenie_, id), nullptr)));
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
    for (std::size_t i = 0; i < prostokaty.size(); ++i) {
        const QRect& r = prostokaty[i];
        // The last copy asks for a notice when it is done: the canvas is free again then.
        const bool zawiadom = i + 1 == prostokaty.size();
        const xcb_void_cookie_t c = xcb_shm_put_image(
            polaczenie_, id, gc_, std::uint16_t(plotno_.width()), std::uint16_t(plotno_.height()),
            std::uint16_t(r.x()), std::uint16_t(r.y()), std::uint16_t(r.width()), std::uint16_t(r.height()),
            std::int16_t(r.x()), std::int16_t(r.y()), glebiaOkna_, XCB_IMAGE_FORMAT_Z_PIXMAP, zawiadom,
            plotnoShm_.id, 0);
        plotnoNumer_ = std::uint16_t(c.sequence);
    }
    xcb_flush(polaczenie_);
    ++pokazania_;
    for (const QRect& r : prostokaty)
        plotnoWDrodze_ += r;
    plotnoPoOdpowiedzi_ = odpowiedzi_;
    return true;
}
