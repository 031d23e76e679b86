#pragma once
// The registry of the settings: keys and typed values kept in the settings file
// ($XDG_CONFIG_HOME/pelmora/settings.reg). A handle reads the file when first used; key creation
// reaches the file at once, value writes at CloseKey. Every save replaces the file whole through a
// temporary file, so a failed save leaves the old one as it was.
#include "settings/rejestr_plik.h"
#include <QString>
#include <optional>
#include <stdexcept>

class ERegistryException : public std::runtime_error {
public:
    enum class Rodzaj {
        Plik,        // the file is not in the registry format
        Niedostepny, // the file cannot be read: not a regular file, too large, or refused; left alone
        Odczyt,      // a stored value does not fit what was asked for
        Zapis,       // the file cannot be written
    };
    ERegistryException(Rodzaj rodzaj, QString komunikat, QString plik, int wiersz = 0,
                       QString przyczyna = {});

    Rodzaj rodzaj() const { return rodzaj_; }
    const QString& komunikat() const { return komunikat_; } // the registry's own message
    const QString& plik() const { return plik_; }
    int wiersz() const { return wiersz_; } // 1-based line at fault, 0 for none
    const QString& przyczyna() const { return przyczyna_; }
    // One line for a report: the file (and line), the message and its cause.
    QString opis() const;

private:
    Rodzaj rodzaj_;
    QString komunikat_, plik_;
    int wiersz_;
    QString przyczyna_;
};

// $XDG_CONFIG_HOME/pelmora/settings.reg, or ~/.config/pelmora/settings.reg without it.
QString sciezka_pliku_ustawien();

// A settings file larger than this is not one this program wrote; it is not read.
inline constexpr qint64 NajwiekszyPlikUstawien = qint64(64) << 20;

// Keeps a settings file that could not be loaded beside it (settings.reg.broken, or .broken-2 and
// so on when that is taken), moved away or copied; the new name, or nothing with the reason in
// `przyczyna` when that failed.
QString zachowaj_uszkodzony_plik(const QString& plik, bool przenies, QString* przyczyna = nullptr);

class TRegistry {
public:
    explicit TRegistry(QString plik = sciezka_pliku_ustawien());
    // Closes the key; writes not yet saved by CloseKey are dropped.
    ~TRegistry();
    TRegistry(const TRegistry&) = delete;
    TRegistry& operator=(const TRegistry&) = delete;

    QString RootKey = QStringLiteral("HKEY_CURRENT_USER");

    // A path starting with a backslash is taken from the root, any other from the open key. False,
    // with the reason in LastError(), when the key is missing and cannot be created.
    bool OpenKey(const QString& klucz, bool utworz);
    const QString& LastError() const { return ostatni_blad_; }
    bool KeyExists(const QString& klucz);
    bool CreateKey(const QString& klucz); // throws "Failed to create key %s"
    bool ValueExists(const QString& nazwa);
    qint32 ReadInteger(const QString& nazwa);
    bool ReadBool(const QString& nazwa);
    // Copies at most `rozmiar` bytes; returns how many the value holds (0 for a missing one).
    int ReadBinaryData(const QString& nazwa, void* bufor, int rozmiar);
    // Text (REG_SZ or REG_EXPAND_SZ, not expanded); another type throws "Invalid data type".
    QString ReadString(const QString& nazwa);
    void WriteInteger(const QString& nazwa, qint32 v);
    void WriteString(const QString& nazwa, const QString& v);
    void WriteBool(const QString& nazwa, bool v);
    void WriteBinaryData(const QString& nazwa, const void* bufor, int rozmiar);
    // Saves the writes made since the key was opened; throws "Failed to set data for '%s'" naming
    // the first of them when the file cannot be written.
    void CloseKey();

    const QString& plik() const { return plik_; }
    QString CurrentPath() const { return biezacy_.value_or(QString()); }

private:
    PlikRejestru& dokument();
    QString pelna(const QString& klucz) const;
    WartoscRejestru odczyt(const QString& nazwa);
    void zapis(const QString& nazwa, WartoscRejestru w);
    // Writes the file; the reason on failure.
    std::optional<QString> utrwal();

    QString plik_;
    std::optional<PlikRejestru> dok_;
    std::optional<QString> biezacy_;     // the open key, relative to the root
    std::optional<QString> niezapisana_; // the first value written since the last save
    QString ostatni_blad_;
};
