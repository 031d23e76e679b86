#include "system/jedna_instancja.h"
#include <QCryptographicHash>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

QString nazwa_instancji(const QString& app_id, const QString& folder) {
    // The folder may not be made yet (the first save makes it): its nearest existing ancestor is
    // the one resolved, links and all.
    QString sciezka = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    QString reszta;
    while (!QFileInfo::exists(sciezka) && sciezka != QDir::rootPath()) {
        reszta = QLatin1Char('/') + QFileInfo(sciezka).fileName() + reszta;
        sciezka = QFileInfo(sciezka).path();
    }
    sciezka = QDir::cleanPath(QFileInfo(sciezka).canonicalFilePath() + reszta);
    // A bus name's element may not start with a digit.
    const QByteArray skrot = QCryptographicHash::hash(sciezka.toUtf8(), QCryptographicHash::Sha256).toHex();
    return app_id + QStringLiteral(".u") + QString::fromLatin1(skrot.left(32));
}

QString sciezka_instancji(const QString& nazwa) {
    return QLatin1Char('/') + QString(nazwa)
                                  .replace(QLatin1Char('.'), QLatin1Char('/'))
                                  .replace(QLatin1Char('-'), QLatin1Char('_'));
}

JednaInstancja::JednaInstancja(const QString& app_id, const QString& folder, QObject* rodzic)
    : QObject(rodzic) {
    QDBusConnection szyna = QDBusConnection::sessionBus();
    if (!szyna.isConnected())
        return;
    const QString nazwa = nazwa_instancji(app_id, folder);
    const QString sciezka = sciezka_instancji(nazwa);
    // The object first: whoever finds the name finds it answering.
    szyna.registerObject(sciezka, this, QDBusConnection::ExportScriptableSlots);
    if (szyna.registerService(nazwa))
        return;
    szyna.unregisterObject(sciezka);
    auto m = QDBusMessage::createMethodCall(nazwa, sciezka, QStringLiteral("org.freedesktop.Application"),
                                            QStringLiteral("Activate"));
    QVariantMap dane;
    // The desktop's token of this start lets the other window take the focus.
    const struct {
        const char *zmienna, *klucz;
    } tokeny[] = {{"XDG_ACTIVATION_TOKEN", "activation-token"}, {"DESKTOP_STARTUP_ID", "desktop-startup-id"}};
    for (const auto& t : tokeny)
        if (const QByteArray v = qgetenv(t.zmienna); !v.isEmpty())
            dane.insert(QLatin1String(t.klucz), QString::fromLocal8Bit(v));
    m << dane;
    const QDBusMessage odp = szyna.call(m, QDBus::Block, 5000);
    wynik_ = odp.type() == QDBusMessage::ReplyMessage ? Wynik::inna : Wynik::bez_odpowiedzi;
    if (wynik_ == Wynik::bez_odpowiedzi)
        std::fprintf(stderr, "pelmora: another Pelmora uses these settings but did not answer: %s\n",
                     qPrintable(odp.errorMessage()));
}

void JednaInstancja::Activate(const QVariantMap& platform_data) {
    if (const QString t = platform_data.value(QStringLiteral("activation-token")).toString(); !t.isEmpty())
        qputenv("XDG_ACTIVATION_TOKEN", t.toLocal8Bit());
    if (const QString t = platform_data.value(QStringLiteral("desktop-startup-id")).toString(); !t.isEmpty())
        qputenv("DESKTOP_STARTUP_ID", t.toLocal8Bit());
    if (wywolanie_)
        wywolanie_();
}
