// `pelmora --pick` on the X server: a click on a window of a known colour prints that colour in
// the asked notation, Escape cancels with status 1, and nothing under the pointer sees the click.
#include "colour/formaty_kopii.h"
#include "program_pod_x.h"
#include <QMouseEvent>
#include <QProcess>
#include <QTest>
#include <QWidget>

class TstWyborJednego : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void clickPrints_data();
    void clickPrints();
    void escapeCancels();

protected:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (o == &okno_ && e->type() == QEvent::MouseButtonPress)
            ++klikniecia_;
        return false;
    }

private:
    int klikniecia_ = 0;
    // Starts `pelmora --pick` with these options and waits until it holds the pointer.
    bool uruchom(QProcess& p, const QStringList& opcje);
    QWidget okno_;
};

void TstWyborJednego::initTestCase() {
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("no X display (run through scripts/with-x)");
    // Placed by the program, not the window manager, and left undecorated.
    okno_.setWindowFlags(Qt::X11BypassWindowManagerHint | Qt::FramelessWindowHint);
    okno_.setGeometry(40, 40, 160, 160);
    okno_.setAutoFillBackground(true);
    okno_.installEventFilter(this);
    okno_.show();
    QVERIFY(QTest::qWaitForWindowExposed(&okno_));
}

bool TstWyborJednego::uruchom(QProcess& p, const QStringList& opcje) {
    p.start(QStringLiteral(PELMORA_BINARY), QStringList{QStringLiteral("--pick")} + opcje);
    if (!p.waitForStarted())
        return false;
    QByteArray bledy;
    for (int i = 0; i < 100 && !bledy.contains("click a colour"); ++i) {
        p.waitForReadyRead(100);
        bledy += p.readAllStandardError();
    }
    return bledy.contains("click a colour");
}

void TstWyborJednego::clickPrints_data() {
    QTest::addColumn<uint>("kolor");
    QTest::addColumn<QString>("format");
    QTest::newRow("html by default") << uint(kolor_rgb(0x12, 0x34, 0x56)) << QString();
    QTest::newRow("css-oklch") << uint(kolor_rgb(255, 128, 0)) << QStringLiteral("css-oklch");
    QTest::newRow("css-hex of black") << uint(kolor_rgb(0, 0, 0)) << QStringLiteral("css-hex");
}

void TstWyborJednego::clickPrints() {
    QFETCH(uint, kolor);
    QFETCH(QString, format);
    QPalette p = okno_.palette();
    p.setColor(QPalette::Window, do_qcolor(kolor));
    okno_.setPalette(p);
    okno_.repaint();
    QTest::qWait(200);
    klikniecia_ = 0;
    QProcess pick;
    QVERIFY(
        uruchom(pick, format.isEmpty() ? QStringList{} : QStringList{QStringLiteral("--format"), format}));
    QVERIFY(e2e::xdotool({QStringLiteral("mousemove"), QStringLiteral("120"), QStringLiteral("120"),
                          QStringLiteral("click"), QStringLiteral("1")}));
    QVERIFY(pick.waitForFinished(10000));
    QCOMPARE(pick.exitCode(), 0);
    const QString oczekiwany = *zapis_w_formacie(kolor, format.isEmpty() ? u"html" : QStringView(format), {});
    QCOMPARE(QString::fromUtf8(pick.readAllStandardOutput()), oczekiwany + u'\n');
    // The window under the pointer got no press of its own.
    QTest::qWait(100);
    QCOMPARE(klikniecia_, 0);
}

void TstWyborJednego::escapeCancels() {
    QProcess pick;
    QVERIFY(uruchom(pick, {}));
    QVERIFY(e2e::xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
    QVERIFY(pick.waitForFinished(10000));
    QCOMPARE(pick.exitCode(), 1);
    QCOMPARE(pick.readAllStandardOutput(), QByteArray());
    // The pointer is free again: another grab succeeds.
    QProcess drugi;
    QVERIFY(uruchom(drugi, {}));
    QVERIFY(e2e::xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
    QVERIFY(drugi.waitForFinished(10000));
    QCOMPARE(drugi.exitCode(), 1);
}

QTEST_MAIN(TstWyborJednego)
#include "tst_wybor_jednego.moc"
