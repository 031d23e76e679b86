// Right after start no control of the real program has the keyboard focus: keys typed by the X
// server (xdotool, through XTEST) go to the window, so Space ticks nothing, while the modifier
// commands and Tab to the first control still work. What they did is read back from the settings
// file written at close.
#include "program_pod_x.h"
#include "tests/plik_ustawien.h"
#include <QRegularExpression>

namespace {

QByteArray wartosc(const QByteArray& plik, const QByteArray& nazwa) {
    const QRegularExpression re(QStringLiteral("^\"%1\"=(.*)$").arg(QRegularExpression::escape(nazwa)),
                                QRegularExpression::MultilineOption);
    return re.match(QString::fromUtf8(plik)).captured(1).trimmed().toUtf8();
}

const QByteArray Wlaczone = "dword:00000001";
const QByteArray Wylaczone = "dword:00000000";

} // namespace

class TstFokusPoStarcie : public QObject {
    Q_OBJECT
private slots:
    void keysRightAfterStart_data();
    void keysRightAfterStart();
};

void TstFokusPoStarcie::keysRightAfterStart_data() {
    QTest::addColumn<QStringList>("klawisze");
    QTest::addColumn<QByteArray>("animacja");
    QTest::addColumn<QByteArray>("animacja2");
    QTest::addColumn<QByteArray>("pobierajkolor");
    QTest::newRow("Space: nothing changes") << QStringList{"space"} << Wlaczone << Wlaczone << Wlaczone;
    QTest::newRow("Tab, Space: the first check box is ticked off")
        << QStringList{"Tab", "space"} << Wylaczone << Wlaczone << Wlaczone;
    QTest::newRow("Shift: picking off, no check box touched")
        << QStringList{"shift", "space"} << Wlaczone << Wlaczone << Wylaczone;
}

void TstFokusPoStarcie::keysRightAfterStart() {
    QFETCH(QStringList, klawisze);
    e2e::ProgramPodX program;
    QVERIFY(program.uruchom());
    // The window manager has made it the active window; the user has given no control the focus.
    QVERIFY(e2e::xdotool({"windowactivate", "--sync", program.okno()}));
    for (const QString& k : klawisze) {
        QVERIFY(e2e::xdotool({"key", k}));
        QTest::qWait(200);
    }
    program.zamknij();
    const QByteArray plik = czytaj(program.folderUstawien() + QStringLiteral("/pelmora/settings.reg"));
    QTEST(wartosc(plik, "animacja"), "animacja");
    QTEST(wartosc(plik, "animacja2"), "animacja2");
    QTEST(wartosc(plik, "pobierajkolor"), "pobierajkolor");
}

QTEST_GUILESS_MAIN(TstFokusPoStarcie)
#include "tst_fokus_po_starcie.moc"
