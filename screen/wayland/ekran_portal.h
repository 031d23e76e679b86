#pragma once
// The screen of a Wayland desktop: frames and the pointer from the ScreenCast portal over
// PipeWire. The desktop shares the screen only while the window needs it (picking or following
// is on) and a few seconds after, so that its "screen is shared" indicator goes with them. Where
// the portal casts without the pointer, picking goes one pick at a time through the portal's
// colour picker; where there is no portal, the user refuses or the portal fails, only X windows
// are read, through XWayland. A cast the desktop ends, a refusal or a failure is asked again at
// the next switch-on. The lifecycle itself is przejscie_portalu(); this class does its actions.
#include "screen/ekran.h"
#include "screen/wayland/klatki.h"
#include "screen/wayland/portal_odpowiedzi.h"
#include "screen/wayland/stan_portalu.h"
#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>

class PortalScreenCast;
class QDBusServiceWatcher;
class StrumienieEkranu;

class EkranPortal : public QObject, public EkranDostep {
    Q_OBJECT
public:
    // `x` reads X windows through XWayland (null without XWayland).
    explicit EkranPortal(std::unique_ptr<EkranDostep> x);
    ~EkranPortal() override; // the open request and the session closed

    std::optional<QPoint> pozycjaKursora() override;
    bool kursorNadOknem(const QWindow* okno) override;
    bool kopiuj(QPoint rog, int w, int h, QImage& cel) override;
    void wczytajWokolKursora(QRect wzgledem, std::optional<QPoint> zapewne) override;
    // Our window is an X one: over it, XWayland's events report the pointer, and the water and
    // the hover checks need not ask the server at every tick.
    bool wskaznikWZdarzeniachOkien() const override { return x_ != nullptr; }
    void potrzebny(bool tak) override;
    bool jedenNaRaz() const override { return stan_.etap == EtapPortalu::jeden_na_raz; }
    void pobierzPojedynczo(std::function<void(int)> wynik) override;
    void ustawWiez(WiezEkranu wiez) override;

    EtapPortalu etap() const { return stan_.etap; }

    // How long the cast outlives the last switch-off: switching picking off and on again soon
    // keeps it, with no new dialog and no flicker of the indicator.
    static constexpr std::chrono::milliseconds zwloka{3000};

private:
    // Deleted from the event loop: the portal's own signal may be what ends it.
    struct UsunPozniej {
        void operator()(QObject* o) const { o->deleteLater(); }
    };

    void zdarzenie(ZdarzeniePortalu z, const QString& powod = {});
    void zapytajPortal();
    void zamknijPortal();
    void obserwujPortal();
    void rozpocznijCast(int fd, const QList<StrumienPortalu>& lista);
    void sprawdzStrumienie();
    void powiedz(KomunikatPortalu k);
    void powiedz(const QString& tekst);

    std::unique_ptr<EkranDostep> x_;
    WiezEkranu wiez_;
    StanPortalu stan_;
    QTimer koniec_;
    MagazynKlatek magazyn_;
    std::unique_ptr<PortalScreenCast, UsunPozniej> portal_;
    std::unique_ptr<StrumienieEkranu> strumienie_;
    QDBusServiceWatcher* straznik_ = nullptr; // the portal's name on the bus, once asked
};
