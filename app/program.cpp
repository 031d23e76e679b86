#include "app/program.h"
#include "about/tforminfo.h"
#include "app/dostepnosc_okna.h"
#include "app/form1.h"
#include "app/tlumaczenia.h"
#include "app/ustawienia_qt.h"
#include "app/wiersz_polecen.h"
#include "odmalowanie/aplikacja.h"
#include "resources/obraz_zasobu.h"
#include "screen/sesja_wayland.h"
#include "screen/wybor_ekranu.h"
#include "settings/rejestr.h"
#include "system/jedna_instancja.h"
#include "system/sygnaly.h"
#include "system/szyna_sesji.h"
#include <QApplication>
#include <QFileInfo>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <csignal>
#include <memory>
#include <optional>

void przygotuj_aplikacje() {
    QApplication::setApplicationName(QStringLiteral("Pelmora"));
    QGuiApplication::setDesktopFileName(QStringLiteral(PELMORA_APP_ID));
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(obraz_zasobu(QStringLiteral(":/ikona/48.png")))));
    const struct {
        const char* rodzina;
        QStringList zastepcze;
    } czcionki[] = {
        {"Trebuchet MS", {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")}},
        {"Verdana", {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")}},
        {"Arial", {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")}},
    };
    // Substitutes serve only where the family itself is missing.
    for (const auto& c : czcionki)
        QFont::insertSubstitutions(QLatin1String(c.rodzina), c.zastepcze);
    zainstaluj_dostepnosc();
}

int uruchom_program(int argc, char* argv[]) {
    if (const auto kod = obsluz_wiersz_polecen(argc, argv))
        return *kod;
    ArgumentyAplikacji argumenty(argc, argv);
    bez_prywatnej_szyny_sesji();
    std::optional<PlatformaOkna> platforma(std::in_place, argc, argv);
    Aplikacja app(argumenty.argc, argumenty.argv());
    platforma.reset();
    przygotuj_aplikacje();
    wczytaj_tlumaczenia_qt();
    ustawienia_qt_w_folderze_programu();
    // One program per settings folder: a second start brings the first one's window forward
    // rather than writing the same file at its close.
    JednaInstancja instancja(QStringLiteral(PELMORA_APP_ID),
                             QFileInfo(sciezka_pliku_ustawien()).absolutePath());
    if (instancja.wynik() != JednaInstancja::Wynik::jedyna)
        return instancja.wynik() == JednaInstancja::Wynik::inna ? 0 : 1;
    // Termination signals close the window the normal way, so that the settings are saved.
    ObslugaSygnalow sygnaly({SIGTERM, SIGINT, SIGHUP});

    // After the application and gone before it, as the window that reads it goes before it.
    const std::unique_ptr<EkranDostep> ekran = otworz_ekran();
    TForm1 form1(*ekran);
    opisz_dostepnosc(form1);
    QObject::connect(&sygnaly, &ObslugaSygnalow::odebrano, &form1, [&form1] {
        if (form1.isVisible())
            form1.zamknij_na_sygnal();
        else
            QApplication::quit(); // closed already; only a message keeps the program
    });
    instancja.przyWywolaniu([&form1] {
        form1.setWindowState(form1.windowState() & ~Qt::WindowMinimized);
        form1.show();
        form1.raise();
        form1.activateWindow();
    });
    TFormInfo formInfo(&form1); // stays hidden until "O programie"
    form1.ustaw_form_info(&formInfo);
    form1.Start();
    form1.show();
    return QApplication::exec();
}
