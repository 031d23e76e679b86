// The colour field's copy and paste against another program's use of the X clipboard.
#include "program_pod_x.h"
#include <QStandardPaths>
#include <QTest>

class TstSchowek : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void copyAndPaste();
    void pasteLongerThanALineEdit();

private:
    QString wklej(const QString& tekst);
    static QString schowek();
    QProcess xclip; // serves the text we put on the clipboard until someone else takes it
};

namespace {
// Places in the window's client area, as the panels stand at a first start.
const QPoint btnPobieraj(32, 47);
const QPoint btnkopiuj(143, 282);
const QPoint btnwklej(172, 282);
const QPoint rbtnKolHTML(10, 307);
const QPoint rbtnKolDelphi(99, 307);
} // namespace

void TstSchowek::initTestCase() {
    if (QStandardPaths::findExecutable(QStringLiteral("xclip")).isEmpty())
        QFAIL("xclip is needed to read the clipboard as another program does");
}

void TstSchowek::cleanup() {
    if (xclip.state() != QProcess::NotRunning) {
        xclip.kill();
        xclip.waitForFinished();
    }
}

QString TstSchowek::schowek() {
    return e2e::narzedzie(QStringLiteral("xclip"),
                          {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard")});
}

// Puts the text on the clipboard from another program and waits until the server knows it.
QString TstSchowek::wklej(const QString& tekst) {
    cleanup();
    xclip.start(QStringLiteral("xclip"),
                {QStringLiteral("-quiet"), QStringLiteral("-selection"), QStringLiteral("clipboard")});
    if (!xclip.waitForStarted())
        return QStringLiteral("xclip did not start");
    xclip.write(tekst.toUtf8());
    xclip.closeWriteChannel();
    QElapsedTimer czas;
    czas.start();
    while (schowek() != tekst && czas.elapsed() < 5000)
        QTest::qWait(50);
    return schowek() == tekst ? QString() : QStringLiteral("the clipboard does not hold the text");
}

void TstSchowek::copyAndPaste() {
    e2e::ProgramPodX program;
    QVERIFY(program.uruchom());
    // Picking is on at a first start; off, so no sampling tick rewrites the colour.
    QVERIFY(program.kliknij(btnPobieraj));
    QTest::qWait(200);

    // Pasted from a text editor with its line break: orange, shown canonically.
    QCOMPARE(wklej(QStringLiteral("#ff8000\n")), QString());
    QVERIFY(program.kliknij(btnwklej));
    QTest::qWait(200);
    QVERIFY(program.kliknij(btnkopiuj));
    QTRY_COMPARE(schowek(), QStringLiteral("#FF8000"));

    // The other notation is copied as its readout.
    QVERIFY(program.kliknij(rbtnKolDelphi));
    QTest::qWait(200);
    QVERIFY(program.kliknij(btnkopiuj));
    QTRY_COMPARE(schowek(), QStringLiteral("$000080FF"));

    // A colour in the wrong notation, and text that is no colour, leave the colour as it was.
    for (const char* zly : {"#0000ff", "niebieski"}) {
        QCOMPARE(wklej(QString::fromLatin1(zly)), QString());
        QVERIFY(program.kliknij(btnwklej));
        QTest::qWait(200);
        QVERIFY(program.kliknij(btnkopiuj));
        QTRY_COMPARE(schowek(), QStringLiteral("$000080FF"));
    }

    QCOMPARE(wklej(QStringLiteral("$00ff0000\r\n")), QString());
    QVERIFY(program.kliknij(btnwklej));
    QTest::qWait(200);
    QVERIFY(program.kliknij(rbtnKolHTML));
    QTest::qWait(200);
    QVERIFY(program.kliknij(btnkopiuj));
    QTRY_COMPARE(schowek(), QStringLiteral("#0000FF"));
}

// Another program's text of 40,000 spaces before the colour: the field takes all of it, so the colour
// at its end is not cut off.
void TstSchowek::pasteLongerThanALineEdit() {
    e2e::ProgramPodX program;
    QVERIFY(program.uruchom());
    QVERIFY(program.kliknij(btnPobieraj));
    QTest::qWait(200);
    // Some other colour first, so that a rejected paste cannot show the one expected.
    QCOMPARE(wklej(QStringLiteral("#ff8000")), QString());
    QVERIFY(program.kliknij(btnwklej));
    QTest::qWait(200);

    QCOMPARE(wklej(QString(40000, QLatin1Char(' ')) + QStringLiteral("#123456")), QString());
    QVERIFY(program.kliknij(btnwklej));
    QTest::qWait(200);
    QVERIFY(program.kliknij(btnkopiuj));
    QTRY_COMPARE(schowek(), QStringLiteral("#123456"));
}

QTEST_MAIN(TstSchowek)
#include "tst_schowek.moc"
