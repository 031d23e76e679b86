#include "about/wersja.h"
#include <QByteArrayView>
#include <QFile>

namespace {

// The first valid record in data, or nullptr.
const uchar* znajdz_rekord(QByteArrayView data) {
    const QByteArrayView znacznik(znacznik_wersji.data(), qsizetype(znacznik_wersji.size()));
    for (qsizetype at = data.indexOf(znacznik); at >= 0; at = data.indexOf(znacznik, at + 1)) {
        if (data.size() - at < qsizetype(dlugosc_rekordu_wersji))
            return nullptr;
        const auto* r = reinterpret_cast<const uchar*>(data.data() + at);
        bool zgodny = true;
        for (int i = 0; i < 8 && zgodny; ++i)
            zgodny = uchar(~r[16 + i]) == r[24 + i];
        if (zgodny)
            return r;
    }
    return nullptr;
}

} // namespace

bool pobierz_wersje(const QString& file_name, quint16& major, quint16& minor, quint16& release,
                    quint16& build) {
    QFile plik(file_name);
    if (!plik.open(QIODevice::ReadOnly))
        return false;
    const qint64 rozmiar = plik.size();
    QByteArray przeczytane;
    QByteArrayView data;
    // Mapping spares a copy of a large program file; files that cannot be mapped are read.
    if (uchar* mapa = rozmiar > 0 ? plik.map(0, rozmiar) : nullptr) {
        data = QByteArrayView(mapa, qsizetype(rozmiar));
    } else {
        przeczytane = plik.readAll();
        data = przeczytane;
    }
    const uchar* r = znajdz_rekord(data);
    if (!r)
        return false;
    auto slowo = [r](int i) { return quint16(r[16 + 2 * i] | r[16 + 2 * i + 1] << 8); };
    major = slowo(0);
    minor = slowo(1);
    release = slowo(2);
    build = slowo(3);
    return true;
}

QString wiersz_wersji(const QString& file_name) {
    quint16 major = 0, minor = 0, release = 0, build = 0;
    if (!pobierz_wersje(file_name, major, minor, release, build))
        return {};
    return QStringLiteral("Wersja: %1.%2.%3.%4").arg(major).arg(minor).arg(release).arg(build);
}
