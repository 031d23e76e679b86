#include "palette/pliki_palety.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QList>

namespace {

QString css_hex(TColor c) {
    return QStringLiteral("#%1%2%3")
        .arg(kolor_r(c), 2, 16, QLatin1Char('0'))
        .arg(kolor_g(c), 2, 16, QLatin1Char('0'))
        .arg(kolor_b(c), 2, 16, QLatin1Char('0'));
}

// A name on one line: a line break in it would start a line the reader takes for a colour.
QString jedna_linia(QStringView tekst) {
    QString wynik = tekst.toString();
    for (QChar& z : wynik)
        if (z.category() == QChar::Other_Control || z == QChar::LineSeparator ||
            z == QChar::ParagraphSeparator)
            z = QLatin1Char(' ');
    return wynik.trimmed();
}

QString cytat(QByteArrayView linia) {
    constexpr qsizetype najwyzej = 40;
    QString tekst = QString::fromUtf8(linia.first(std::min(linia.size(), najwyzej)));
    if (linia.size() > najwyzej)
        tekst += QStringLiteral("…");
    return QStringLiteral("„%1”").arg(tekst);
}

WynikImportu blad(qsizetype wiersz, const QString& co) {
    return {std::nullopt, QStringLiteral("Wiersz %1: %2").arg(wiersz).arg(co)};
}

bool bialy(char z) {
    return z == ' ' || z == '\t' || z == '\v' || z == '\f';
}

// The line's words: what GIMP separates by spaces and tabs.
QList<QByteArrayView> slowa(QByteArrayView linia, int ile) {
    QList<QByteArrayView> wynik;
    qsizetype i = 0;
    while (wynik.size() < ile) {
        while (i < linia.size() && bialy(linia[i]))
            ++i;
        if (i == linia.size())
            break;
        const qsizetype poczatek = i;
        while (i < linia.size() && !bialy(linia[i]))
            ++i;
        wynik.append(linia.sliced(poczatek, i - poczatek));
    }
    return wynik;
}

} // namespace

QByteArray paleta_gpl(std::span<const TColor> kolory, QStringView nazwa) {
    QString tekst = QStringLiteral("GIMP Palette\nName: %1\nColumns: 6\n#\n").arg(jedna_linia(nazwa));
    for (TColor c : kolory)
        tekst += QStringLiteral("%1 %2 %3\t%4\n")
                     .arg(kolor_r(c), 3)
                     .arg(kolor_g(c), 3)
                     .arg(kolor_b(c), 3)
                     .arg(css_hex(c));
    return tekst.toUtf8();
}

QByteArray paleta_css(std::span<const TColor> kolory) {
    QString tekst = QStringLiteral(":root {\n");
    int n = 0;
    for (TColor c : kolory)
        tekst += QStringLiteral("  --pelmora-%1: %2;\n").arg(++n).arg(css_hex(c));
    tekst += QStringLiteral("}\n");
    return tekst.toUtf8();
}

QByteArray paleta_json(std::span<const TColor> kolory) {
    QJsonArray tablica;
    for (TColor c : kolory)
        tablica.append(css_hex(c));
    return QJsonDocument(tablica).toJson(QJsonDocument::Indented);
}

WynikImportu wczytaj_gpl(QByteArrayView dane) {
    if (dane.startsWith("\xEF\xBB\xBF"))
        dane = dane.sliced(3);
    std::vector<TColor> kolory;
    qsizetype wiersz = 0;
    qsizetype poczatek = 0;
    while (poczatek < dane.size() && kolory.size() < std::size_t(PALETA_IMPORT_NAJWIECEJ)) {
        qsizetype koniec = dane.indexOf('\n', poczatek);
        if (koniec < 0)
            koniec = dane.size();
        QByteArrayView linia = dane.sliced(poczatek, koniec - poczatek);
        poczatek = koniec + 1;
        ++wiersz;
        if (linia.endsWith('\r'))
            linia.chop(1);

        if (wiersz == 1) {
            if (linia.trimmed() != "GIMP Palette")
                return {std::nullopt,
                        QStringLiteral("Wiersz 1: to nie jest paleta GIMP-a, pierwszy wiersz to %1 zamiast "
                                       "„GIMP Palette”.")
                            .arg(cytat(linia))};
            continue;
        }
        const QByteArrayView tresc = linia.trimmed();
        if (tresc.isEmpty() || tresc.startsWith('#') || tresc.startsWith("Name:"))
            continue;
        if (tresc.startsWith("Columns:")) {
            bool liczba = false;
            const int kolumny = tresc.sliced(8).trimmed().toInt(&liczba);
            if (!liczba || kolumny < 0 || kolumny > 256)
                return blad(wiersz, QStringLiteral("liczba kolumn %1 nie jest liczbą od 0 do 256.")
                                        .arg(cytat(tresc.sliced(8).trimmed())));
            continue;
        }
        const QList<QByteArrayView> rgb = slowa(tresc, 3);
        if (rgb.size() < 3)
            return blad(wiersz, QStringLiteral("oczekiwano trzech liczb (czerwony, zielony, niebieski), "
                                               "a jest %1.")
                                    .arg(cytat(tresc)));
        quint8 skladowe[3];
        for (int i = 0; i < 3; ++i) {
            bool liczba = false;
            const int v = rgb[i].toInt(&liczba);
            if (!liczba)
                return blad(wiersz, QStringLiteral("%1 nie jest liczbą.").arg(cytat(rgb[i])));
            if (v < 0 || v > 255)
                return blad(wiersz, QStringLiteral("liczba %1 jest spoza zakresu od 0 do 255.").arg(v));
            skladowe[i] = quint8(v);
        }
        kolory.push_back(kolor_rgb(skladowe[0], skladowe[1], skladowe[2]));
    }
    if (wiersz == 0)
        return {std::nullopt, QStringLiteral("Plik jest pusty.")};
    if (kolory.empty())
        return {std::nullopt, QStringLiteral("W palecie nie ma żadnego koloru (wierszy: %1).").arg(wiersz)};
    return {std::move(kolory), {}};
}
