#include "screen/wayland/ekran_portal.h"
#include "screen/wayland/portal_screencast.h"
#include "screen/wayland/sluchacz_odpowiedzi.h"
#include "screen/wayland/strumienie_ekranu.h"
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QRandomGenerator>
#include <cstdio>

namespace {
const QString uslugaPortalu = QStringLiteral("org.freedesktop.portal.Desktop");
const QString znowWlacz = QStringLiteral(
    " Pobieranie koloru lub śledzenie kursora poprosi o ekran ponownie, gdy je znów włączysz.");

QString tekst(KomunikatPortalu k) {
    using K = KomunikatPortalu;
    switch (k) {
    case K::zaden:
        break;
    case K::jeden_na_raz:
        return QStringLiteral(
            "Ten pulpit pozwala pobrać tylko jeden kolor naraz: każde wciśnięcie pipety to jedno pobranie.");
    case K::tylko_x:
        return QStringLiteral("Na tym pulpicie można odczytać tylko okna programów X.");
    case K::blad:
        return QStringLiteral("Portal pulpitu zgłosił błąd, więc ekran nie został udostępniony.") + znowWlacz;
    case K::przerwany:
        return QStringLiteral("Pulpit przestał udostępniać ekran.") + znowWlacz;
    case K::portal_od_nowa:
        return QStringLiteral(
                   "Portal pulpitu uruchomił się ponownie, zanim odpowiedział, więc ekran nie został "
                   "udostępniony. Jeśli okno udostępniania ekranu jest wciąż otwarte, zamknij je.") +
               znowWlacz;
    case K::portal_od_nowa_cast:
        return QStringLiteral("Portal pulpitu uruchomił się ponownie w trakcie udostępniania ekranu. Pelmora "
                              "przestała odczytywać ekran, ale pulpit może nadal pokazywać, że ekran jest "
                              "udostępniany.") +
               znowWlacz;
    }
    return {};
}

// What goes to the error stream with each event, for whoever reads why.
const char* opis(ZdarzeniePortalu z) {
    using Z = ZdarzeniePortalu;
    switch (z) {
    case Z::bez_kursora:
        return "the pointer cannot be followed on this desktop; one pick at a time";
    case Z::odmowa:
        return "the screen was not shared (refused); only X windows can be read";
    case Z::brak_portalu:
        return "the desktop's screen cannot be read; only X windows can";
    case Z::blad:
        return "the portal failed; asked again at the next switch-on";
    case Z::token_odrzucony:
        return "the stored permission was not accepted; asked again without it";
    case Z::zamknieta:
        return "the desktop closed the screen cast";
    case Z::portal_zniknal:
        return "the portal's name changed owner: its requests and sessions are gone";
    default:
        return nullptr;
    }
}
} // namespace

EkranPortal::EkranPortal(std::unique_ptr<EkranDostep> x) : x_(std::move(x)) {
    koniec_.setSingleShot(true);
    koniec_.setInterval(zwloka);
    connect(&koniec_, &QTimer::timeout, this, [this] { zdarzenie(ZdarzeniePortalu::koniec_zwloki); });
}

EkranPortal::~EkranPortal() {
    // Gone before the application: its request and session are closed while the bus still is.
    zamknijPortal();
}

void EkranPortal::ustawWiez(WiezEkranu wiez) {
    wiez_ = std::move(wiez);
}

void EkranPortal::zdarzenie(ZdarzeniePortalu z, const QString& powod) {
    const PrzejsciePortalu p = przejscie_portalu(stan_, z);
    const bool zmiana = p.stan.etap != stan_.etap || p.akcje != 0;
    if (const char* o = opis(z); o && zmiana)
        std::fprintf(stderr, "pelmora: %s%s%s\n", o, powod.isEmpty() ? "" : ": ", qPrintable(powod));
    if (z == ZdarzeniePortalu::koniec_zwloki && p.stan.etap == EtapPortalu::czeka &&
        stan_.etap == EtapPortalu::dziala)
        std::fprintf(stderr, "pelmora: picking and following are off; the screen is no longer shared\n");
    stan_ = p.stan;
    if (p.akcje & zamknij)
        zamknijPortal();
    if (p.akcje & zapomnij_token) {
        wiez_.token.clear();
        if (wiez_.nowyToken)
            wiez_.nowyToken(QString());
    }
    if (p.akcje & zatrzymaj_zwloke)
        koniec_.stop();
    if (p.akcje & zacznij_zwloke)
        koniec_.start();
    if (p.akcje & zapytaj_pozniej)
        QTimer::singleShot(0, this, [this] { zdarzenie(ZdarzeniePortalu::pora_pytac); });
    if (p.akcje & zapytaj)
        zapytajPortal();
    powiedz(p.komunikat);
}

void EkranPortal::powiedz(KomunikatPortalu k) {
    if (k != KomunikatPortalu::zaden)
        powiedz(tekst(k));
}

void EkranPortal::powiedz(const QString& t) {
    if (wiez_.komunikat)
        wiez_.komunikat(t);
    else
        std::fprintf(stderr, "pelmora: %s\n", qPrintable(t));
}

std::optional<QPoint> EkranPortal::pozycjaKursora() {
    if (stan_.etap == EtapPortalu::dziala) {
        sprawdzStrumienie();
        return stan_.etap == EtapPortalu::dziala ? magazyn_.kursor() : std::nullopt;
    }
    if (stan_.etap == EtapPortalu::tylko_x && x_)
        return x_->pozycjaKursora();
    return std::nullopt;
}

bool EkranPortal::kursorNadOknem(const QWindow* okno) {
    // Our window is an X one: XWayland knows when the pointer is over it.
    return x_ && x_->kursorNadOknem(okno);
}

bool EkranPortal::kopiuj(QPoint rog, int w, int h, QImage& cel) {
    if (stan_.etap == EtapPortalu::dziala)
        return magazyn_.kopiuj(rog, w, h, cel);
    if (stan_.etap == EtapPortalu::tylko_x && x_)
        return x_->kopiuj(rog, w, h, cel);
    return false;
}

void EkranPortal::wczytajWokolKursora(QRect wzgledem, std::optional<QPoint> zapewne) {
    if (stan_.etap == EtapPortalu::tylko_x && x_)
        x_->wczytajWokolKursora(wzgledem, zapewne);
}

void EkranPortal::potrzebny(bool tak) {
    zdarzenie(tak ? ZdarzeniePortalu::wlaczenie : ZdarzeniePortalu::wylaczenie);
}

void EkranPortal::obserwujPortal() {
    if (straznik_)
        return;
    // A new owner (or none) has forgotten every request and session of the old one.
    straznik_ = new QDBusServiceWatcher(uslugaPortalu, QDBusConnection::sessionBus(),
                                        QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(straznik_, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString& stary, const QString& nowy) {
                if (!stary.isEmpty())
                    zdarzenie(ZdarzeniePortalu::portal_zniknal, QStringLiteral("%1 -> %2").arg(stary, nowy));
            });
}

void EkranPortal::zapytajPortal() {
    if (!QDBusConnection::sessionBus().isConnected())
        return zdarzenie(ZdarzeniePortalu::brak_portalu, QStringLiteral("no session bus"));
    obserwujPortal();
    zamknijPortal();
    portal_.reset(new PortalScreenCast(QDBusConnection::sessionBus(), wiez_.token,
                                       wiez_.oknoRodzica ? wiez_.oknoRodzica() : QString(), this));
    PortalScreenCast* p = portal_.get();
    connect(p, &PortalScreenCast::nowyToken, this, [this](const QString& t) {
        // Tokens are single-use: the newest is the one to keep.
        wiez_.token = t;
        if (wiez_.nowyToken)
            wiez_.nowyToken(t);
    });
    connect(p, &PortalScreenCast::odmowa, this, [this] { zdarzenie(ZdarzeniePortalu::odmowa); });
    connect(p, &PortalScreenCast::bezKursora, this, [this] { zdarzenie(ZdarzeniePortalu::bez_kursora); });
    connect(p, &PortalScreenCast::brakPortalu, this,
            [this](const QString& powod) { zdarzenie(ZdarzeniePortalu::brak_portalu, powod); });
    connect(p, &PortalScreenCast::niedostepny, this,
            [this](const QString& powod) { zdarzenie(ZdarzeniePortalu::blad, powod); });
    connect(p, &PortalScreenCast::tokenOdrzucony, this,
            [this](const QString& powod) { zdarzenie(ZdarzeniePortalu::token_odrzucony, powod); });
    connect(p, &PortalScreenCast::zamknieta, this, [this] { zdarzenie(ZdarzeniePortalu::zamknieta); });
    connect(p, &PortalScreenCast::gotowe, this, &EkranPortal::rozpocznijCast);
    p->zacznij();
}

void EkranPortal::rozpocznijCast(int fd, const QList<StrumienPortalu>& lista) {
    std::vector<ObszarStrumienia> obszary;
    std::vector<std::uint32_t> wezly;
    for (const auto& s : lista) {
        obszary.push_back(ObszarStrumienia{s.obszar});
        wezly.push_back(s.wezel);
    }
    strumienie_.reset();
    magazyn_.ustawStrumienie(std::move(obszary));
    QString powod;
    strumienie_ = StrumienieEkranu::polacz(fd, wezly, magazyn_, &powod);
    if (!strumienie_)
        return zdarzenie(ZdarzeniePortalu::blad, powod);
    zdarzenie(ZdarzeniePortalu::cast_dziala);
}

void EkranPortal::zamknijPortal() {
    strumienie_.reset();
    magazyn_.ustawStrumienie({});
    if (!portal_)
        return;
    // Whatever it still says belongs to a question no longer asked.
    disconnect(portal_.get(), nullptr, this, nullptr);
    portal_->zamknij();
    portal_.reset();
}

void EkranPortal::sprawdzStrumienie() {
    if (strumienie_ && strumienie_->przerwane())
        zdarzenie(ZdarzeniePortalu::zamknieta, QStringLiteral("the screen cast's stream ended"));
}

void EkranPortal::pobierzPojedynczo(std::function<void(int)> wynik) {
    auto szyna = QDBusConnection::sessionBus();
    const QString uchwyt = QStringLiteral("pelmorapick%1").arg(QRandomGenerator::global()->generate());
    const QString sciezka = sciezka_zadania(szyna.baseService(), uchwyt);
    // A failed pick fails that pick alone: the next press asks again.
    auto* s = new SluchaczOdpowiedzi(
        [wynik](std::uint32_t kod, const QVariantMap& wyniki) {
            KolorZPortalu k;
            if (wynik_zadania(kod) == WynikZadania::Dobrze && kolor_z_odpowiedzi(wyniki, &k))
                return wynik(k.r << 16 | k.g << 8 | k.b);
            if (wynik_zadania(kod) == WynikZadania::Blad)
                std::fprintf(stderr, "pelmora: PickColor answered %u\n", kod);
            wynik(-1);
        },
        this);
    szyna.connect(uslugaPortalu, sciezka, QStringLiteral("org.freedesktop.portal.Request"),
                  QStringLiteral("Response"), s, SLOT(odpowiedz(uint, QVariantMap)));
    auto m = QDBusMessage::createMethodCall(uslugaPortalu, QStringLiteral("/org/freedesktop/portal/desktop"),
                                            QStringLiteral("org.freedesktop.portal.Screenshot"),
                                            QStringLiteral("PickColor"));
    QVariantMap opcje;
    opcje.insert(QStringLiteral("handle_token"), uchwyt);
    m << (wiez_.oknoRodzica ? wiez_.oknoRodzica() : QString()) << opcje;
    auto* w = new QDBusPendingCallWatcher(szyna.asyncCall(m), this);
    connect(w, &QDBusPendingCallWatcher::finished, this, [this, s, wynik](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        if (!w->isError())
            return;
        s->deleteLater();
        // No colour picker on this desktop at all: nothing but X windows can be read.
        if (bez_portalu_screencast(w->error().name()))
            zdarzenie(ZdarzeniePortalu::brak_portalu,
                      QStringLiteral("PickColor: %1").arg(w->error().message()));
        else
            std::fprintf(stderr, "pelmora: PickColor: %s\n", qPrintable(w->error().message()));
        wynik(-1);
    });
}
