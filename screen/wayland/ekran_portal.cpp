#include "screen/wayland/ekran_portal.h"
#include "screen/wayland/portal_screencast.h"
#include "screen/wayland/sluchacz_odpowiedzi.h"
#include "screen/wayland/strumienie_ekranu.h"
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QRandomGenerator>
#include <cstdio>
#include <unistd.h>

namespace {
const QString tekstJeden = QStringLiteral(
    "Ten pulpit pozwala pobrać tylko jeden kolor naraz: każde wciśnięcie pipety to jedno pobranie.");
const QString tekstX = QStringLiteral("Na tym pulpicie można odczytać tylko okna programów X.");
const QString tekstPrzerwany =
    QStringLiteral("Pulpit przestał udostępniać ekran. Pobieranie koloru lub śledzenie kursora poprosi o "
                   "ekran ponownie, gdy je znów włączysz.");
} // namespace

EkranPortal::EkranPortal(std::unique_ptr<EkranDostep> x) : x_(std::move(x)) {
    koniec_.setSingleShot(true);
    koniec_.setInterval(zwloka);
    connect(&koniec_, &QTimer::timeout, this, [this] {
        if (potrzebny_)
            return;
        // A dialog still open is left to its answer; the cast then ends after another wait.
        if (stan_ == Stan::Pyta)
            return koniec_.start();
        if (stan_ == Stan::Dziala) {
            std::fprintf(stderr, "pelmora: picking and following are off; the screen is no longer shared\n");
            zakonczCast();
        }
    });
}

EkranPortal::~EkranPortal() {
    strumienie_.reset();
    delete portal_;
}

void EkranPortal::ustawWiez(WiezEkranu wiez) {
    wiez_ = std::move(wiez);
}

void EkranPortal::powiedz(const QString& tekst) {
    if (wiez_.komunikat)
        wiez_.komunikat(tekst);
    else
        std::fprintf(stderr, "pelmora: %s\n", qPrintable(tekst));
}

std::optional<QPoint> EkranPortal::pozycjaKursora() {
    if (stan_ == Stan::Dziala) {
        sprawdzStrumienie();
        return stan_ == Stan::Dziala ? magazyn_.kursor() : std::nullopt;
    }
    if (stan_ == Stan::TylkoX && x_)
        return x_->pozycjaKursora();
    return std::nullopt;
}

bool EkranPortal::kursorNadOknem(const QWindow* okno) {
    // Our window is an X one: XWayland knows when the pointer is over it.
    return x_ && x_->kursorNadOknem(okno);
}

bool EkranPortal::kopiuj(QPoint rog, int w, int h, QImage& cel) {
    if (stan_ == Stan::Dziala)
        return magazyn_.kopiuj(rog, w, h, cel);
    if (stan_ == Stan::TylkoX && x_)
        return x_->kopiuj(rog, w, h, cel);
    return false;
}

void EkranPortal::wczytajWokolKursora(QRect wzgledem, std::optional<QPoint> zapewne) {
    if (stan_ == Stan::TylkoX && x_)
        x_->wczytajWokolKursora(wzgledem, zapewne);
}

void EkranPortal::potrzebny(bool tak) {
    potrzebny_ = tak;
    if (!tak) {
        if (stan_ == Stan::Dziala || stan_ == Stan::Pyta)
            koniec_.start();
        return;
    }
    koniec_.stop();
    // Asked from the event loop: a window switched on while it loads is shown by then, and the
    // dialog has its parent.
    if (stan_ == Stan::Czeka ||
        ((stan_ == Stan::TylkoX || stan_ == Stan::JedenNaRaz) && ponowPrzyWlaczeniu_)) {
        stan_ = Stan::Pyta;
        QTimer::singleShot(0, this, [this] {
            if (potrzebny_)
                zapytajPortal();
            else
                stan_ = Stan::Czeka;
        });
    }
}

void EkranPortal::zapytajPortal() {
    ponowPrzyWlaczeniu_ = false;
    if (!QDBusConnection::sessionBus().isConnected())
        return tylkoX(QStringLiteral("no session bus"), false);
    stan_ = Stan::Pyta;
    delete portal_;
    portal_ = new PortalScreenCast(QDBusConnection::sessionBus(), wiez_.token,
                                   wiez_.oknoRodzica ? wiez_.oknoRodzica() : QString(), this);
    connect(portal_, &PortalScreenCast::nowyToken, this, [this](const QString& t) {
        // Tokens are single-use: the newest is the one to keep.
        wiez_.token = t;
        if (wiez_.nowyToken)
            wiez_.nowyToken(t);
    });
    connect(portal_, &PortalScreenCast::odmowa, this, [this] { tylkoX(QStringLiteral("refused"), true); });
    // Cursor modes do not change while the portal runs: one pick at a time for good.
    connect(portal_, &PortalScreenCast::bezKursora, this,
            [this] { jedenNaRazZ(QStringLiteral("the portal cannot send the pointer"), false); });
    // No portal to cast: X windows; a portal whose cast fails may still pick single colours, and
    // is asked again at the next switch-on.
    connect(portal_, &PortalScreenCast::brakPortalu, this,
            [this](const QString& powod) { tylkoX(powod, false); });
    connect(portal_, &PortalScreenCast::niedostepny, this,
            [this](const QString& powod) { jedenNaRazZ(powod, true); });
    connect(portal_, &PortalScreenCast::zamknieta, this,
            [this] { przerwany(QStringLiteral("the desktop closed the screen cast")); });
    connect(portal_, &PortalScreenCast::gotowe, this, [this](int fd, const QList<StrumienPortalu>& lista) {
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
        if (!strumienie_) {
            portal_->zamknij();
            return jedenNaRazZ(powod, true);
        }
        stan_ = Stan::Dziala;
        if (!potrzebny_)
            koniec_.start();
    });
    portal_->zacznij();
}

void EkranPortal::zakonczCast() {
    strumienie_.reset();
    magazyn_.ustawStrumienie({});
    if (portal_) {
        portal_->zamknij();
        portal_->deleteLater();
        portal_ = nullptr;
    }
    stan_ = Stan::Czeka;
}

void EkranPortal::przerwany(const QString& powod) {
    if (stan_ != Stan::Dziala && stan_ != Stan::Pyta)
        return;
    std::fprintf(stderr, "pelmora: %s\n", qPrintable(powod));
    // Not asked again at once: the user (or the desktop) meant it; the next switch-on asks.
    zakonczCast();
    powiedz(tekstPrzerwany);
}

void EkranPortal::sprawdzStrumienie() {
    if (strumienie_ && strumienie_->przerwane())
        przerwany(QStringLiteral("the screen cast's stream ended"));
}

void EkranPortal::tylkoX(const QString& powod, bool ponow) {
    std::fprintf(stderr, "pelmora: the desktop's screen cannot be read (%s); only X windows can\n",
                 qPrintable(powod));
    stan_ = Stan::TylkoX;
    ponowPrzyWlaczeniu_ = ponow;
    if (!powiedzianoX_) {
        powiedzianoX_ = true;
        powiedz(tekstX);
    }
}

void EkranPortal::jedenNaRazZ(const QString& powod, bool ponow) {
    std::fprintf(stderr, "pelmora: the pointer cannot be followed on this desktop (%s); one pick at a time\n",
                 qPrintable(powod));
    stan_ = Stan::JedenNaRaz;
    ponowPrzyWlaczeniu_ = ponow;
    if (!powiedzianoJeden_) {
        powiedzianoJeden_ = true;
        powiedz(tekstJeden);
    }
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
    szyna.connect(QStringLiteral("org.freedesktop.portal.Desktop"), sciezka,
                  QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"), s,
                  SLOT(odpowiedz(uint, QVariantMap)));
    auto m = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.portal.Desktop"), QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.portal.Screenshot"), QStringLiteral("PickColor"));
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
            tylkoX(QStringLiteral("PickColor: %1").arg(w->error().message()), false);
        else
            std::fprintf(stderr, "pelmora: PickColor: %s\n", qPrintable(w->error().message()));
        wynik(-1);
    });
}
