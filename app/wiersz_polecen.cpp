#include "app/wiersz_polecen.h"
#include "about/wersja.h"
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>
#include <cstring>

namespace {

char id_pulpitu[] = PELMORA_APP_ID;
char opcja_nazwy[] = "-name";

// Qt's own options, which the application object reads and removes: taken quietly, so that they
// keep working. The ones with a value first.
const char opcje_qt_z_wartoscia[] =
    "platform platformpluginpath platformtheme plugin qwindowgeometry geometry "
    "qwindowtitle title qwindowicon icon session display name visual style "
    "stylesheet qmljsdebugger";
const char opcje_qt_bez_wartosci[] = "reverse widgetcount nograb dograb";

void wypisz(std::FILE* dokad, const QString& tekst) {
    std::fputs(tekst.toLocal8Bit().constData(), dokad);
}

} // namespace

std::optional<int> obsluz_wiersz_polecen(int argc, char* argv[]) {
    if (argc < 2)
        return std::nullopt; // the usual start pays nothing for this
    int n = argc;
    QCoreApplication app(n, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Pelmora"));

    QCommandLineParser parser;
    // Qt's options are written with one dash ("-style fusion").
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("A colour picker for people who write HTML and programs: it shows the colour\n"
                       "under the mouse cursor in six notations. Its interface is Polish."));
    const QCommandLineOption pomoc({QStringLiteral("h"), QStringLiteral("help")},
                                   QStringLiteral("Show this help and exit."));
    const QCommandLineOption wersja({QStringLiteral("v"), QStringLiteral("version")},
                                    QStringLiteral("Show the program's version and exit."));
    parser.addOption(pomoc);
    parser.addOption(wersja);
    for (const QString& nazwa : QString::fromLatin1(opcje_qt_z_wartoscia).split(QLatin1Char(' '))) {
        QCommandLineOption o(nazwa, QString(), QStringLiteral("value"));
        o.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(o);
    }
    for (const QString& nazwa : QString::fromLatin1(opcje_qt_bez_wartosci).split(QLatin1Char(' '))) {
        QCommandLineOption o(nazwa);
        o.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(o);
    }

    if (!parser.parse(QCoreApplication::arguments())) {
        wypisz(stderr, QStringLiteral("pelmora: %1\nTry 'pelmora --help'.\n").arg(parser.errorText()));
        return 2;
    }
    if (!parser.positionalArguments().isEmpty()) {
        wypisz(stderr, QStringLiteral("pelmora: unexpected argument '%1'\nTry 'pelmora --help'.\n")
                           .arg(parser.positionalArguments().constFirst()));
        return 2;
    }
    if (parser.isSet(pomoc)) {
        wypisz(stdout, parser.helpText() +
                           QStringLiteral("\nQt's standard options (-platform, -display, -style and others) "
                                          "are accepted too.\n"));
        return 0;
    }
    if (parser.isSet(wersja)) {
        // The same record as the about window's version line.
        quint16 major = 0, minor = 0, release = 0, build = 0;
        if (!pobierz_wersje(QCoreApplication::applicationFilePath(), major, minor, release, build)) {
            wypisz(stderr, QStringLiteral("pelmora: the program file has no version record\n"));
            return 1;
        }
        wypisz(stdout, QStringLiteral("Pelmora %1.%2.%3.%4\n").arg(major).arg(minor).arg(release).arg(build));
        return 0;
    }
    return std::nullopt;
}

ArgumentyAplikacji::ArgumentyAplikacji(int argc, char* argv[]) : argc(argc), argumenty_(argv, argv + argc) {
    bool nazwana = false;
    for (int i = 1; i < argc; ++i)
        nazwana = nazwana || !std::strcmp(argv[i], "-name") || !std::strcmp(argv[i], "--name");
    if (!nazwana) {
        argumenty_.insert(argumenty_.begin() + 1, {opcja_nazwy, id_pulpitu});
        this->argc += 2;
    }
    argumenty_.push_back(nullptr);
}
