#pragma once
// The settings file in the text format of registry exports: a header line, one [section] per key and
// one line per value. The file is kept as its lines, so that everything a save does not touch is
// written back exactly as it was read, in its own encoding and line ends.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <list>
#include <optional>
#include <utility>
#include <vector>

// Value types, numbered as the export format's hex(N) numbers them.
enum TypWartosci : quint32 {
    REG_NONE = 0,
    REG_SZ = 1,
    REG_EXPAND_SZ = 2,
    REG_BINARY = 3,
    REG_DWORD = 4,
};

struct WartoscRejestru {
    quint32 typ = REG_NONE;
    QByteArray dane; // as the registry stores them: a dword little-endian, text as UTF-16LE with its NUL
    bool operator==(const WartoscRejestru&) const = default;
};

struct BladPlikuRejestru {
    int wiersz = 0; // 1-based; 0 when no line is to blame
    QString opis;
};

class PlikRejestru {
public:
    static constexpr const char* Naglowek = "Windows Registry Editor Version 5.00";

    // A file holding only the header: what a save starts from when there is no file yet.
    PlikRejestru();
    // The lookups point into the entries, so a copy builds its own.
    PlikRejestru(const PlikRejestru& p);
    PlikRejestru& operator=(const PlikRejestru& p);
    PlikRejestru(PlikRejestru&&) = default;
    PlikRejestru& operator=(PlikRejestru&&) = default;

    // Reads UTF-8 (with or without a byte-order mark) or UTF-16LE with its mark, LF or CRLF.
    // Nothing on a malformed file, with the line at fault in `blad`.
    static std::optional<PlikRejestru> wczytaj(const QByteArray& bajty, BladPlikuRejestru* blad);
    QByteArray zapisz() const;

    // Key paths are full ("HKEY_CURRENT_USER\Software\…"); keys and value names match without
    // regard to case, as in the registry. A value name "" is the key's default value (@).
    bool kluczIstnieje(const QString& klucz) const;
    void dodajKlucz(const QString& klucz);
    std::optional<WartoscRejestru> wartosc(const QString& klucz, const QString& nazwa) const;
    // The key must exist. A value already stored equal keeps its text untouched.
    void ustawWartosc(const QString& klucz, const QString& nazwa, const WartoscRejestru& w);

private:
    enum class Kodowanie { Utf8, Utf8ZBom, Utf16Le };
    enum class Rodzaj { Inny, Klucz, Wartosc };
    struct Wpis {
        Rodzaj rodzaj = Rodzaj::Inny;
        QString klucz; // Klucz: its path; Wartosc: the path of the key it belongs to
        QString nazwa; // Wartosc only
        WartoscRejestru w;
        QString tekst; // the entry's lines as read, with their line ends
    };

    using Wpisy = std::list<Wpis>;
    using Miejsce = Wpisy::iterator;
    // A key's sections: the last one is where new values go, after its last value. Its values are
    // looked up by name once a lookup asks for them, so that the keys of other programs, however
    // large, cost no index.
    struct Sekcje {
        std::vector<Miejsce> naglowki; // in the file's order
        Miejsce ostatniaWartosc;       // of the last section, or its header while it has none
        mutable std::optional<QHash<QString, Miejsce>> wartosci; // folded name -> the line in force
    };

    bool pusty(const Wpis& e) const;
    // Inserts `e` (with the blank lines that keep sections apart) before `gdzie`; where it went.
    Miejsce wstaw(Miejsce gdzie, Wpis e);
    Wpis nowyWpis(Rodzaj r, const QString& klucz, const QString& nazwa, const WartoscRejestru& w,
                  const QString& tekst) const;
    // The lookups below, rebuilt from the entries in one pass.
    void indeksuj();
    const QHash<QString, Miejsce>& wartosci(const Sekcje& s) const;

    Wpisy wpisy_;
    Kodowanie kodowanie_ = Kodowanie::Utf8;
    QString koniec_ = QStringLiteral("\n"); // line end for lines this program adds
    // Keys by their case-folded path, so that no lookup walks the file.
    QHash<QString, Sekcje> sekcje_;
    // Every key that has a section in its subtree (itself included): the first and last such section.
    QHash<QString, std::pair<Miejsce, Miejsce>> poddrzewa_;
};

// The line a value is written as, without its line end (hex lists wrapped as exports wrap them).
QString wiersz_wartosci(const QString& nazwa, const WartoscRejestru& w, const QString& koniec);
