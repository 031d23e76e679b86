#include "settings/rejestr.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QSaveFile>
#include <QtEndian>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

ERegistryException::ERegistryException(Rodzaj rodzaj, QString komunikat, QString plik, int wiersz,
                                       QString przyczyna)
    : std::runtime_error(komunikat.toStdString()), rodzaj_(rodzaj), komunikat_(std::move(komunikat)),
      plik_(std::move(plik)), wiersz_(wiersz), przyczyna_(std::move(przyczyna)) {}

QString ERegistryException::opis() const {
    QString s = plik_;
    if (wiersz_ > 0)
        s += QStringLiteral(":%1").arg(wiersz_);
    s += QStringLiteral(": ") + komunikat_;
    if (!przyczyna_.isEmpty())
        s += QStringLiteral(" (%1)").arg(przyczyna_);
    return s;
}

QString sciezka_pliku_ustawien() {
    QString baza = qEnvironmentVariable("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is invalid and to be ignored.
    if (baza.isEmpty() || QDir::isRelativePath(baza))
        baza = QDir::homePath() + QStringLiteral("/.config");
    return baza + QStringLiteral("/pelmora/settings.reg");
}

namespace {

// Writes all of `bajty`; the reason when that fails. A write cut short by a full disk reports no
// error of its own in Qt 6.4 ("Unknown error"); the next one, of the rest, fails with the reason.
std::optional<QString> zapisz_wszystko(QSaveFile& f, const QByteArray& bajty) {
    for (qint64 zapisane = 0; zapisane < bajty.size();) {
        const qint64 n = f.write(bajty.constData() + zapisane, bajty.size() - zapisane);
        if (n <= 0) {
            const QString przyczyna = f.errorString();
            f.cancelWriting();
            return przyczyna;
        }
        zapisane += n;
    }
    if (!f.commit())
        return f.errorString();
    return std::nullopt;
}

} // namespace

QString zachowaj_uszkodzony_plik(const QString& plik, bool przenies, QString* przyczyna) {
    auto nieudane = [przyczyna](const QString& dlaczego) {
        if (przyczyna)
            *przyczyna = dlaczego;
        return QString();
    };
    if (!QFileInfo(plik).isFile())
        return nieudane(QStringLiteral("not a regular file"));
    QString cel = plik + QStringLiteral(".broken");
    for (int n = 2; QFileInfo::exists(cel); ++n)
        cel = plik + QStringLiteral(".broken-%1").arg(n);
    if (przenies) {
        QFile f(plik);
        return f.rename(cel) ? cel : nieudane(f.errorString());
    }
    // Unbuffered, so that every write reaches the disk and a full one is told as such.
    QFile zrodlo(plik);
    QSaveFile kopia(cel);
    if (!zrodlo.open(QIODevice::ReadOnly))
        return nieudane(zrodlo.errorString());
    if (!kopia.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return nieudane(kopia.errorString());
    if (auto dlaczego = zapisz_wszystko(kopia, zrodlo.readAll()))
        return nieudane(*dlaczego);
    return cel;
}

namespace {

bool poprawna_nazwa_klucza(const QString& wzgledna) {
    if (wzgledna.isEmpty())
        return true;
    for (const auto& czesc : QStringView(wzgledna).split(QLatin1Char('\\'))) {
        if (czesc.isEmpty())
            return false;
        for (QChar c : czesc)
            if (c.unicode() < 0x20 || c == QLatin1Char('[') || c == QLatin1Char(']'))
                return false;
    }
    return true;
}

} // namespace

TRegistry::TRegistry(QString plik) : plik_(std::move(plik)) {}

TRegistry::~TRegistry() = default;

PlikRejestru& TRegistry::dokument() {
    if (dok_)
        return *dok_;
    auto nieczytelny = [this](const QString& przyczyna) {
        return ERegistryException(ERegistryException::Rodzaj::Niedostepny,
                                  QStringLiteral("cannot read the settings file"), plik_, 0, przyczyna);
    };
    // Without blocking: a FIFO in the file's place would hold the open until a writer came.
    const int fd = ::open(QFile::encodeName(plik_).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // A path through a file where a folder should be cannot hold a file either.
        if (errno != ENOENT && errno != ENOTDIR)
            throw nieczytelny(qt_error_string(errno));
        dok_.emplace();
        return *dok_;
    }
    QFile f;
    f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
    // Only a regular file of a sane size: a device would be read without end.
    struct stat st = {};
    if (::fstat(fd, &st) != 0)
        throw nieczytelny(qt_error_string(errno));
    if (!S_ISREG(st.st_mode))
        throw nieczytelny(QStringLiteral("not a regular file"));
    if (st.st_size > NajwiekszyPlikUstawien)
        throw nieczytelny(QStringLiteral("larger than %1 MB").arg(NajwiekszyPlikUstawien >> 20));
    const QByteArray bajty = f.readAll();
    if (f.error() != QFileDevice::NoError)
        throw nieczytelny(f.errorString());
    if (bajty.size() > NajwiekszyPlikUstawien)
        throw nieczytelny(QStringLiteral("larger than %1 MB").arg(NajwiekszyPlikUstawien >> 20));
    BladPlikuRejestru blad;
    auto dok = PlikRejestru::wczytaj(bajty, &blad);
    if (!dok)
        throw ERegistryException(ERegistryException::Rodzaj::Plik, blad.opis, plik_, blad.wiersz);
    dok_ = std::move(dok);
    return *dok_;
}

// The path below the root: a leading backslash starts from the root, anything else from the open key.
static QString wzgledna(const std::optional<QString>& biezacy, QString klucz) {
    if (klucz.startsWith(QLatin1Char('\\')))
        klucz.remove(0, 1);
    else if (biezacy && !biezacy->isEmpty())
        klucz = klucz.isEmpty() ? *biezacy : *biezacy + QLatin1Char('\\') + klucz;
    while (klucz.endsWith(QLatin1Char('\\')))
        klucz.chop(1);
    return klucz;
}

QString TRegistry::pelna(const QString& wzgl) const {
    return wzgl.isEmpty() ? RootKey : RootKey + QLatin1Char('\\') + wzgl;
}

bool TRegistry::OpenKey(const QString& klucz, bool utworz) {
    const QString wzgl = wzgledna(biezacy_, klucz);
    ostatni_blad_.clear();
    if (!poprawna_nazwa_klucza(wzgl)) {
        ostatni_blad_ = QStringLiteral("not a valid key name");
        return false;
    }
    PlikRejestru& dok = dokument();
    if (!wzgl.isEmpty() && !dok.kluczIstnieje(pelna(wzgl))) {
        if (!utworz) {
            ostatni_blad_ = QStringLiteral("no such key");
            return false;
        }
        const PlikRejestru przed = dok;
        dok.dodajKlucz(pelna(wzgl));
        if (auto przyczyna = utrwal()) {
            dok_ = przed;
            ostatni_blad_ = *przyczyna;
            return false;
        }
    }
    if (biezacy_)
        CloseKey();
    biezacy_ = wzgl;
    return true;
}

bool TRegistry::KeyExists(const QString& klucz) {
    const QString wzgl = wzgledna(biezacy_, klucz);
    return wzgl.isEmpty() || dokument().kluczIstnieje(pelna(wzgl));
}

bool TRegistry::CreateKey(const QString& klucz) {
    const QString wzgl = wzgledna(biezacy_, klucz);
    auto blad = [&](const QString& przyczyna) {
        return ERegistryException(ERegistryException::Rodzaj::Zapis,
                                  QStringLiteral("Failed to create key %1").arg(klucz), plik_, 0, przyczyna);
    };
    if (!poprawna_nazwa_klucza(wzgl))
        throw blad(QStringLiteral("not a valid key name"));
    PlikRejestru& dok = dokument();
    if (wzgl.isEmpty() || dok.kluczIstnieje(pelna(wzgl)))
        return true;
    const PlikRejestru przed = dok;
    dok.dodajKlucz(pelna(wzgl));
    if (auto przyczyna = utrwal()) {
        dok_ = przed;
        throw blad(*przyczyna);
    }
    return true;
}

bool TRegistry::ValueExists(const QString& nazwa) {
    return biezacy_ && dokument().wartosc(pelna(*biezacy_), nazwa).has_value();
}

WartoscRejestru TRegistry::odczyt(const QString& nazwa) {
    std::optional<WartoscRejestru> w;
    if (biezacy_)
        w = dokument().wartosc(pelna(*biezacy_), nazwa);
    if (!w)
        throw ERegistryException(ERegistryException::Rodzaj::Odczyt,
                                 QStringLiteral("Failed to get data for '%1'").arg(nazwa), plik_, 0,
                                 QStringLiteral("no such value"));
    return *w;
}

qint32 TRegistry::ReadInteger(const QString& nazwa) {
    const WartoscRejestru w = odczyt(nazwa);
    // Data larger than the variable fails before its type is looked at.
    if (w.dane.size() > 4)
        throw ERegistryException(ERegistryException::Rodzaj::Odczyt,
                                 QStringLiteral("Failed to get data for '%1'").arg(nazwa), plik_, 0,
                                 QStringLiteral("%1 bytes stored").arg(w.dane.size()));
    if (w.typ != REG_DWORD)
        throw ERegistryException(ERegistryException::Rodzaj::Odczyt,
                                 QStringLiteral("Invalid data type for '%1'").arg(nazwa), plik_);
    char bajty[4] = {};
    std::memcpy(bajty, w.dane.constData(), std::size_t(w.dane.size()));
    return qFromLittleEndian<qint32>(bajty);
}

QString TRegistry::ReadString(const QString& nazwa) {
    const WartoscRejestru w = odczyt(nazwa);
    if (w.typ != REG_SZ && w.typ != REG_EXPAND_SZ)
        throw ERegistryException(ERegistryException::Rodzaj::Odczyt,
                                 QStringLiteral("Invalid data type for '%1'").arg(nazwa), plik_);
    // UTF-16LE up to its NUL.
    QString t = QString::fromUtf16(reinterpret_cast<const char16_t*>(w.dane.constData()), w.dane.size() / 2);
    const qsizetype nul = t.indexOf(QChar(0));
    return nul < 0 ? t : t.left(nul);
}

bool TRegistry::ReadBool(const QString& nazwa) {
    return ReadInteger(nazwa) != 0;
}

int TRegistry::ReadBinaryData(const QString& nazwa, void* bufor, int rozmiar) {
    if (!ValueExists(nazwa))
        return 0;
    const WartoscRejestru w = odczyt(nazwa);
    // Binary data, or data of a type the registry has no reader for.
    const bool binarne = w.typ != REG_SZ && w.typ != REG_EXPAND_SZ && w.typ != REG_DWORD;
    if (!binarne || w.dane.size() > rozmiar)
        throw ERegistryException(ERegistryException::Rodzaj::Odczyt,
                                 QStringLiteral("Invalid data type for '%1'").arg(nazwa), plik_);
    std::memcpy(bufor, w.dane.constData(), std::size_t(w.dane.size()));
    return int(w.dane.size());
}

void TRegistry::zapis(const QString& nazwa, WartoscRejestru w) {
    if (!biezacy_ || nazwa.contains(QLatin1Char('\n')) || nazwa.contains(QLatin1Char('\r')))
        throw ERegistryException(
            ERegistryException::Rodzaj::Zapis, QStringLiteral("Failed to set data for '%1'").arg(nazwa),
            plik_, 0, biezacy_ ? QStringLiteral("not a valid value name") : QStringLiteral("no key is open"));
    dokument().ustawWartosc(pelna(*biezacy_), nazwa, w);
    if (!niezapisana_)
        niezapisana_ = nazwa;
}

void TRegistry::WriteInteger(const QString& nazwa, qint32 v) {
    WartoscRejestru w{REG_DWORD, QByteArray(4, '\0')};
    qToLittleEndian(v, w.dane.data());
    zapis(nazwa, std::move(w));
}

void TRegistry::WriteString(const QString& nazwa, const QString& v) {
    QByteArray dane(reinterpret_cast<const char*>(v.utf16()), (v.size() + 1) * 2);
    zapis(nazwa, {REG_SZ, std::move(dane)});
}

void TRegistry::WriteBool(const QString& nazwa, bool v) {
    WriteInteger(nazwa, v ? 1 : 0);
}

void TRegistry::WriteBinaryData(const QString& nazwa, const void* bufor, int rozmiar) {
    zapis(nazwa, {REG_BINARY, QByteArray(static_cast<const char*>(bufor), rozmiar)});
}

void TRegistry::CloseKey() {
    biezacy_.reset();
    if (!niezapisana_)
        return;
    const QString nazwa = *niezapisana_;
    niezapisana_.reset();
    if (auto przyczyna = utrwal()) {
        // What the file holds is what counts now.
        dok_.reset();
        throw ERegistryException(ERegistryException::Rodzaj::Zapis,
                                 QStringLiteral("Failed to set data for '%1'").arg(nazwa), plik_, 0,
                                 *przyczyna);
    }
}

std::optional<QString> TRegistry::utrwal() {
    const QString folder = QFileInfo(plik_).absolutePath();
    if (!QDir().mkpath(folder)) {
        const int blad = errno;
        const QFileInfo f(folder);
        const QString przyczyna = f.isSymLink() && !f.exists()
                                      ? QStringLiteral("a link to nowhere stands there")
                                  : f.exists() ? QStringLiteral("a file stands there")
                                               : qt_error_string(blad);
        return QStringLiteral("cannot create the folder %1: %2").arg(folder, przyczyna);
    }
    QSaveFile f(plik_);
    // Unbuffered: QSaveFile in Qt 6.4 ignores a failed flush inside commit() and renames the
    // truncated file into place (seen with a full disk), so nothing is left to be flushed there.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return f.errorString();
    return zapisz_wszystko(f, dok_->zapisz());
}
