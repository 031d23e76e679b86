// Whether the session is a Wayland one, and whether the window is then kept on XWayland.
#include "screen/sesja_wayland.h"
#include <QTest>

class TstSesjaWayland : public QObject {
    Q_OBJECT
private slots:
    void session_data();
    void session();
    void windowOnXWayland_data();
    void windowOnXWayland();
};

void TstSesjaWayland::session_data() {
    QTest::addColumn<QByteArray>("typ"); // "-" unset
    QTest::addColumn<QByteArray>("wayland");
    QTest::addColumn<bool>("wynik");
    QTest::newRow("X11 session") << QByteArray("x11") << QByteArray("-") << false;
    QTest::newRow("X11 session with a stray socket name")
        << QByteArray("x11") << QByteArray("wayland-0") << false;
    QTest::newRow("Wayland session") << QByteArray("wayland") << QByteArray("-") << true;
    QTest::newRow("compositor from a console") << QByteArray("tty") << QByteArray("wayland-0") << true;
    QTest::newRow("nothing said, a socket named") << QByteArray("-") << QByteArray("wayland-1") << true;
    QTest::newRow("nothing at all") << QByteArray("-") << QByteArray("-") << false;
    QTest::newRow("empty socket name") << QByteArray("-") << QByteArray("") << false;
}

void TstSesjaWayland::session() {
    QFETCH(QByteArray, typ);
    QFETCH(QByteArray, wayland);
    QFETCH(bool, wynik);
    QCOMPARE(
        sesja_wayland(typ == "-" ? nullptr : typ.constData(), wayland == "-" ? nullptr : wayland.constData()),
        wynik);
}

void TstSesjaWayland::windowOnXWayland_data() {
    QTest::addColumn<bool>("wayland");
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<QByteArray>("platforma");
    QTest::addColumn<QByteArrayList>("argumenty");
    QTest::addColumn<bool>("wynik");
    QTest::newRow("Wayland with XWayland")
        << true << QByteArray(":0") << QByteArray() << QByteArrayList{} << true;
    QTest::newRow("X11 stays as it is")
        << false << QByteArray(":0") << QByteArray() << QByteArrayList{} << false;
    QTest::newRow("no XWayland") << true << QByteArray() << QByteArray() << QByteArrayList{} << false;
    QTest::newRow("QT_QPA_PLATFORM chosen")
        << true << QByteArray(":0") << QByteArray("wayland") << QByteArrayList{} << false;
    QTest::newRow("-platform given") << true << QByteArray(":0") << QByteArray()
                                     << QByteArrayList{"-platform", "wayland"} << false;
    QTest::newRow("--platform given")
        << true << QByteArray(":0") << QByteArray() << QByteArrayList{"--platform", "wayland"} << false;
    QTest::newRow("other options") << true << QByteArray(":0") << QByteArray()
                                   << QByteArrayList{"-style", "fusion"} << true;
}

void TstSesjaWayland::windowOnXWayland() {
    QFETCH(bool, wayland);
    QFETCH(QByteArray, display);
    QFETCH(QByteArray, platforma);
    QFETCH(QByteArrayList, argumenty);
    QFETCH(bool, wynik);
    std::vector<const char*> argv{"pelmora"};
    for (const QByteArray& a : argumenty)
        argv.push_back(a.constData());
    QCOMPARE(okno_przez_xwayland(wayland, display.isNull() ? nullptr : display.constData(),
                                 platforma.isNull() ? nullptr : platforma.constData(), int(argv.size()),
                                 argv.data()),
             wynik);
}

QTEST_APPLESS_MAIN(TstSesjaWayland)
#include "tst_sesja_wayland.moc"
