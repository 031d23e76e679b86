#pragma once
// The screen of an X server, read over a connection of our own: the pointer with QueryPointer,
// rectangles with MIT-SHM GetImage into a shared buffer, or plain GetImage where the server (or
// a client in another IPC namespace) cannot share memory.
#include "screen/ekran.h"
#include "screen/x11/shm_x11.h"
#include "screen/x11/uklad_pikseli.h"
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

    // How far the pointer may have moved since it was last read with the rectangle around it
    // still read in the same trip.
    static constexpr int zapasWokolKursora = 32;
    // Reads made from the server so far (tests).
    int liczbaOdczytow() const { return odczyty_; }
    // How long a read ahead serves the copies (tests lengthen it).
    void ustawWaznoscZawczasu(std::chrono::microseconds t) { waznoscZawczasu_ = t; }

    Odczyt odczyt() const { return odczytShm_.adres ? Odczyt::Shm : Odczyt::GetImage; }
    // Under XWayland the root shows nothing of the desktop: from here on only X windows are read,
    // each from its own contents, and the pointer counts only while it is over one of them.
    void tylkoOknaX() { tylkoOknaX_ = true; }

    // The root window in device pixels, as of the last change the server reported.
    QRect obszar() const { return QRect(0, 0, szer_, wys_); }

private:
    // A reply from the server, freed with free() as xcb allocates it.
    struct ZwolnijPrzezFree {
        void operator()(void* p) const { std::free(p); }
    };
    template <typename T> using Odpowiedz = std::unique_ptr<T, ZwolnijPrzezFree>;

    EkranX11() = default;
    // Replaces the read segment with one of `bajty`; false (and no segment) when refused.
    bool przydzielShm(std::size_t bajty);
    void sledzRozmiar();
    // Takes in what the server has reported so far (root resizes, windows given a new frame)
    // without asking it for more.
    void przetworzZdarzenia();
    void przyjmijZdarzenie(xcb_generic_event_t* z); // frees it
    // The child of the root that holds `okno`: the window manager's frame, or the window itself.
    std::uint32_t ramka(std::uint32_t okno);
    // Reads the on-screen rectangle r into rows of r.width() pixels in the screen's layout
    // (uklad_); the data stays valid until the next read. Nothing on failure.
    const std::uint8_t* czytaj(const QRect& r);
    // czytaj() for X windows alone: the part of r on the window under the pointer, black around.
    const std::uint8_t* czytajOkno(const QRect& r);
    // Takes in a QueryPointer reply; false (and no pointer) when there is none or the pointer is
    // on another screen.
    bool przyjmijKursor(xcb_query_pointer_reply_t* r);

    xcb_connection_t* polaczenie_ = nullptr;
    std::uint32_t root_ = 0;
    int szer_ = 0;
    int wys_ = 0;
    // How the screen hands out its pixels, and its depth.
    UkladPikseli uklad_;
    std::uint8_t glebia_ = 24;
    // The segment the server reads the screen into.
    SegmentShm odczytShm_;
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
    const std::uint8_t* zawczasuDane_ = nullptr;
    std::chrono::steady_clock::time_point zawczasuCzas_{};
    std::chrono::microseconds waznoscZawczasu_{2000};
    int odczyty_ = 0;
    bool tylkoOknaX_ = false;
    std::vector<std::uint8_t> okno_; // czytajOkno()'s pixels, in the screen's layout
    std::chrono::steady_clock::time_point kursorCzas_{};
};
