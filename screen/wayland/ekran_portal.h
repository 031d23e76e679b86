#pragma once
// The screen of a Wayland desktop: frames and the pointer from the ScreenCast portal over
// PipeWire. The desktop shares the screen only while the window needs it (picking or following
// is on) and a few seconds after, so that its "screen is shared" indicator goes with them. Where
// the portal casts without the pointer, picking goes one pick at a time through the portal's
// colour picker; where there is no portal or the user refuses, only X windows are read, through
// XWayland. A cast the desktop ends, a refusal or a failure is asked again at the next switch-on.
#include "screen/ekran.h"
#include "screen/wayland/klatki.h"
#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>

class PortalScreenCast;
class StrumienieEkranu;

class EkranPortal : public QObject, public EkranDostep {
    Q_OBJECT
public:
    // Czeka: no cast (not needed yet, or stopped); Pyta: the portal is being asked; Dziala: the
    // cast runs; JedenNaRaz: the desktop offers one pick at a time; TylkoX: only X windows.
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
    void potrzebny(bool tak) override;
    bool jedenNaRaz() const override { return stan_ == Stan::JedenNaRaz; }
    void pobierzPojedynczo(std::function<void(int)> wynik) override;
    void ustawWiez(WiezEkranu wiez) override;

    Stan stan() const { return stan_; }

    // How long the cast outlives the last switch-off: switching picking off and on again soon
    // keeps it, with no new dialog and no flicker of the indicator.
    static constexpr std::chrono::milliseconds zwloka{3000};

private:
    void zapytajPortal();
    void zakonczCast();
    void tylkoX(const QString& powod, bool ponow);
    void jedenNaRazZ(const QString& powod, bool ponow);
    void przerwany(const QString& powod);
    void sprawdzStrumienie();
    void powiedz(const QString& tekst);

    std::unique_ptr<EkranDostep> x_;
    WiezEkranu wiez_;
    Stan stan_ = Stan::Czeka;
    bool potrzebny_ = false;
    // Whether the next switch-on asks the portal again (after a refusal, a failure or a stop).
    bool ponowPrzyWlaczeniu_ = false;
    bool powiedzianoJeden_ = false;
    bool powiedzianoX_ = false;
    QTimer koniec_;
    MagazynKlatek magazyn_;
    PortalScreenCast* portal_ = nullptr;
    std::unique_ptr<StrumienieEkranu> strumienie_;
};
