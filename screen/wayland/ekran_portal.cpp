#include "screen/wayland/ekran_portal.h"
#include "screen/komunikaty_ekranu.h"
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
} // namespace

EkranPortal::EkranPortal(std::unique_ptr<EkranDostep> x) : x_(std::move(x)) {}

EkranPortal::~EkranPortal() {
    strumienie_.reset();
    delete portal_;
}

std::optional<QPoint> EkranPortal::pozycjaKursora() {
    if (stan_ == Stan::Dziala) {
        sprawdzStrumienie();
        return magazyn_.kursor();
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
    const auto teraz = std::chrono::steady_clock::now();
    const bool ponownie = teraz - ostatniOdczyt_ > przerwaPrzedPonownym;
    ostatniOdczyt_ = teraz;
    if (stan_ == Stan::Czeka || (stan_ == Stan::TylkoX && odmowa_ && ponownie))
        zapytajPortal();
    else if (stan_ == Stan::TylkoX && x_)
        x_->wczytajWokolKursora(wzgledem, zapewne);
}

void EkranPortal::zapytajPortal() {
    odmowa_ = false;
    if (!QDBusConnection::sessionBus().isConnected())
        return tylkoX(QStringLiteral("no session bus"), false);
    stan_ = Stan::Pyta;
    delete portal_;
    portal_ = new PortalScreenCast(QDBusConnection::sessionBus(), token_portalu(), this);
    connect(portal_, &PortalScreenCast::nowyToken, this, [](const QString& t) { token_portalu() = t; });
    connect(portal_, &PortalScreenCast::odmowa, this, [this] { tylkoX(QStringLiteral("refused"), true); });
    connect(portal_, &PortalScreenCast::bezKursora, this,
            [this] { jedenNaRaz(QStringLiteral("the portal cannot send the pointer")); });
    // No portal to cast: X windows; a portal whose cast fails may still pick single colours.
    connect(portal_, &PortalScreenCast::brakPortalu, this,
            [this](const QString& powod) { tylkoX(powod, false); });
    connect(portal_, &PortalScreenCast::niedostepny, this,
            [this](const QString& powod) { jedenNaRaz(powod); });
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
        if (!strumienie_)
            return jedenNaRaz(powod);
        stan_ = Stan::Dziala;
    });
    portal_->zacznij();
}

void EkranPortal::sprawdzStrumienie() {
    if (strumienie_ && strumienie_->przerwane()) {
        strumienie_.reset();
        jedenNaRaz(QStringLiteral("the desktop stopped the screen cast"));
    }
}

void EkranPortal::tylkoX(const QString& powod, bool odmowa) {
    std::fprintf(stderr, "pelmora: the desktop's screen cannot be read (%s); only X windows can\n",
                 qPrintable(powod));
    stan_ = Stan::TylkoX;
    odmowa_ = odmowa;
    if (!powiedzianoX_) {
        powiedzianoX_ = true;
        komunikat(tekstX);
    }
}

void EkranPortal::jedenNaRaz(const QString& powod) {
    std::fprintf(stderr, "pelmora: the pointer cannot be followed on this desktop (%s); one pick at a time\n",
                 qPrintable(powod));
    stan_ = Stan::JedenNaRaz;
    if (!powiedzianoJeden_) {
        powiedzianoJeden_ = true;
        komunikat(tekstJeden);
    }
}

void EkranPortal::pobierzPojedynczo(std::function<void(int)> wynik) {
    auto szyna = QDBusConnection::sessionBus();
    const QString uchwyt = QStringLiteral("pelmorapick%1").arg(QRandomGenerator::global()->generate());
    const QString sciezka = sciezka_zadania(szyna.baseService(), uchwyt);
    auto* s = new SluchaczOdpowiedzi(
        [this, wynik](std::uint32_t kod, const QVariantMap& wyniki) {
            KolorZPortalu k;
            if (wynik_zadania(kod) == WynikZadania::Dobrze && kolor_z_odpowiedzi(wyniki, &k))
                return wynik(k.r << 16 | k.g << 8 | k.b);
            if (wynik_zadania(kod) == WynikZadania::Blad)
                tylkoX(QStringLiteral("PickColor answered %1").arg(kod), false);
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
    m << QString() << opcje;
    auto* w = new QDBusPendingCallWatcher(szyna.asyncCall(m), this);
    connect(w, &QDBusPendingCallWatcher::finished, this, [this, s, wynik](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        if (w->isError()) {
            s->deleteLater();
            tylkoX(QStringLiteral("PickColor: %1").arg(w->error().message()), false);
            wynik(-1);
        }
    });
}
