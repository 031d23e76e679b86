// A second start on the same settings folder, on a session bus of the test's own: it brings the
// running window forward and ends, writing nothing; a start on another folder runs beside it.
#include "tests/e2e/program_pod_x.h"
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

using e2e::narzedzie;
using e2e::ProgramPodX;
using e2e::xdotool;

namespace {
// A session bus of the test's own, ended with it.
class Szyna {
public:
    Szyna() {
        demon_.start(QStringLiteral("dbus-daemon"), {QStringLiteral("--session"), QStringLiteral("--nofork"),
                                                     QStringLiteral("--print-address=1")});
        if (demon_.waitForStarted(5000) && demon_.waitForReadyRead(5000))
            adres_ = QString::fromUtf8(demon_.readLine()).trimmed();
    }
    ~Szyna() {
        demon_.terminate();
        demon_.waitForFinished(5000);
    }
    QString adres() const { return adres_; }

private:
    QProcess demon_;
    QString adres_;
};
} // namespace

class TstDrugieUruchomienie : public QObject {
    Q_OBJECT
private slots:
    void secondStartBringsTheFirstForward();
};

void TstDrugieUruchomienie::secondStartBringsTheFirstForward() {
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "run under scripts/with-x");
    Szyna szyna;
    QVERIFY2(!szyna.adres().isEmpty(), "no dbus-daemon");
    const QPair<QString, QString> naSzynie(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), szyna.adres());
    ProgramPodX pierwszy;
    QVERIFY(pierwszy.uruchom({naSzynie}));
    QVERIFY(xdotool({QStringLiteral("windowminimize"), QStringLiteral("--sync"), pierwszy.okno()}));
    const QString plik = pierwszy.folderUstawien() + QStringLiteral("/pelmora/settings.reg");
    const auto stan_pliku = [&plik] {
        QFile f(plik);
        return std::pair(f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray(),
                         QFileInfo(plik).lastModified());
    };
    const auto przed = stan_pliku();

    QProcess drugi;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), pierwszy.folderUstawien());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(naSzynie.first, naSzynie.second);
    drugi.setProcessEnvironment(env);
    drugi.start(QStringLiteral(PELMORA_BINARY), {});
    QVERIFY(drugi.waitForFinished(15000));
    QCOMPARE(drugi.exitStatus(), QProcess::NormalExit);
    QCOMPARE(drugi.exitCode(), 0);
    // The first window is back, with the keyboard; the second wrote nothing.
    QTRY_COMPARE_WITH_TIMEOUT(
        narzedzie(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")}).trimmed(), pierwszy.okno(),
        5000);
    QVERIFY(stan_pliku() == przed);

    // Another folder is another program.
    ProgramPodX inny;
    QVERIFY(inny.uruchom({naSzynie}));
    QVERIFY(inny.okno() != pierwszy.okno());
}

QTEST_MAIN(TstDrugieUruchomienie)
#include "tst_drugie_uruchomienie.moc"
