#include "screen/wayland/portal_odpowiedzi.h"
#include <QDBusArgument>
#include <QtMath>

WynikZadania wynik_zadania(std::uint32_t kod) {
    if (kod == 0)
        return WynikZadania::Dobrze;
    return kod == 1 ? WynikZadania::Odmowa : WynikZadania::Blad;
}

bool kursor_jako_metadane(std::uint32_t tryby) {
    return (tryby & 4u) != 0;
}

bool bez_portalu_screencast(const QString& nazwa) {
    static const char* const brak[] = {
        "org.freedesktop.DBus.Error.ServiceUnknown", "org.freedesktop.DBus.Error.NameHasNoOwner",
        "org.freedesktop.DBus.Error.UnknownObject",  "org.freedesktop.DBus.Error.UnknownInterface",
        "org.freedesktop.DBus.Error.UnknownMethod",  "org.freedesktop.DBus.Error.UnknownProperty",
        "org.freedesktop.DBus.Error.InvalidArgs",
    };
    for (const char* b : brak)
        if (nazwa == QLatin1String(b))
            return true;
    return false;
}

QVariantMap opcje_wyboru(std::uint32_t wersja, const QString& token) {
    QVariantMap o;
    o.insert(QStringLiteral("types"), QVariant::fromValue(std::uint32_t(1))); // monitors
    o.insert(QStringLiteral("multiple"), true);
    o.insert(QStringLiteral("cursor_mode"), QVariant::fromValue(std::uint32_t(4)));
    if (wersja >= 4) {
        o.insert(QStringLiteral("persist_mode"), QVariant::fromValue(std::uint32_t(2)));
        if (!token.isEmpty())
            o.insert(QStringLiteral("restore_token"), token);
    }
    return o;
}

QString sciezka_zadania(const QString& nazwa, const QString& uchwyt) {
    QString nadawca = nazwa.startsWith(QLatin1Char(':')) ? nazwa.mid(1) : nazwa;
    nadawca.replace(QLatin1Char('.'), QLatin1Char('_'));
    return QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(nadawca, uchwyt);
}

bool kolor_z_odpowiedzi(const QVariantMap& wyniki, KolorZPortalu* kolor) {
    const QVariant v = wyniki.value(QStringLiteral("color"));
    if (!v.canConvert<QDBusArgument>())
        return false;
    const QDBusArgument a = v.value<QDBusArgument>();
    double c[3] = {};
    a.beginStructure();
    a >> c[0] >> c[1] >> c[2];
    a.endStructure();
    const auto bajt = [](double x) { return std::uint8_t(qBound(0, qRound(x * 255.0), 255)); };
    *kolor = KolorZPortalu{bajt(c[0]), bajt(c[1]), bajt(c[2])};
    return true;
}
