// What the program says to the desktop portal and how it reads the answers.
#include "screen/wayland/portal_odpowiedzi.h"
#include <QTest>

class TstPortalOdpowiedzi : public QObject {
    Q_OBJECT
private slots:
    void responseCodes_data();
    void responseCodes();
    void cursorModes_data();
    void cursorModes();
    void noScreenCastPortal_data();
    void noScreenCastPortal();
    void selectSourcesOptions_data();
    void selectSourcesOptions();
    void requestPath();
};

void TstPortalOdpowiedzi::responseCodes_data() {
    QTest::addColumn<uint>("kod");
    QTest::addColumn<int>("wynik");
    QTest::newRow("0 granted") << 0u << int(WynikZadania::Dobrze);
    QTest::newRow("1 the user refused") << 1u << int(WynikZadania::Odmowa);
    QTest::newRow("2 failed otherwise") << 2u << int(WynikZadania::Blad);
    QTest::newRow("unknown code fails") << 7u << int(WynikZadania::Blad);
}

void TstPortalOdpowiedzi::responseCodes() {
    QFETCH(uint, kod);
    QFETCH(int, wynik);
    QCOMPARE(int(wynik_zadania(kod)), wynik);
}

void TstPortalOdpowiedzi::cursorModes_data() {
    QTest::addColumn<uint>("tryby");
    QTest::addColumn<bool>("metadane");
    QTest::newRow("GNOME and KDE offer 7") << 7u << true;
    QTest::newRow("wlroots offers 3") << 3u << false;
    QTest::newRow("metadata alone") << 4u << true;
    QTest::newRow("none") << 0u << false;
}

void TstPortalOdpowiedzi::cursorModes() {
    QFETCH(uint, tryby);
    QFETCH(bool, metadane);
    QCOMPARE(kursor_jako_metadane(tryby), metadane);
}

void TstPortalOdpowiedzi::noScreenCastPortal_data() {
    QTest::addColumn<QString>("blad");
    QTest::addColumn<bool>("brak");
    // What reading the portal's properties gives where there is nothing to cast with.
    QTest::newRow("no frontend on the bus")
        << QStringLiteral("org.freedesktop.DBus.Error.ServiceUnknown") << true;
    QTest::newRow("frontend without ScreenCast (No such interface)")
        << QStringLiteral("org.freedesktop.DBus.Error.InvalidArgs") << true;
    QTest::newRow("unknown interface")
        << QStringLiteral("org.freedesktop.DBus.Error.UnknownInterface") << true;
    QTest::newRow("unknown object") << QStringLiteral("org.freedesktop.DBus.Error.UnknownObject") << true;
    // A portal that is there but fails: the colour picker may still work.
    QTest::newRow("no reply") << QStringLiteral("org.freedesktop.DBus.Error.NoReply") << false;
    QTest::newRow("timeout") << QStringLiteral("org.freedesktop.DBus.Error.Timeout") << false;
    QTest::newRow("portal's own error") << QStringLiteral("org.freedesktop.portal.Error.Failed") << false;
}

void TstPortalOdpowiedzi::noScreenCastPortal() {
    QFETCH(QString, blad);
    QFETCH(bool, brak);
    QCOMPARE(bez_portalu_screencast(blad), brak);
}

void TstPortalOdpowiedzi::selectSourcesOptions_data() {
    QTest::addColumn<uint>("wersja");
    QTest::addColumn<QString>("token");
    QTest::addColumn<bool>("trwale");
    QTest::addColumn<bool>("zTokenem");
    QTest::newRow("version 4, first start") << 4u << QString() << true << false;
    QTest::newRow("version 4, token kept") << 4u << QStringLiteral("abc") << true << true;
    QTest::newRow("version 3 knows no persistence") << 3u << QStringLiteral("abc") << false << false;
}

void TstPortalOdpowiedzi::selectSourcesOptions() {
    QFETCH(uint, wersja);
    QFETCH(QString, token);
    QFETCH(bool, trwale);
    QFETCH(bool, zTokenem);
    const QVariantMap o = opcje_wyboru(wersja, token);
    // Types and modes go as unsigned 32-bit integers, as the portal requires.
    QCOMPARE(o.value(QStringLiteral("types")).metaType(), QMetaType::fromType<std::uint32_t>());
    QCOMPARE(o.value(QStringLiteral("types")).toUInt(), 1u);
    QCOMPARE(o.value(QStringLiteral("cursor_mode")).metaType(), QMetaType::fromType<std::uint32_t>());
    QCOMPARE(o.value(QStringLiteral("cursor_mode")).toUInt(), 4u);
    QCOMPARE(o.value(QStringLiteral("multiple")).toBool(), true);
    QCOMPARE(o.contains(QStringLiteral("persist_mode")), trwale);
    if (trwale)
        QCOMPARE(o.value(QStringLiteral("persist_mode")).toUInt(), 2u);
    QCOMPARE(o.value(QStringLiteral("restore_token")).toString(), zTokenem ? token : QString());
}

void TstPortalOdpowiedzi::requestPath() {
    QCOMPARE(sciezka_zadania(QStringLiteral(":1.42"), QStringLiteral("pelmora7")),
             QStringLiteral("/org/freedesktop/portal/desktop/request/1_42/pelmora7"));
}

QTEST_APPLESS_MAIN(TstPortalOdpowiedzi)
#include "tst_portal_odpowiedzi.moc"
