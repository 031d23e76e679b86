#pragma once
// The screen of an X server, read over a connection of our own: the pointer with QueryPointer,
// rectangles with MIT-SHM GetImage into a shared buffer, or plain GetImage where the server (or
// a client in another IPC namespace) cannot share memory. The same connection draws a shared
// canvas onto our window with MIT-SHM PutImage; it asks the server for replies on every tick
// anyway, and a reply means every earlier request is done, so the canvas is free again without a
// round trip of its own.
#include "platform/ekran.h"
#include <QRect>
#include <QString>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>
#include <xcb/xcb.h>

struct xcb_connection_t;
struct xcb_query_pointer_reply_t;

class EkranX11 : public EkranDostep {
public:
    enum class Odczyt { Shm, GetImage };

    // Connects to $DISPLAY. Nothing when the screen cannot be read, with the reason in `powod`.
    // `shm` false always uses plain GetImage (tests compare the two paths).
    static std::unique_ptr<EkranX11> polacz(QString* powod, bool shm = true);
    ~EkranX11() override;
    EkranX11(const EkranX11&) = delete;
    EkranX11& operator=(const EkranX11&) = delete;

    std::optional<QPoint> pozycjaKursora() override;
    bool kursorNadOknem(const QWindow* okno) override;
    bool kopiuj(QPoint rog, int w, int h, QImage& cel) override;
    // Reads a rectangle ahead, when several copies inside it follow at once: copies within it
    // made right after, with nothing drawn meanwhile, are served from this one read.
    void wczytajZawczasu(QPoint rog, int w, int h);
    // Asks for the pointer and for the rectangle around where the pointer was last seen, widened
    // by a margin, in one trip to the server; reads again only when the pointer has moved further.
    void wczytajWokolKursora(QRect wzgledem, std::optional<QPoint> zapewne = std::nullopt) override;
    bool wskaznikWZdarzeniachOkien() const override { return true; }
    QImage* plotno(QSize rozmiar, QImage::Format format, const QRegion& obszar) override;
    bool pokaz(const QWindow* okno, const QRegion& obszar) override;

    // How far the pointer may have moved since it was last read with the rectangle around it
    // still read in the same trip.
    static constexpr int zapasWokolKursora = 32;
    // Reads made from the server so far (tests).
    int liczbaOdczytow() const { return odczyty_; }
    // How long a read ahead serves the copies (tests lengthen it).
    void ustawWaznoscZawczasu(std::chrono::microseconds t) { waznoscZawczasu_ = t; }

    Odczyt odczyt() const { return odczytShm_.adres ? Odczyt::Shm : Odczyt::GetImage; }
    // Canvases shown so far, and round trips made only to wait for the server to finish
    // showing one (tests).
    int liczbaPokazan() const { return pokazania_; }
    int liczbaCzekanNaPlotno() const { return czekaniaNaPlotno_; }
    // Times a canvas to be drawn over had to be checked for a copy still under way.
    int liczbaSprawdzenPlotna() const { return sprawdzeniaPlotna_; }
    // Under XWayland the root shows nothing of the desktop: from here on only X windows are read,
    // each from its own contents, and the pointer counts only while it is over one of them.
    void tylkoOknaX() { tylkoOknaX_ = true; }

    // The root window in device pixels, as of the last change the server reported.
    QRect obszar() const { return QRect(0, 0, szer_, wys_); }

private:
    // A MIT-SHM segment, attached on both sides.
    struct SegmentShm {
        std::uint32_t id = 0;
        void* adres = nullptr;
        std::size_t bajty = 0;
    };

    // A reply from the server, freed with free() as xcb allocates it.
    struct ZwolnijPrzezFree {
        void operator()(void* p) const { std::free(p); }
    };
    template <typename T> using Odpowiedz = std::unique_ptr<T, ZwolnijPrzezFree>;

    EkranX11() = default;
    bool przydzielShm(SegmentShm& s, std::size_t bajty, bool tylkoDoOdczytu);
    void zwolnijShm(SegmentShm& s);
    // Waits for a reply; every request sent before it is then done (the canvas free again).
    template <typename T> T* czekaj(T* odpowiedz) {
        ++odpowiedzi_;
        return odpowiedz;
    }
    void sledzRozmiar();
    // Takes in what the server has reported so far (root resizes, windows given a new frame, the
    // canvas shown) without asking it for more; with `czytajGniazdo`, what has arrived on the
    // connection but is not read yet as well.
    void przetworzZdarzenia(bool czytajGniazdo = false);
    void przyjmijZdarzenie(xcb_generic_event_t* z); // frees it
    // The child of the root that holds `okno`: the window manager's frame, or the window itself.
    std::uint32_t ramka(std::uint32_t okno);
    // Reads the on-screen rectangle r into rows of r.width() 32-bit pixels; the data stays valid
    // until the next read. Nothing on failure.
    const std::uint32_t* czytaj(const QRect& r);
    // czytaj() for X windows alone: the part of r on the window under the pointer, black around.
    const std::uint32_t* czytajOkno(const QRect& r);
    // Takes in a QueryPointer reply; false (and no pointer) when there is none or the pointer is
    // on another screen.
    bool przyjmijKursor(xcb_query_pointer_reply_t* r);

    xcb_connection_t* polaczenie_ = nullptr;
    std::uint32_t root_ = 0;
    int szer_ = 0;
    int wys_ = 0;
    // The segment the server reads the screen into.
    SegmentShm odczytShm_;
    // The canvas: a segment the server copies from onto our window, the picture over it, and
    // where the server may still be copying from (no reply since the last PutImage).
    SegmentShm plotnoShm_;
    QImage plotno_;
    QRegion plotnoWDrodze_;
    unsigned plotnoPoOdpowiedzi_ = 0;
    std::uint16_t plotnoNumer_ = 0; // the last PutImage's sequence number, as events carry it
    std::uint8_t shmZdarzenia_ = 0; // MIT-SHM's first event code
    unsigned odpowiedzi_ = 0;       // replies waited for so far
    int pokazania_ = 0;
    int czekaniaNaPlotno_ = 0;
    int sprawdzeniaPlotna_ = 0;
    // The window drawn onto last, the graphics context for it, and its depth.
    std::uint32_t gcOkno_ = 0;
    std::uint32_t gc_ = 0;
    std::uint8_t glebiaOkna_ = 0;
    // The last plain GetImage reply, kept until the next read.
    void* odpowiedz_ = nullptr;
    // The pointer as last read, and when: one event asks for it several times (the pixel, the
    // magnifier, the strip's hover test), and one round trip to the server serves them all.
    std::optional<QPoint> kursor_;
    // The child of the root under the pointer at that read: the topmost window there.
    std::uint32_t dziecko_ = 0;
    // Windows asked about and their frames; a window's entry goes when it is reparented.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> ramki_;
    unsigned zmianyRamek_ = 0; // reparentings and destructions seen
    // The rectangle read ahead, its rows of pixels (in the buffer of the last read) and when.
    QRect zawczasu_;
    const std::uint32_t* zawczasuDane_ = nullptr;
    std::chrono::steady_clock::time_point zawczasuCzas_{};
    std::chrono::microseconds waznoscZawczasu_{2000};
    int odczyty_ = 0;
    bool tylkoOknaX_ = false;
    std::vector<std::uint32_t> okno_; // czytajOkno()'s pixels
    std::chrono::steady_clock::time_point kursorCzas_{};
};
