// Shift held first and another key pressed with it, as a person types (Shift+Tab, a capital, "#"),
// is that key: it never switches picking on, so the selected colour stays as it was. Driven with
// xdotool's key-down and key-up on the real X server; the colour read back through the clipboard.
#include "program_pod_x.h"
#include <QStandardPaths>

namespace {
// Places in the window's client area, as the panels stand at a first start.
const QPoint btnPobieraj(32, 47);
const QPoint EdtKolor(40, 282);
const QPoint btnkopiuj(143, 282);
const QPoint tloPaneli(100, 360); // the values panel's green ground, far from #123456

QString schowek() {
    return e2e::narzedzie(QStringLiteral("xclip"),
                          {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard")});
}
} // namespace

class TstShiftZKlawiszem : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void colourStays_data();
    void colourStays();
};

void TstShiftZKlawiszem::initTestCase() {
    if (QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty())
        QFAIL("xclip is needed to read the clipboard as another program does");
}

void TstShiftZKlawiszem::colourStays_data() {
    QTest::addColumn<QString>("klawisz"); // pressed while Shift is held
    QTest::newRow("Shift+Tab") << "Tab";
    QTest::newRow("Shift+A") << "a";
    QTest::newRow("Shift+3") << "3";
}

void TstShiftZKlawiszem::colourStays() {
    QFETCH(QString, klawisz);
    e2e::ProgramPodX program;
    QVERIFY(program.uruchom());
    QVERIFY(e2e::xdotool({"windowactivate", "--sync", program.okno()}));
    // Picking is on at a first start: off, then a colour typed (its "#" with Shift) and confirmed.
    QVERIFY(program.kliknij(btnPobieraj));
    QVERIFY(program.kliknij(EdtKolor));
    QVERIFY(e2e::xdotool({"key", "ctrl+a"}));
    QVERIFY(e2e::xdotool({"type", "--delay", "40", "#123456"}));
    QVERIFY(e2e::xdotool({"key", "Return", "Tab"})); // confirmed; the focus leaves the field
    QVERIFY(program.wskaz(tloPaneli));
    QTest::qWait(300);

    // Shift a moment before the key, let go a moment after, as a person types.
    QVERIFY(e2e::xdotool({"keydown", "shift"}));
    QTest::qWait(150);
    QVERIFY(e2e::xdotool({"key", klawisz}));
    QTest::qWait(150);
    QVERIFY(e2e::xdotool({"keyup", "shift"}));
    // Many picking ticks, had picking been switched on.
    QTest::qWait(500);

    QVERIFY(program.kliknij(btnkopiuj));
    QTRY_COMPARE(schowek(), QStringLiteral("#123456"));
}

QTEST_MAIN(TstShiftZKlawiszem)
#include "tst_shift_z_klawiszem.moc"
