#include "screen/wayland/wybor_jednego_portal.h"
#include "screen/wayland/portal_odpowiedzi.h"
#include "screen/wayland/sluchacz_odpowiedzi.h"
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#include <QEventLoop>
#include <QRandomGenerator>

WyborJednego wybierz_jeden_portal() {
    const QString usluga = QStringLiteral("org.freedesktop.portal.Desktop");
    QDBusConnection szyna = QDBusConnection::sessionBus();
    if (!szyna.isConnected())
        return {WyborJednego::blad, 0, QStringLiteral("no session bus")};
    const QString uchwyt = QStringLiteral("pelmora%1").arg(QRandomGenerator::global()->generate());
    QEventLoop petla;
    bool odpowiedziano = false;
    WyborJednego wynik{WyborJednego::blad, 0, QStringLiteral("the portal gave no answer")};
    // Listening before asking: the answer may come before the call returns.
    auto* s = new SluchaczOdpowiedzi(
        [&](std::uint32_t kod, const QVariantMap& wyniki) {
            switch (wynik_zadania(kod)) {
            case WynikZadania::Dobrze: {
                KolorZPortalu k;
                if (kolor_z_odpowiedzi(wyniki, &k))
                    wynik = {WyborJednego::wybrany, kolor_rgb(k.r, k.g, k.b), {}};
                else
                    wynik.powod = QStringLiteral("the portal's answer has no colour");
                break;
            }
            case WynikZadania::Odmowa:
                wynik = {WyborJednego::anulowany, 0, {}};
                break;
            case WynikZadania::Blad:
                wynik.powod = QStringLiteral("PickColor answered %1").arg(kod);
                break;
            }
            odpowiedziano = true;
            petla.quit();
        },
        &petla);
    szyna.connect(usluga, sciezka_zadania(szyna.baseService(), uchwyt),
                  QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"), s,
                  SLOT(odpowiedz(uint, QVariantMap)));
    auto m = QDBusMessage::createMethodCall(usluga, QStringLiteral("/org/freedesktop/portal/desktop"),
                                            QStringLiteral("org.freedesktop.portal.Screenshot"),
                                            QStringLiteral("PickColor"));
    m.setArguments({QString(), QVariantMap{{QStringLiteral("handle_token"), uchwyt}}});
    const QDBusMessage odp = szyna.call(m, QDBus::Block, 10000);
    if (odp.type() == QDBusMessage::ErrorMessage)
        return {WyborJednego::blad, 0, QStringLiteral("PickColor: %1").arg(odp.errorMessage())};
    if (!odpowiedziano)
        petla.exec();
    return wynik;
}
