#pragma once
// The screen of a Wayland desktop: frames and the pointer from the ScreenCast portal over
// PipeWire. The portal is asked the first time the window reads around the pointer (picking or
// following is on), not at start. Where it casts without the pointer or the cast fails, picking
// goes one pick at a time through the portal's colour picker; where there is no portal or the
// user refuses, only X windows are read, through XWayland.
#include "screen/ekran.h"
#include "screen/wayland/klatki.h"
#include <QObject>
#include <chrono>
#include <functional>
#include <memory>

class PortalScreenCast;
class StrumienieEkranu;

class EkranPortal : public QObject, public EkranDostep {
    Q_OBJECT
public:
    enum class Stan { Czeka, Pyta, Dziala, JedenNaRaz, TylkoX };

    // `x` reads X windows through XWayland (null without XWayland).
    explicit EkranPortal(std::unique_ptr<EkranDostep> x);
    ~EkranPortal() override;

    std::optional<QPoint> pozycjaKursora() override;
    bool kursorNadOknem(const QWindow* okno) override;
    bool kopiuj(QPoint rog, int w, int h, QImage& cel) override;
    void wczytajWokolKursora(QRect wzgledem, std::optional<QPoint> zapewne) override;
    // Our window is an X one: over it, XWayland's events report the pointer, and the water and
    // the hover checks need not ask the server at every tick.
    bool wskaznikWZdarzeniachOkien() const override { return x_ != nullptr; }

    Stan stan() const { return stan_; }
    // One colour from the portal's picker (0xRRGGBB), or -1.
    void pobierzPojedynczo(std::function<void(int)> wynik);

    // After a refusal, reads that resume after this long mean the user switched picking on again.
    static constexpr std::chrono::milliseconds przerwaPrzedPonownym{1000};

private:
    void zapytajPortal();
    void tylkoX(const QString& powod, bool odmowa);
    void jedenNaRaz(const QString& powod);
    void sprawdzStrumienie();

    std::unique_ptr<EkranDostep> x_;
    Stan stan_ = Stan::Czeka;
    bool odmowa_ = false;
    bool powiedzianoJeden_ = false;
    bool powiedzianoX_ = false;
    std::chrono::steady_clock::time_point ostatniOdczyt_{};
    MagazynKlatek magazyn_;
    PortalScreenCast* portal_ = nullptr;
    std::unique_ptr<StrumienieEkranu> strumienie_;
};
