#pragma once
// A shared-memory canvas drawn onto our windows with MIT-SHM PutImage on Qt's own X connection.
// One connection keeps one order: a picture shown from the canvas can neither overtake nor be
// overtaken by one Qt flushes from its back buffer, whichever path a repaint took.
#include "platform/pokaz_okna.h"
#include "platform/shm_x11.h"
#include <cstdint>
#include <memory>

struct xcb_connection_t;

class PokazX11 : public PokazOkna {
public:
    // On Qt's connection when Qt runs on X11 and the server shares memory with us; nothing
    // otherwise.
    static std::unique_ptr<PokazX11> utworz();
    ~PokazX11() override;
    PokazX11(const PokazX11&) = delete;
    PokazX11& operator=(const PokazX11&) = delete;

    QImage* plotno(QSize rozmiar, QImage::Format format, const QRegion& obszar) override;
    bool pokaz(const QWindow* okno, const QRegion& obszar) override;

    // Canvases shown so far, and times a canvas to be drawn over had to wait for the server to
    // finish showing it (tests).
    int liczbaPokazan() const { return pokazania_; }
    int liczbaCzekanNaPlotno() const { return czekania_; }

private:
    explicit PokazX11(xcb_connection_t* polaczenie) : polaczenie_(polaczenie) {}
    // Whether the server has done the copies of the last show: the reply to the request sent
    // right after them has come (taken in by Qt's event thread or read here without waiting).
    bool pokazanoJuz();
    void zapomnijPotwierdzenie();

    xcb_connection_t* polaczenie_;
    SegmentShm shm_;
    QImage plotno_;
    QRegion wDrodze_;                // where the server may still be copying from
    unsigned int potwierdzenie_ = 0; // the sequence of that request, 0 when none is awaited
    // The window drawn onto last, the graphics context for it, and its depth.
    std::uint32_t gcOkno_ = 0;
    std::uint32_t gc_ = 0;
    std::uint8_t glebiaOkna_ = 0;
    int pokazania_ = 0;
    int czekania_ = 0;
};
