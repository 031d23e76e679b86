// The program's command line, without any display: help and version answered and the program
// ended, a wrong option or argument refused with status 2, Qt's own options still taken; and the
// manual page and the README telling the same options and version.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

struct Wynik {
    int kod = -1;
    QString wyjscie, bledy;
};

// The program with no display to reach: whatever needs one fails.
Wynik uruchom(const QStringList& argumenty) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* zmienna : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QLatin1String(zmienna));
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(PELMORA_BINARY), argumenty);
    if (!p.waitForFinished(10000)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    if (p.exitStatus() != QProcess::NormalExit)
        return {};
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

QString przeczytaj(const QString& plik) {
    QFile f(QStringLiteral(PELMORA_SOURCE_DIR "/") + plik);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// "-h, --help" (or "--pick" for one without a short form) for every option that --help lists.
QStringList opcje_pomocy(const QString& pomoc) {
    QStringList opcje;
    static const QRegularExpression wiersz(QStringLiteral("^  ((?:-\\w, )?--[\\w-]+)( <\\w+>)?  "),
                                           QRegularExpression::MultilineOption);
    for (auto it = wiersz.globalMatch(pomoc); it.hasNext();)
        opcje << it.next().captured(1);
    return opcje;
}

// The same for the manual page's option entries: ".BR \-h ", " \-\-help" after each ".TP".
QStringList opcje_strony(const QString& strona) {
    QStringList opcje;
    const QStringList wiersze = strona.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i + 1 < wiersze.size(); ++i) {
        if (wiersze[i] != QLatin1String(".TP") || !wiersze[i + 1].startsWith(QLatin1String(".BR \\-")))
            continue;
        QString o = wiersze[i + 1].mid(4);
        o.remove(QLatin1Char('\\')).remove(QLatin1Char('"'));
        o = o.section(QStringLiteral(" fI"), 0, 0).trimmed(); // an option's value, set in italics
        opcje << o.replace(QRegularExpression(QStringLiteral("\\s*,\\s*")), QStringLiteral(", "));
    }
    return opcje;
}

} // namespace

class TstWierszPolecen : public QObject {
    Q_OBJECT
private slots:
    void answeredWithoutDisplay_data();
    void answeredWithoutDisplay();
    void refused_data();
    void refused();
    void qtOptionsStillTaken();
    void printsColours_data();
    void printsColours();
    void manualPageAndReadmeAgree();
};

void TstWierszPolecen::answeredWithoutDisplay_data() {
    QTest::addColumn<QString>("opcja");
    QTest::addColumn<QString>("zawiera");
    const QString wersja = QStringLiteral("Pelmora " PELMORA_VERSION "\n");
    QTest::newRow("--help") << QStringLiteral("--help") << QStringLiteral("-v, --version");
    QTest::newRow("-h") << QStringLiteral("-h") << QStringLiteral("-h, --help");
    QTest::newRow("--version") << QStringLiteral("--version") << wersja;
    QTest::newRow("-v") << QStringLiteral("-v") << wersja;
}

void TstWierszPolecen::answeredWithoutDisplay() {
    QFETCH(QString, opcja);
    QFETCH(QString, zawiera);
    const Wynik w = uruchom({opcja});
    QCOMPARE(w.kod, 0);
    QVERIFY2(w.wyjscie.contains(zawiera), qPrintable(w.wyjscie));
    if (opcja.endsWith(QLatin1Char('v')) || opcja == QLatin1String("--version"))
        QCOMPARE(w.wyjscie, zawiera); // the version line alone, as scripts read it
    QCOMPARE(w.bledy, QString());
}

void TstWierszPolecen::refused_data() {
    QTest::addColumn<QStringList>("argumenty");
    QTest::addColumn<QString>("komunikat");
    QTest::newRow("unknown long option")
        << QStringList{QStringLiteral("--colour")} << QStringLiteral("'colour'");
    QTest::newRow("unknown short option") << QStringList{QStringLiteral("-x")} << QStringLiteral("'x'");
    QTest::newRow("value given to --version")
        << QStringList{QStringLiteral("--version=2")} << QStringLiteral("version");
    QTest::newRow("a file") << QStringList{QStringLiteral("kolory.txt")} << QStringLiteral("'kolory.txt'");
    QTest::newRow("unknown option after help")
        << QStringList{QStringLiteral("--help"), QStringLiteral("--colour")} << QStringLiteral("'colour'");
}

void TstWierszPolecen::refused() {
    QFETCH(QStringList, argumenty);
    QFETCH(QString, komunikat);
    const Wynik w = uruchom(argumenty);
    QCOMPARE(w.kod, 2);
    QCOMPARE(w.wyjscie, QString());
    QVERIFY2(w.bledy.startsWith(QLatin1String("pelmora: ")) && w.bledy.contains(komunikat),
             qPrintable(w.bledy));
}

// Qt reads its own options: the program starts with them (here on the offscreen platform) and
// ends normally when told to.
void TstWierszPolecen::qtOptionsStillTaken() {
    QTemporaryDir ustawienia;
    QVERIFY(ustawienia.isValid());
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), ustawienia.path());
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(QStringLiteral(PELMORA_BINARY), {QStringLiteral("-platform"), QStringLiteral("offscreen"),
                                             QStringLiteral("-style=Fusion"), QStringLiteral("--reverse")});
    QVERIFY(p.waitForStarted());
    // Started its window: the settings are written when it closes.
    QTest::qWait(1500);
    QCOMPARE(p.state(), QProcess::Running);
    p.terminate();
    QVERIFY(p.waitForFinished(10000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 0);
    QVERIFY(QFile::exists(ustawienia.filePath(QStringLiteral("pelmora/settings.reg"))));
}

// --format and --contrast: what goes to standard output, what to standard error, the status.
// A template comes from the settings file in $XDG_CONFIG_HOME.
void TstWierszPolecen::printsColours_data() {
    QTest::addColumn<QStringList>("argumenty");
    QTest::addColumn<int>("kod");
    QTest::addColumn<QString>("wyjscie");
    QTest::addColumn<QString>("blad"); // a part of the message, or "" for none
    auto row = [](const char* n, QStringList a, int kod, const char* w, const char* b) {
        QTest::newRow(n) << a << kod << QString::fromUtf8(w) << QString::fromUtf8(b);
    };
    row("css-hex of the field's notation", {"--format", "css-hex", "#FF8000"}, 0, "#ff8000\n", "");
    row("short hex where exact", {"--format", "css-hex", "#FF8800"}, 0, "#f80\n", "");
    row("each colour a line, in order", {"--format", "css-rgb", "#000000", "$000080FF", "rebeccapurple"}, 0,
        "rgb(0 0 0)\nrgb(255 128 0)\nrgb(102 51 153)\n", "");
    row("a readout's text", {"--format", "rgb-dec", "oklch(0.628 0.2577 29.23)"}, 0, "R: 255 G: 000 B: 000\n",
        "");
    row("hsb with its degree sign", {"--format", "hsb", "#00FF00"}, 0, "H: 120\u00b0 S: 100% B: 100%\n", "");
    row("a grey has no hue", {"--format", "css-oklch", "#808080"}, 0, "oklch(0.6 0 none)\n", "");
    row("a saved template", {"--format", "C#", "#FF8000"}, 0, "Color.FromArgb(255, 128, 0)\n", "");
    row("one bad colour prints nothing", {"--format", "css-hex", "#000000", "#12345"}, 2, "", "'#12345'");
    row("colour outside sRGB", {"--format", "css-hex", "oklch(0.7 0.4 150)"}, 2, "", "not a colour");
    row("unknown format", {"--format", "css-xyz", "#000000"}, 2, "", "'css-xyz'");
    row("a template's name in another case", {"--format", "c#", "#000000"}, 2, "", "unknown format");
    row("no colour", {"--format", "html"}, 2, "", "at least one colour");
    row("contrast of black and white", {"--contrast", "#000000", "#FFFFFF"}, 0, "21.00\n", "");
    row("contrast in either order", {"--contrast", "white", "#777777"}, 0, "4.48\n", "");
    row("contrast of one colour", {"--contrast", "#000000"}, 2, "", "two colours");
    row("contrast of three", {"--contrast", "#000", "#fff", "#888"}, 2, "", "two colours");
    row("contrast of a bad colour", {"--contrast", "#000000", "blak"}, 2, "", "'blak'");
    row("contrast with a format", {"--contrast", "--format", "html", "#000", "#fff"}, 2, "", "--contrast");
}

void TstWierszPolecen::printsColours() {
    QFETCH(QStringList, argumenty);
    QFETCH(int, kod);
    QFETCH(QString, wyjscie);
    QFETCH(QString, blad);
    QTemporaryDir ustawienia;
    QVERIFY(ustawienia.isValid());
    QVERIFY(QDir(ustawienia.path()).mkpath(QStringLiteral("pelmora")));
    QFile plik(ustawienia.filePath(QStringLiteral("pelmora/settings.reg")));
    QVERIFY(plik.open(QIODevice::WriteOnly));
    plik.write("Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Pelmora\\szablony]\n"
               "\"liczba\"=dword:00000001\n\"nazwa1\"=\"C#\"\n\"wzor1\"=\"Color.FromArgb({r}, {g}, {b})\"\n");
    plik.close();
    qputenv("XDG_CONFIG_HOME", ustawienia.path().toUtf8());
    const Wynik w = uruchom(argumenty);
    qunsetenv("XDG_CONFIG_HOME");
    QCOMPARE(w.kod, kod);
    QCOMPARE(w.wyjscie, wyjscie);
    if (blad.isEmpty())
        QCOMPARE(w.bledy, QString());
    else
        QVERIFY2(w.bledy.startsWith(QLatin1String("pelmora: ")) && w.bledy.contains(blad),
                 qPrintable(w.bledy));
}

void TstWierszPolecen::manualPageAndReadmeAgree() {
    const Wynik w = uruchom({QStringLiteral("--help")});
    const QStringList pomoc = opcje_pomocy(w.wyjscie);
    QCOMPARE(pomoc, (QStringList{QStringLiteral("-h, --help"), QStringLiteral("-v, --version"),
                                 QStringLiteral("--format"), QStringLiteral("--contrast"),
                                 QStringLiteral("--pick")}));

    const QString strona = przeczytaj(QStringLiteral("docs/pelmora.1"));
    QCOMPARE(opcje_strony(strona), pomoc);
    QVERIFY2(strona.startsWith(QLatin1String(".TH PELMORA 1 ")) &&
                 strona.section(QLatin1Char('\n'), 0, 0)
                     .contains(QLatin1String("\"Pelmora " PELMORA_VERSION "\"")),
             qPrintable(strona.section(QLatin1Char('\n'), 0, 0)));

    const QString readme = przeczytaj(QStringLiteral("README.md"));
    for (const QString& o : pomoc)
        QVERIFY2(readme.contains(QLatin1Char('`') + o.section(QLatin1String(", "), -1)), qPrintable(o));
    QVERIFY(readme.contains(QLatin1String("docs/pelmora.1")));
}

QTEST_GUILESS_MAIN(TstWierszPolecen)
#include "tst_wiersz_polecen.moc"
