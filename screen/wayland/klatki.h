#pragma once
// The newest frame and pointer of each screen-cast stream, and copies of small squares out of
// them. Frames stay where the stream delivered them: a read copies only the square it asks for,
// never a whole frame. Filled from the stream's thread, read from the window's.
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

// The pixel layouts asked for from a screen cast (32 bits, bytes in memory order).
enum class FormatKlatki { BGRx, BGRA, RGBx, RGBA };

// A frame as the stream delivered it; `uchwyt` is the stream's own buffer, handed back when the
// frame is no longer the newest.
struct Klatka {
    const std::uint8_t* dane = nullptr;
    QSize rozmiar;
    int krok = 0; // bytes per row
    FormatKlatki format = FormatKlatki::BGRx;
    void* uchwyt = nullptr;
};

// Where a stream lies on the desktop: its position and size in the desktop's coordinates, as the
// portal reports them. A scaled monitor's frame has more pixels than that size: its device
// pixels are laid out from the stream's position one for one, as the X server lays out a
// monitor's, so that the pixel under the pointer is the device pixel the pointer is on and the
// magnifier shows device pixels.
struct ObszarStrumienia {
    QRect naPulpicie;
};

// The point of the frame (of `klatka` pixels) at desktop point `p` of a stream lying at
// `obszar`; and the other way round for the pointer, which a stream reports in frame pixels.
QPoint do_klatki(QPoint p, const QRect& obszar, QSize klatka);
QPoint na_pulpit(QPoint wKlatce, const QRect& obszar, QSize klatka);

// What a buffer's cursor metadata says of the pointer: `nowy` false when it says nothing new
// (keep the last position); else `gdzie`, nothing when the pointer is outside this stream.
struct Wskaznik {
    bool nowy = false;
    std::optional<QPoint> gdzie;
};
Wskaznik wskaznik_z_metadanych(std::uint32_t id, std::int32_t x, std::int32_t y);

// Copies the desktop rectangle `prostokat` (desktop coordinates) out of `k`, a frame of the stream
// at `obszar`, into `cel` (Format_RGB32) with its top-left corner at `cel`'s (0, 0); pixels of the
// rectangle outside the stream are left as they are.
void kopiuj_z_klatki(const Klatka& k, const QRect& obszar, const QRect& prostokat, QImage& cel);

class MagazynKlatek {
public:
    // The streams of a new cast; frames held for the old ones are returned to be handed back.
    std::vector<void*> ustawStrumienie(std::vector<ObszarStrumienia> strumienie);

    // A buffer from stream `nr`: `obraz` with pixels, or nothing for a buffer that carries only
    // the pointer (which keeps the last pixels). `wskaznik`: the pointer in frame pixels, nothing
    // when the pointer lies outside this stream, left out (`maWskaznik` false) when the buffer says
    // nothing of it. Returns the buffers to be handed back to the stream now.
    std::vector<void*> przyjmij(int nr, std::optional<Klatka> obraz, bool maWskaznik,
                                std::optional<QPoint> wskaznik, void* uchwyt);

    // Forgets the frame of stream `nr` if it lies in `uchwyt`, a buffer the stream takes away
    // (new buffers after a change of format).
    void porzuc(int nr, void* uchwyt);

    // Hands back every frame held (the streams stop).
    std::vector<void*> oddajWszystko();

    // The pointer on the desktop: where the stream that saw it last puts it, of those whose last
    // word is not that it is outside; nothing where there is none. Pixels are read from that
    // stream first where scaled monitors' device pixels overlap.
    std::optional<QPoint> kursor() const;

    // Copies the desktop rectangle of w x h at `rog` into `cel` (Format_RGB32, at least w x h);
    // parts outside every stream come out black. False, with `cel` untouched, while a stream the
    // rectangle touches has sent no pixels yet.
    bool kopiuj(QPoint rog, int w, int h, QImage& cel) const;

    // Frames with pixels taken in so far (tests, the benchmark).
    long liczbaKlatek() const;

private:
    struct Strumien {
        ObszarStrumienia obszar;
        std::optional<Klatka> klatka;
        std::optional<QPoint> wskaznik; // frame pixels
        unsigned long kiedyWskaznik = 0;
    };
    mutable std::mutex mutex_;
    std::vector<Strumien> strumienie_;
    unsigned long zegar_ = 0;
    long klatki_ = 0;
};
