#include "app/wiersz_polecen.h"
#include "about/wersja.h"
#include "colour/formaty_kopii.h"
#include "colour/kontrast.h"
#include "colour/notacje_css.h"
#include "screen/sesja_wayland.h"
#include "screen/wayland/wybor_jednego_portal.h"
#include "screen/x11/wybor_jednego_x11.h"
#include "settings/szablony_kopii.h"
#include "system/szyna_sesji.h"
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>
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

// The named format, or a message for the user: a built-in one, else a template saved in the
// settings file (read only when the name is none of the built-in ones).
struct Format {
    QString nazwa;
    QList<SzablonKopii> szablony;
};
std::optional<Format> znajdz_format(const QString& nazwa, QString* blad) {
    if (nazwy_formatow().contains(nazwa))
        return Format{nazwa, {}};
    QList<SzablonKopii> szablony;
    try {
        szablony = wczytaj_szablony();
    } catch (const ERegistryException& e) {
        *blad = QStringLiteral("pelmora: the templates cannot be read: %1\n").arg(e.opis());
    }
    for (const SzablonKopii& s : szablony)
        if (s.nazwa == nazwa)
            return Format{nazwa, szablony};
    *blad += QStringLiteral("pelmora: unknown format '%1'; the formats are %2 and the templates saved in "
                            "the settings file\n")
                 .arg(nazwa, nazwy_formatow().join(QStringLiteral(", ")));
    return std::nullopt;
}

std::optional<TColor> kolor_argumentu(const QString& tekst) {
    const auto k = parsuj_css(tekst);
    if (!k)
        wypisz(stderr,
               QStringLiteral("pelmora: '%1' is not a colour (#rrggbb, $00BBGGRR, a CSS colour such as "
                              "rgb(255 128 0), oklch(0.7 0.15 50) or orange)\n")
                   .arg(tekst));
    return k;
}

// Prints each colour in the format; nothing at all when any of them is not a colour.
int wypisz_kolory(const Format& f, const QStringList& teksty) {
    QList<TColor> kolory;
    for (const QString& t : teksty) {
        const auto k = kolor_argumentu(t);
        if (!k)
            return 2;
        kolory.append(*k);
    }
    QString wyjscie;
    for (TColor k : kolory)
        wyjscie += *zapis_w_formacie(k, f.nazwa, f.szablony) + QLatin1Char('\n');
    wypisz(stdout, wyjscie);
    return 0;
}

int kontrast(const QStringList& teksty) {
    if (teksty.size() != 2) {
        wypisz(stderr, QStringLiteral("pelmora: --contrast takes two colours\nTry 'pelmora --help'.\n"));
        return 2;
    }
    const auto a = kolor_argumentu(teksty[0]);
    const auto b = a ? kolor_argumentu(teksty[1]) : std::nullopt;
    if (!a || !b)
        return 2;
    wypisz(stdout, QString::number(wspolczynnik_kontrastu(*a, *b), 'f', 2) + QLatin1Char('\n'));
    return 0;
}

void gotowy_do_wyboru() {
    wypisz(stderr, QStringLiteral("pelmora: click a colour on the screen (Escape cancels)\n"));
    std::fflush(stderr);
}

// 0 and the colour printed, 1 when cancelled or when the screen cannot be read.
int wybierz(const Format& f) {
    const bool wayland = sesja_wayland(std::getenv("XDG_SESSION_TYPE"), std::getenv("WAYLAND_DISPLAY"));
    WyborJednego w;
    if (wayland) {
        w = wybierz_jeden_portal();
    } else if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        w.powod = QStringLiteral("no display (DISPLAY is not set)");
    } else {
        w = wybierz_jeden_x11(nullptr, gotowy_do_wyboru);
    }
    switch (w.wynik) {
    case WyborJednego::wybrany:
        wypisz(stdout, *zapis_w_formacie(w.kolor, f.nazwa, f.szablony) + QLatin1Char('\n'));
        return 0;
    case WyborJednego::anulowany:
        wypisz(stderr, QStringLiteral("pelmora: cancelled\n"));
        return 1;
    case WyborJednego::blad:
        break;
    }
    wypisz(stderr, QStringLiteral("pelmora: cannot pick a colour: %1\n").arg(w.powod));
    return 1;
}

} // namespace

std::optional<int> obsluz_wiersz_polecen(int argc, char* argv[]) {
    if (argc < 2)
        return std::nullopt;     // the usual start pays nothing for this
    bez_prywatnej_szyny_sesji(); // --pick may ask the desktop's portal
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
    const QCommandLineOption format(
        QStringLiteral("format"),
        QStringLiteral("Print each COLOUR in the notation NAME, one a line, and exit. NAME is one of\n%1,\n"
                       "or the name of a template saved in the settings file.")
            .arg(nazwy_formatow().join(QStringLiteral(", "))),
        QStringLiteral("NAME"));
    const QCommandLineOption kontrastu(
        QStringLiteral("contrast"),
        QStringLiteral("Print the WCAG 2 contrast ratio of two COLOURs and exit."));
    const QCommandLineOption wyboru(
        QStringLiteral("pick"),
        QStringLiteral("Pick one colour on the screen with a click (Escape cancels) and print "
                       "it in the notation of --format (html without it), then exit."));
    parser.addOption(pomoc);
    parser.addOption(wersja);
    parser.addOption(format);
    parser.addOption(kontrastu);
    parser.addOption(wyboru);
    parser.addPositionalArgument(
        QStringLiteral("COLOUR"),
        QStringLiteral("#rrggbb, $00BBGGRR (as the colour field takes them), or a CSS colour:\n"
                       "#rgb, rgb(), hsl(), hwb(), lab(), lch(), oklab(), oklch() or a CSS colour name."),
        QStringLiteral("[COLOUR...]"));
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
    const QStringList pozycyjne = parser.positionalArguments();
    if (parser.isSet(pomoc) || parser.isSet(wersja)) {
        // answered below, whatever else is given
    } else if (parser.isSet(kontrastu)) {
        if (parser.isSet(format) || parser.isSet(wyboru)) {
            wypisz(stderr, QStringLiteral("pelmora: --contrast takes neither --format nor --pick\n"));
            return 2;
        }
        return kontrast(pozycyjne);
    } else if (parser.isSet(format) || parser.isSet(wyboru)) {
        QString blad;
        const auto f =
            znajdz_format(parser.isSet(format) ? parser.value(format) : QStringLiteral("html"), &blad);
        if (!f) {
            wypisz(stderr, blad);
            return 2;
        }
        if (parser.isSet(wyboru)) {
            if (!pozycyjne.isEmpty()) {
                wypisz(stderr, QStringLiteral("pelmora: --pick takes no colour\n"));
                return 2;
            }
            return wybierz(*f);
        }
        if (pozycyjne.isEmpty()) {
            wypisz(stderr,
                   QStringLiteral("pelmora: --format needs at least one colour\nTry 'pelmora --help'.\n"));
            return 2;
        }
        return wypisz_kolory(*f, pozycyjne);
    }
    if (!pozycyjne.isEmpty()) {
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
