// Copy as on the real X server: a right click on a readout opens its menu, an entry chosen with the
// keyboard puts its text on the X clipboard, where another program reads it.
#include "colour/kolor.h"
#include "colour/notacje_css.h"
#include "program_pod_x.h"
#include <QStandardPaths>
#include <QTest>

namespace {
// Places in the window's client area, as the panels stand at a first start.
const QPoint btnPobieraj(32, 47);
const QPoint btnwklej(172, 282);
const QPoint St4(93, 353);

QString schowek() {
    return e2e::narzedzie(QStringLiteral("xclip"),
                          {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard")});
}
} // namespace

class TstKopiujJakoX : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        if (QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty())
            QFAIL("xclip is needed to read the clipboard as another program does");
    }
    void readoutsMenuCopiesToTheClipboard_data();
    void readoutsMenuCopiesToTheClipboard();
};

void TstKopiujJakoX::readoutsMenuCopiesToTheClipboard_data() {
    QTest::addColumn<QStringList>("klawisze"); // what chooses the entry in the open menu
    QTest::addColumn<QString>("tekst");
    const TColor pomaranczowy = kolor_rgb(255, 128, 0);
    // The last entry: the nearest CSS name. Up from no entry goes to it.
    QTest::newRow("nearest name") << QStringList{QStringLiteral("Up")} << QStringLiteral("darkorange");
    // The 14th entry: css-oklch, after the six readouts and seven other CSS notations.
    QTest::newRow("oklch") << QStringList(14, QStringLiteral("Down"))
                           << zapis_css(pomaranczowy, NotacjaCss::oklch);
    QTest::newRow("first, the HTML readout")
        << QStringList{QStringLiteral("Down")} << QStringLiteral("#FF8000");
}

void TstKopiujJakoX::readoutsMenuCopiesToTheClipboard() {
    QFETCH(QStringList, klawisze);
    QFETCH(QString, tekst);
    e2e::ProgramPodX program;
    QVERIFY(program.uruchom());
    QVERIFY(program.kliknij(btnPobieraj)); // picking off: no tick changes the colour
    QTest::qWait(200);
    // The colour by the field's paste button, from another program's clipboard.
    QProcess xclip;
    xclip.start(QStringLiteral("xclip"),
                {QStringLiteral("-quiet"), QStringLiteral("-selection"), QStringLiteral("clipboard")});
    QVERIFY(xclip.waitForStarted());
    xclip.write("#ff8000");
    xclip.closeWriteChannel();
    QTRY_COMPARE(schowek(), QStringLiteral("#ff8000"));
    QVERIFY(program.kliknij(btnwklej));
    QTest::qWait(300);

    QVERIFY(program.kliknij(St4, 3));
    QTest::qWait(400); // the menu shows and takes the keyboard
    for (const QString& k : klawisze)
        QVERIFY(e2e::xdotool({QStringLiteral("key"), k}));
    QVERIFY(e2e::xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
    QTRY_COMPARE(schowek(), tekst);
    xclip.kill();
    xclip.waitForFinished();
}

QTEST_MAIN(TstKopiujJakoX)
#include "tst_kopiuj_jako_x.moc"
