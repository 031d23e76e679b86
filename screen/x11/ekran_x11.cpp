#include "screen/x11/ekran_x11.h"
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <xcb/shm.h>
#include <xcb/xcb.h>

namespace {
// Room for the largest magnifier square, with the margin it is read with, without growing the
// segment.
constexpr std::size_t poczatkowyBufor =
    std::size_t(301 + 2 * EkranX11::zapasWokolKursora) * (301 + 2 * EkranX11::zapasWokolKursora) * 4;

// How the root window's pixels come in an image: colour in the pixel's bits (true or direct
// colour; a colour map of indices is not read), 16, 24 or 32 bits a pixel. Nothing otherwise.
std::optional<UkladPikseli> uklad_obslugiwany(const xcb_setup_t* setup, const xcb_screen_t* ekran,
                                              QString* powod) {
    int bity = 0;
    int wyrownanie = 0;
    for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem; xcb_format_next(&it))
        if (it.data->depth == ekran->root_depth) {
            bity = it.data->bits_per_pixel;
            wyrownanie = it.data->scanline_pad;
        }
    const xcb_visualtype_t* wizual = nullptr;
    for (auto d = xcb_screen_allowed_depths_iterator(ekran); d.rem && !wizual; xcb_depth_next(&d))
        for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v))
            if (v.data->visual_id == ekran->root_visual) {
                wizual = v.data;
                break;
            }
    std::optional<UkladPikseli> uklad;
    if (wizual &&
        (wizual->_class == XCB_VISUAL_CLASS_TRUE_COLOR || wizual->_class == XCB_VISUAL_CLASS_DIRECT_COLOR))
        uklad = UkladPikseli::z(bity, setup->image_byte_order == XCB_IMAGE_ORDER_MSB_FIRST, wizual->red_mask,
                                wizual->green_mask, wizual->blue_mask, wyrownanie);
    if (!uklad && powod)
        *powod = QStringLiteral("the screen's pixel format (depth %1, %2 bits per pixel) is not supported")
                     .arg(ekran->root_depth)
                     .arg(bity);
    return uklad;
}
} // namespace

std::unique_ptr<EkranX11> EkranX11::polacz(QString* powod, bool shm) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        if (powod)
            *powod = QStringLiteral("DISPLAY is not set, so there is no X server to read from");
        return nullptr;
    }
    int numer = 0;
    xcb_connection_t* c = xcb_connect(nullptr, &numer);
    if (const int blad = xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        if (powod)
            *powod = QStringLiteral("cannot connect to the X display \"%1\" (xcb error %2)")
                         .arg(QString::fromLocal8Bit(display))
                         .arg(blad);
        return nullptr;
    }
    std::unique_ptr<EkranX11> e(new EkranX11);
    e->polaczenie_ = c; // from here on the destructor disconnects
    const xcb_setup_t* setup = xcb_get_setup(c);
    auto it = xcb_setup_roots_iterator(setup);
    for (int i = 0; i < numer && it.rem; ++i)
        xcb_screen_next(&it);
    if (!it.rem) {
        if (powod)
            *powod = QStringLiteral("the X display has no screen %1").arg(numer);
        return nullptr;
    }
    const xcb_screen_t* ekran = it.data;
    const auto uklad = uklad_obslugiwany(setup, ekran, powod);
    if (!uklad)
        return nullptr;
    e->uklad_ = *uklad;
    e->glebia_ = ekran->root_depth;
    e->root_ = ekran->root;
    e->szer_ = ekran->width_in_pixels;
    e->wys_ = ekran->height_in_pixels;
    e->sledzRozmiar();
    if (shm) {
        const xcb_query_extension_reply_t* ext = xcb_get_extension_data(c, &xcb_shm_id);
        if (ext && ext->present) {
            Odpowiedz<xcb_shm_query_version_reply_t> wersja(
                xcb_shm_query_version_reply(c, xcb_shm_query_version(c), nullptr));
            if (wersja)
                e->przydzielShm(poczatkowyBufor); // on failure plain GetImage serves
        }
    }
    return e;
}

EkranX11::~EkranX11() {
    zwolnij_shm(polaczenie_, odczytShm_);
    std::free(odpowiedz_);
    if (polaczenie_)
        xcb_disconnect(polaczenie_);
}

bool EkranX11::przydzielShm(std::size_t bajty) {
    zwolnij_shm(polaczenie_, odczytShm_);
    odczytShm_ = przydziel_shm(polaczenie_, bajty);
    return odczytShm_.adres != nullptr;
}

void EkranX11::sledzRozmiar() {
    // The root is resized when monitors change; the server then sends ConfigureNotify.
    const std::uint32_t maska = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(polaczenie_, root_, XCB_CW_EVENT_MASK, &maska);
    xcb_flush(polaczenie_);
}

void EkranX11::przetworzZdarzenia() {
    // Events come in with the replies; only those already read are looked at, which costs no
    // call to the server.
    while (xcb_generic_event_t* z = xcb_poll_for_queued_event(polaczenie_))
        przyjmijZdarzenie(z);
}

void EkranX11::przyjmijZdarzenie(xcb_generic_event_t* z) {
    const auto typ = z->response_type & 0x7F;
    std::uint32_t okno = XCB_NONE;
    if (typ == XCB_CONFIGURE_NOTIFY) {
        const auto* c = reinterpret_cast<const xcb_configure_notify_event_t*>(z);
        if (c->window == root_) {
            szer_ = c->width;
            wys_ = c->height;
        }
    } else if (typ == XCB_REPARENT_NOTIFY) {
        okno = reinterpret_cast<const xcb_reparent_notify_event_t*>(z)->window;
    } else if (typ == XCB_DESTROY_NOTIFY) {
        okno = reinterpret_cast<const xcb_destroy_notify_event_t*>(z)->window;
    }
    if (okno != XCB_NONE) {
        ++zmianyRamek_;
        std::erase_if(ramki_, [okno](const auto& r) { return r.first == okno; });
    }
    std::free(z);
}

std::uint32_t EkranX11::ramka(std::uint32_t okno) {
    for (const auto& [o, r] : ramki_)
        if (o == okno)
            return r;
    // Watched from now on, so that a new frame drops this answer: the selection is made before
    // the tree is read, so no reparenting after the read goes unreported.
    const std::uint32_t maska = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    xcb_change_window_attributes(polaczenie_, okno, XCB_CW_EVENT_MASK, &maska);
    przetworzZdarzenia();
    const auto zmianyPrzed = zmianyRamek_;
    std::uint32_t biezace = okno;
    for (int glebokosc = 0; glebokosc < 32; ++glebokosc) {
        Odpowiedz<xcb_query_tree_reply_t> t(
            (xcb_query_tree_reply(polaczenie_, xcb_query_tree(polaczenie_, biezace), nullptr)));
        if (!t)
            return XCB_NONE; // gone meanwhile
        if (t->parent == root_ || t->parent == XCB_NONE) {
            // A frame that changed during the walk is answered but not kept.
            przetworzZdarzenia();
            if (zmianyRamek_ == zmianyPrzed)
                ramki_.emplace_back(okno, biezace);
            return biezace;
        }
        biezace = t->parent;
    }
    return XCB_NONE;
}

bool EkranX11::kursorNadOknem(const QWindow* okno) {
    // A window Qt has not created on the server yet cannot be under the pointer.
    if (!okno || !okno->handle() || !pozycjaKursora())
        return false;
    return dziecko_ != XCB_NONE && dziecko_ == ramka(std::uint32_t(okno->winId()));
}

std::optional<QPoint> EkranX11::pozycjaKursora() {
    if (xcb_connection_has_error(polaczenie_))
        return std::nullopt;
    const auto teraz = std::chrono::steady_clock::now();
    if (kursor_ && teraz - kursorCzas_ < std::chrono::milliseconds(2))
        return kursor_;
    Odpowiedz<xcb_query_pointer_reply_t> r(
        (xcb_query_pointer_reply(polaczenie_, xcb_query_pointer(polaczenie_, root_), nullptr)));
    przyjmijKursor(r.get());
    return kursor_;
}

bool EkranX11::przyjmijKursor(xcb_query_pointer_reply_t* r) {
    if (!r || !r->same_screen || (tylkoOknaX_ && r->child == XCB_NONE)) {
        kursor_.reset();
        return false;
    }
    kursor_ = QPoint(r->root_x, r->root_y);
    dziecko_ = r->child;
    kursorCzas_ = std::chrono::steady_clock::now();
    przetworzZdarzenia();
    return true;
}

void EkranX11::wczytajWokolKursora(QRect wzgledem, std::optional<QPoint> zapewne) {
    zawczasu_ = QRect();
    if (wzgledem.isEmpty() || xcb_connection_has_error(polaczenie_) || tylkoOknaX_)
        return;
    przetworzZdarzenia();
    // Where the pointer probably is, else where it was last seen: the rectangle around it,
    // widened, is asked for together with the pointer. The two are read at one moment, as the
    // server answers them in a row.
    const std::optional<QPoint> srodek = zapewne ? zapewne : kursor_;
    QRect zgadniety;
    if (srodek && odczytShm_.adres) {
        const int z = zapasWokolKursora;
        zgadniety = wzgledem.translated(*srodek).adjusted(-z, -z, z, z) & obszar();
        const std::size_t bajty = uklad_.bajtyWiersza(zgadniety.width()) * std::size_t(zgadniety.height());
        if (bajty > odczytShm_.bajty && !przydzielShm(bajty))
            zgadniety = QRect();
    }
    const auto pytanieKursor = xcb_query_pointer(polaczenie_, root_);
    xcb_shm_get_image_cookie_t pytanieObraz{};
    if (!zgadniety.isEmpty()) {
        ++odczyty_;
        pytanieObraz =
            xcb_shm_get_image(polaczenie_, root_, std::int16_t(zgadniety.x()), std::int16_t(zgadniety.y()),
                              std::uint16_t(zgadniety.width()), std::uint16_t(zgadniety.height()), ~0u,
                              XCB_IMAGE_FORMAT_Z_PIXMAP, odczytShm_.id, 0);
    }
    Odpowiedz<xcb_query_pointer_reply_t> kursor(
        (xcb_query_pointer_reply(polaczenie_, pytanieKursor, nullptr)));
    bool obraz = false;
    if (!zgadniety.isEmpty()) {
        xcb_generic_error_t* blad = nullptr;
        Odpowiedz<xcb_shm_get_image_reply_t> odp((xcb_shm_get_image_reply(polaczenie_, pytanieObraz, &blad)));
        std::free(blad); // the screen shrank meanwhile: the exact read below sorts it out
        obraz = odp != nullptr;
    }
    if (!przyjmijKursor(kursor.get()))
        return;
    const QRect potrzebny = wzgledem.translated(*kursor_) & obszar();
    if (obraz && !potrzebny.isEmpty() && zgadniety.contains(potrzebny)) {
        zawczasu_ = zgadniety;
        zawczasuDane_ = static_cast<const std::uint8_t*>(odczytShm_.adres);
        zawczasuCzas_ = std::chrono::steady_clock::now();
        return;
    }
    // Moved further than the margin (or first read): the rectangle itself, a second trip.
    wczytajZawczasu(*kursor_ + wzgledem.topLeft(), wzgledem.width(), wzgledem.height());
}

const std::uint8_t* EkranX11::czytajOkno(const QRect& r) {
    if (!pozycjaKursora())
        return nullptr;
    const std::uint32_t okno = dziecko_;
    Odpowiedz<xcb_translate_coordinates_reply_t> t(xcb_translate_coordinates_reply(
        polaczenie_,
        xcb_translate_coordinates(polaczenie_, root_, okno, std::int16_t(r.x()), std::int16_t(r.y())),
        nullptr));
    Odpowiedz<xcb_get_geometry_reply_t> g(
        xcb_get_geometry_reply(polaczenie_, xcb_get_geometry(polaczenie_, okno), nullptr));
    if (!t || !g)
        return nullptr;
    const QRect wOknie(QPoint(t->dst_x, t->dst_y), r.size());
    const QRect czesc = wOknie & QRect(0, 0, g->width, g->height);
    // Black around the window: zero in every layout of the screen's.
    const std::size_t wiersz = uklad_.bajtyWiersza(r.width());
    okno_.assign(wiersz * std::size_t(r.height()), 0);
    if (czesc.isEmpty())
        return okno_.data();
    Odpowiedz<xcb_get_image_reply_t> obraz(
        xcb_get_image_reply(polaczenie_,
                            xcb_get_image(polaczenie_, XCB_IMAGE_FORMAT_Z_PIXMAP, okno,
                                          std::int16_t(czesc.x()), std::int16_t(czesc.y()),
                                          std::uint16_t(czesc.width()), std::uint16_t(czesc.height()), ~0u),
                            nullptr));
    // A window of the screen's depth reads in the screen's layout; others (an ARGB window on a
    // 24-bit screen, say) only where their pixels are as wide.
    const std::size_t wierszOkna = uklad_.bajtyWiersza(czesc.width());
    const bool zgodna = obraz && (obraz->depth == glebia_ ||
                                  ((obraz->depth == 24 || obraz->depth == 32) && uklad_.bajtyPiksela() == 4));
    if (!zgodna ||
        std::size_t(xcb_get_image_data_length(obraz.get())) < wierszOkna * std::size_t(czesc.height()))
        return nullptr;
    const std::uint8_t* z = xcb_get_image_data(obraz.get());
    const std::size_t piksel = std::size_t(uklad_.bajtyPiksela());
    for (int y = 0; y < czesc.height(); ++y)
        std::copy_n(z + std::size_t(y) * wierszOkna, std::size_t(czesc.width()) * piksel,
                    okno_.data() + std::size_t(czesc.y() - wOknie.y() + y) * wiersz +
                        std::size_t(czesc.x() - wOknie.x()) * piksel);
    return okno_.data();
}

const std::uint8_t* EkranX11::czytaj(const QRect& r) {
    zawczasu_ = QRect(); // its data is about to be overwritten
    ++odczyty_;
    if (tylkoOknaX_)
        return czytajOkno(r);
    const std::size_t bajty = uklad_.bajtyWiersza(r.width()) * std::size_t(r.height());
    if (odczytShm_.adres && bajty > odczytShm_.bajty)
        przydzielShm(bajty);
    if (odczytShm_.adres) {
        xcb_generic_error_t* blad = nullptr;
        Odpowiedz<xcb_shm_get_image_reply_t> odp((xcb_shm_get_image_reply(
            polaczenie_,
            xcb_shm_get_image(polaczenie_, root_, std::int16_t(r.x()), std::int16_t(r.y()),
                              std::uint16_t(r.width()), std::uint16_t(r.height()), ~0u,
                              XCB_IMAGE_FORMAT_Z_PIXMAP, odczytShm_.id, 0),
            &blad)));
        if (odp)
            return static_cast<const std::uint8_t*>(odczytShm_.adres);
        const bool zlyProstokat = blad && blad->error_code == XCB_MATCH;
        std::free(blad);
        if (zlyProstokat)
            return nullptr;                   // the screen shrank under us; the caller re-reads its size
        zwolnij_shm(polaczenie_, odczytShm_); // the server refuses shared reads: plain GetImage from now on
    }
    std::free(odpowiedz_);
    odpowiedz_ = nullptr;
    auto* odp = (xcb_get_image_reply(polaczenie_,
                                     xcb_get_image(polaczenie_, XCB_IMAGE_FORMAT_Z_PIXMAP, root_,
                                                   std::int16_t(r.x()), std::int16_t(r.y()),
                                                   std::uint16_t(r.width()), std::uint16_t(r.height()), ~0u),
                                     nullptr));
    if (!odp)
        return nullptr;
    odpowiedz_ = odp;
    if (std::size_t(xcb_get_image_data_length(odp)) < bajty)
        return nullptr;
    return xcb_get_image_data(odp);
}

void EkranX11::wczytajZawczasu(QPoint rog, int w, int h) {
    zawczasu_ = QRect();
    if (w <= 0 || h <= 0 || xcb_connection_has_error(polaczenie_))
        return;
    przetworzZdarzenia();
    const QRect naEkranie = QRect(rog, QSize(w, h)) & obszar();
    if (naEkranie.isEmpty())
        return;
    // On failure the copies read for themselves, and deal with a screen that changed size.
    if (const std::uint8_t* dane = czytaj(naEkranie)) {
        zawczasu_ = naEkranie;
        zawczasuDane_ = dane;
        zawczasuCzas_ = std::chrono::steady_clock::now();
    }
}

bool EkranX11::kopiuj(QPoint rog, int w, int h, QImage& cel) {
    if (w <= 0 || h <= 0 || cel.depth() != 32 || cel.width() < w || cel.height() < h)
        return false;
    if (xcb_connection_has_error(polaczenie_))
        return false;
    przetworzZdarzenia();
    const QRect prostokat(rog, QSize(w, h));
    // X refuses a GetImage that leaves the root window: read the part on the screen only and
    // place it where it belongs; the rest is black.
    QRect naEkranie = prostokat & obszar();
    const auto poza_czarne = [&] {
        for (int y = 0; y < h; ++y)
            std::fill_n(reinterpret_cast<std::uint32_t*>(cel.scanLine(y)), w, 0xFF000000u);
    };
    if (naEkranie.isEmpty()) {
        poza_czarne();
        return true;
    }
    const bool zZapasu = !zawczasu_.isNull() && zawczasu_.contains(naEkranie) &&
                         std::chrono::steady_clock::now() - zawczasuCzas_ < waznoscZawczasu_;
    const std::uint8_t* dane = nullptr;
    std::size_t wiersz = uklad_.bajtyWiersza(naEkranie.width());
    if (zZapasu) {
        wiersz = uklad_.bajtyWiersza(zawczasu_.width());
        dane = zawczasuDane_ + std::size_t(naEkranie.y() - zawczasu_.y()) * wiersz +
               std::size_t(naEkranie.x() - zawczasu_.x()) * std::size_t(uklad_.bajtyPiksela());
    } else {
        dane = czytaj(naEkranie);
    }
    if (!dane) {
        // Perhaps the root changed size before its notice arrived: ask, and try once more.
        Odpowiedz<xcb_get_geometry_reply_t> g(
            (xcb_get_geometry_reply(polaczenie_, xcb_get_geometry(polaczenie_, root_), nullptr)));
        if (!g)
            return false;
        szer_ = g->width;
        wys_ = g->height;
        naEkranie = prostokat & obszar();
        if (naEkranie.isEmpty()) {
            poza_czarne();
            return true;
        }
        wiersz = uklad_.bajtyWiersza(naEkranie.width());
        dane = czytaj(naEkranie);
        if (!dane)
            return false;
    }
    if (naEkranie != prostokat)
        poza_czarne(); // seldom: the cursor near an edge of the screen
    const int dx = naEkranie.x() - rog.x();
    const int dy = naEkranie.y() - rog.y();
    const int szer = naEkranie.width();
    for (int y = 0; y < naEkranie.height(); ++y)
        uklad_.przepisz(dane + std::size_t(y) * wiersz,
                        reinterpret_cast<std::uint32_t*>(cel.scanLine(dy + y)) + dx, szer);
    return true;
}
