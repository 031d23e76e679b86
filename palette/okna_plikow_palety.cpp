#include "palette/okna_plikow_palety.h"
#include "palette/pliki_palety.h"
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QSaveFile>

namespace {

const QString filtr_gpl = QStringLiteral("Paleta GIMP-a (*.gpl)");
const QString filtr_css = QStringLiteral("Własności CSS (*.css)");
const QString filtr_json = QStringLiteral("JSON (*.json)");

// A palette is a few hundred bytes; a larger file is no palette worth reading whole.
constexpr qint64 NAJWIEKSZY_PLIK = 4 << 20;

QString rozszerzenie(const QString& filtr) {
    return filtr.section(QLatin1String("(*."), 1).chopped(1);
}

void ostrzez(QWidget* rodzic, const QString& tytul, const QString& tekst) {
    QMessageBox m(QMessageBox::Warning, tytul, tekst, QMessageBox::Ok, rodzic);
    m.setObjectName(QStringLiteral("KomunikatPalety"));
    m.exec();
}

QFileDialog* dialog(QWidget* rodzic, const QString& tytul) {
    auto* d = new QFileDialog(rodzic, tytul);
    d->setObjectName(QStringLiteral("DialogPalety"));
    d->setAttribute(Qt::WA_DeleteOnClose, false);
    return d;
}

} // namespace

void eksportuj_palete(QWidget* rodzic, std::span<const TColor> kolory) {
    std::unique_ptr<QFileDialog> d(dialog(rodzic, QStringLiteral("Eksportuj paletę")));
    d->setAcceptMode(QFileDialog::AcceptSave);
    d->setNameFilters({filtr_gpl, filtr_css, filtr_json});
    d->setDefaultSuffix(QStringLiteral("gpl"));
    // A name typed without its ending gets the chosen format's.
    QObject::connect(d.get(), &QFileDialog::filterSelected, d.get(),
                     [dd = d.get()](const QString& f) { dd->setDefaultSuffix(rozszerzenie(f)); });
    d->selectFile(QStringLiteral("pelmora.gpl"));
    if (d->exec() != QDialog::Accepted || d->selectedFiles().isEmpty())
        return;
    const QString sciezka = d->selectedFiles().constFirst();
    const QFileInfo plik(sciezka);

    // The format is the name's ending; a name with another ending gets the chosen filter's format.
    QString format = plik.suffix().toLower();
    if (format != QLatin1String("gpl") && format != QLatin1String("css") && format != QLatin1String("json"))
        format = rozszerzenie(d->selectedNameFilter());
    const QByteArray dane = format == QLatin1String("css")    ? paleta_css(kolory)
                            : format == QLatin1String("json") ? paleta_json(kolory)
                                                              : paleta_gpl(kolory, plik.completeBaseName());

    QSaveFile f(sciezka);
    if (!f.open(QIODevice::WriteOnly) || f.write(dane) != dane.size() || !f.commit())
        ostrzez(rodzic, QStringLiteral("Nie zapisano palety"),
                QStringLiteral("Nie udało się zapisać palety do pliku %1: %2").arg(sciezka, f.errorString()));
}

std::optional<std::vector<TColor>> importuj_palete(QWidget* rodzic) {
    std::unique_ptr<QFileDialog> d(dialog(rodzic, QStringLiteral("Importuj paletę")));
    d->setAcceptMode(QFileDialog::AcceptOpen);
    d->setFileMode(QFileDialog::ExistingFile);
    d->setNameFilters({filtr_gpl, QStringLiteral("Wszystkie pliki (*)")});
    if (d->exec() != QDialog::Accepted || d->selectedFiles().isEmpty())
        return std::nullopt;
    const QString sciezka = d->selectedFiles().constFirst();
    const QString tytul = QStringLiteral("Nie wczytano palety");

    // A FIFO or a device would hold the window until something writes to it.
    if (!QFileInfo(sciezka).isFile()) {
        ostrzez(rodzic, tytul, QStringLiteral("%1 nie jest zwykłym plikiem.").arg(sciezka));
        return std::nullopt;
    }
    QFile f(sciezka);
    if (!f.open(QIODevice::ReadOnly)) {
        ostrzez(rodzic, tytul,
                QStringLiteral("Nie udało się otworzyć pliku %1: %2").arg(sciezka, f.errorString()));
        return std::nullopt;
    }
    const QByteArray dane = f.read(NAJWIEKSZY_PLIK + 1);
    if (dane.size() > NAJWIEKSZY_PLIK) {
        ostrzez(rodzic, tytul, QStringLiteral("Plik %1 jest za duży na paletę (ponad 4 MB).").arg(sciezka));
        return std::nullopt;
    }
    WynikImportu wynik = wczytaj_gpl(dane);
    if (!wynik.kolory)
        ostrzez(rodzic, tytul,
                QStringLiteral("Plik %1 nie jest poprawną paletą GIMP-a.\n%2").arg(sciezka, wynik.blad));
    return std::move(wynik.kolory);
}
