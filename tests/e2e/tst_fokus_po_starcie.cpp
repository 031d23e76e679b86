// Right after start the real program's first command (the pipette) has the keyboard focus: keys
// typed by the X server (xdotool, through XTEST) go to it, Tab moves on from it, and the modifier
// commands leave the focus where it is. What they did is read back from the settings file written
// at close.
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
    QTest::addColumn<QByteArray>("zoom");
    QTest::newRow("Space: the pipette lets go")
        << QStringList{"space"} << Wlaczone << Wlaczone << Wylaczone << Wlaczone;
    QTest::newRow("Tab, Space: the magnifier lets go")
        << QStringList{"Tab", "space"} << Wlaczone << Wlaczone << Wlaczone << Wylaczone;
    QTest::newRow("Shift, then Space: the focus stayed on the pipette")
        << QStringList{"shift", "space"} << Wlaczone << Wlaczone << Wlaczone << Wlaczone;
    QTest::newRow("Tab three times, Shift, Tab three times, Space: Animacja, and picking off")
        << QStringList{"Tab", "Tab", "Tab", "shift", "Tab", "Tab", "Tab", "space"} << Wylaczone << Wlaczone
        << Wylaczone << Wlaczone;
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
    QTEST(wartosc(plik, "zoom"), "zoom");
}

QTEST_GUILESS_MAIN(TstFokusPoStarcie)
#include "tst_fokus_po_starcie.moc"
