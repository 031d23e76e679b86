#include "app/program.h"
#include "about/tforminfo.h"
#include "app/form1.h"
#include <QApplication>
#include <QFontDatabase>

void przygotuj_aplikacje() {
    QApplication::setApplicationName(QStringLiteral("Pelmora"));
    QApplication::setApplicationDisplayName(QStringLiteral("Pelmora"));
    const QStringList zainstalowane = QFontDatabase::families();
    const struct {
        const char* rodzina;
        QStringList zastepcze;
    } czcionki[] = {
        {"Trebuchet MS", {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")}},
        {"Verdana", {QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")}},
        {"Arial", {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")}},
    };
    for (const auto& c : czcionki)
        if (!zainstalowane.contains(QLatin1String(c.rodzina)))
            QFont::insertSubstitutions(QLatin1String(c.rodzina), c.zastepcze);
}

int uruchom_program(int argc, char* argv[]) {
    QApplication app(argc, argv);
    przygotuj_aplikacje();

    TForm1 form1;
    TFormInfo formInfo(&form1); // stays hidden until "O programie"
    form1.FormInfo = &formInfo;
    form1.Start();
    form1.show();
    return QApplication::exec();
}
