// The real program among the desktop's parts: its window's class is the desktop id that its
// desktop entry names, Qt's colour dialog speaks Polish under an English locale, and all it
// writes lands in its own settings folder.
#include "tests/e2e/program_pod_x.h"
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace e2e;

namespace {

// Every file below dir, as paths relative to it.
QStringList pliki(const QString& dir) {
    QStringList wynik;
    for (QDirIterator it(dir, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
         it.hasNext();)
        wynik << QDir(dir).relativeFilePath(it.next());
    wynik.sort();
    return wynik;
}

QString okno_o_nazwie(const QString& nazwa) {
    return narzedzie(QStringLiteral("xdotool"),
                     {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                      QLatin1Char('^') + nazwa + QLatin1Char('$')})
        .section(QLatin1Char('\n'), 0, 0)
        .trimmed();
}

} // namespace

class TstPulpit : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void windowClassIsDesktopId();
    void polishColourDialogAndOwnFolderOnly();

private:
    QTemporaryDir dom_; // HOME and the other XDG folders of the program
};

void TstPulpit::initTestCase() {
    QVERIFY(dom_.isValid());
    // The program inherits these (ProgramPodX sets only XDG_CONFIG_HOME): a user with an English
    // desktop and folders of their own.
    qputenv("LANG", "en_US.UTF-8");
    qputenv("LANGUAGE", "en");
    qputenv("HOME", dom_.path().toUtf8());
    qputenv("XDG_CACHE_HOME", dom_.filePath(QStringLiteral(".cache")).toUtf8());
    qputenv("XDG_DATA_HOME", dom_.filePath(QStringLiteral(".local/share")).toUtf8());
    qputenv("XDG_STATE_HOME", dom_.filePath(QStringLiteral(".local/state")).toUtf8());
}

void TstPulpit::windowClassIsDesktopId() {
    QFile wpis(QStringLiteral(PELMORA_SOURCE_DIR "/resources/" PELMORA_APP_ID ".desktop"));
    QVERIFY(wpis.open(QIODevice::ReadOnly));
    const QString tresc = QString::fromUtf8(wpis.readAll());
    const auto klasa_wpisu =
        QRegularExpression(QStringLiteral("^StartupWMClass=(.*)$"), QRegularExpression::MultilineOption)
            .match(tresc);
    QVERIFY2(klasa_wpisu.hasMatch(), "the desktop entry names no StartupWMClass");
    QCOMPARE(klasa_wpisu.captured(1), QStringLiteral(PELMORA_APP_ID));

    ProgramPodX program;
    QVERIFY(program.uruchom());
    // WM_CLASS(STRING) = "instance", "class"
    const QString wm = narzedzie(QStringLiteral("xprop"),
                                 {QStringLiteral("-id"), program.okno(), QStringLiteral("WM_CLASS")});
    QCOMPARE(wm.trimmed(), QStringLiteral("WM_CLASS(STRING) = \"" PELMORA_APP_ID "\", \"Pelmora\""));
}

void TstPulpit::polishColourDialogAndOwnFolderOnly() {
    ProgramPodX program;
    QVERIFY(program.uruchom());
    QVERIFY(program.kliknij(QPoint(93, 170))); // the swatch opens the colour dialog
    QString dialog;
    QTRY_VERIFY_WITH_TIMEOUT(!(dialog = okno_o_nazwie(QStringLiteral("Wybierz kolor"))).isEmpty(), 10000);
    // Closed through the window manager, as a user closes it; asked again until it is gone, since
    // a request that comes before the dialog has settled may be lost.
    QTRY_VERIFY_WITH_TIMEOUT(
        (narzedzie(QStringLiteral("wmctrl"), {QStringLiteral("-i"), QStringLiteral("-c"), dialog}),
         okno_o_nazwie(QStringLiteral("Wybierz kolor")).isEmpty()),
        10000);
    program.zamknij();

    QCOMPARE(pliki(dom_.path()), QStringList());
    // The colour dialog's custom colours (Qt's own file) beside the settings.
    QCOMPARE(pliki(program.folderUstawien()),
             (QStringList{QStringLiteral("pelmora/QtProject.conf"), QStringLiteral("pelmora/settings.reg")}));
}

QTEST_GUILESS_MAIN(TstPulpit)
#include "tst_pulpit.moc"
