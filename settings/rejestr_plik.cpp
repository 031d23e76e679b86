#include "settings/rejestr_plik.h"
#include <QList>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QtEndian>

namespace {

struct Wiersz {
    QString tresc;  // without its line end
    QString koniec; // "\n", "\r\n", or "" for a last line without one
};

struct Blad {
    int wiersz;
    QString opis;
};

// Splits the decoded lines; a line that is not valid in the file's encoding is an error.
bool podziel_utf8(const QByteArray& bajty, qsizetype od, std::vector<Wiersz>& wiersze, Blad& blad) {
    qsizetype poczatek = od;
    while (poczatek < bajty.size()) {
        qsizetype nl = bajty.indexOf('\n', poczatek);
        qsizetype koniecTresci = nl < 0 ? bajty.size() : nl;
        Wiersz w;
        if (nl >= 0) {
            w.koniec = QStringLiteral("\n");
            if (koniecTresci > poczatek && bajty[koniecTresci - 1] == '\r') {
                --koniecTresci;
                w.koniec = QStringLiteral("\r\n");
            }
        }
        // A mark at the start of a line is text to keep, not one to drop.
        QStringDecoder dekoder(QStringDecoder::Utf8,
                               QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        w.tresc = dekoder.decode(QByteArrayView(bajty).sliced(poczatek, koniecTresci - poczatek));
        if (dekoder.hasError()) {
            blad = {int(wiersze.size()) + 1, QStringLiteral("the text is not valid UTF-8")};
            return false;
        }
        wiersze.push_back(std::move(w));
        poczatek = nl < 0 ? bajty.size() : nl + 1;
    }
    return true;
}

bool podziel_utf16(const QByteArray& bajty, qsizetype od, std::vector<Wiersz>& wiersze, Blad& blad) {
    const qsizetype n = (bajty.size() - od) / 2;
    QString tekst(n, Qt::Uninitialized);
    for (qsizetype i = 0; i < n; ++i)
        tekst[i] = QChar(qFromLittleEndian<quint16>(bajty.constData() + od + 2 * i));
    qsizetype poczatek = 0;
    while (poczatek < n) {
        qsizetype nl = tekst.indexOf(QLatin1Char('\n'), poczatek);
        qsizetype koniecTresci = nl < 0 ? n : nl;
        Wiersz w;
        if (nl >= 0) {
            w.koniec = QStringLiteral("\n");
            if (koniecTresci > poczatek && tekst[koniecTresci - 1] == QLatin1Char('\r')) {
                --koniecTresci;
                w.koniec = QStringLiteral("\r\n");
            }
        }
        w.tresc = tekst.sliced(poczatek, koniecTresci - poczatek);
        for (qsizetype i = 0; i < w.tresc.size(); ++i) {
            const QChar c = w.tresc[i];
            bool dobry = true;
            if (c.isHighSurrogate())
                dobry = i + 1 < w.tresc.size() && w.tresc[++i].isLowSurrogate();
            else if (c.isLowSurrogate())
                dobry = false;
            if (!dobry) {
                blad = {int(wiersze.size()) + 1, QStringLiteral("the text is not valid UTF-16")};
                return false;
            }
        }
        wiersze.push_back(std::move(w));
        poczatek = nl < 0 ? n : nl + 1;
    }
    if ((bajty.size() - od) % 2 != 0) {
        blad = {int(std::max<std::size_t>(wiersze.size(), 1)),
                QStringLiteral("the UTF-16 text ends in half a character")};
        return false;
    }
    return true;
}

bool cyfra_hex(QChar c) {
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
           (c >= QLatin1Char('a') && c <= QLatin1Char('f')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
}

bool liczba_hex(QStringView s, int maksCyfr, quint32& wynik) {
    if (s.isEmpty() || s.size() > maksCyfr)
        return false;
    wynik = 0;
    for (QChar c : s) {
        if (!cyfra_hex(c))
            return false;
        const char16_t u = c.unicode();
        const quint32 cyfra = u <= u'9' ? u - u'0' : (u | 0x20) - u'a' + 10;
        wynik = wynik << 4 | cyfra;
    }
    return true;
}

QByteArray utf16le(QStringView s) {
    QByteArray b(s.size() * 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < s.size(); ++i)
        qToLittleEndian<quint16>(s[i].unicode(), b.data() + 2 * i);
    return b;
}

// Whether text data can be written back as a quoted string on one line.
bool tekst_do_cudzyslowu(const QByteArray& dane, QString& tekst) {
    if (dane.size() < 2 || dane.size() % 2 != 0 || !dane.endsWith(QByteArray(2, '\0')))
        return false;
    tekst.resize(dane.size() / 2 - 1);
    for (qsizetype i = 0; i < tekst.size(); ++i)
        tekst[i] = QChar(qFromLittleEndian<quint16>(dane.constData() + 2 * i));
    for (qsizetype i = 0; i < tekst.size(); ++i) {
        const QChar c = tekst[i];
        if (c.isNull() || c == QLatin1Char('\n') || c == QLatin1Char('\r') || c.isLowSurrogate())
            return false;
        if (c.isHighSurrogate() && !(i + 1 < tekst.size() && tekst[++i].isLowSurrogate()))
            return false;
    }
    return true;
}

// A quoted text starting at s[pos] == '"', with \\ and \" as its only escapes. Moves pos past it.
bool tekst_w_cudzyslowie(QStringView s, qsizetype& pos, QString& wynik, QString& opis) {
    wynik.clear();
    for (++pos; pos < s.size(); ++pos) {
        const QChar c = s[pos];
        if (c == QLatin1Char('"')) {
            ++pos;
            return true;
        }
        if (c == QLatin1Char('\\')) {
            if (pos + 1 >= s.size() || (s[pos + 1] != QLatin1Char('\\') && s[pos + 1] != QLatin1Char('"'))) {
                opis = QStringLiteral("a backslash in quotes must be followed by \\ or \"");
                return false;
            }
            ++pos;
        }
        wynik += s[pos];
    }
    opis = QStringLiteral("the closing quote is missing");
    return false;
}

QString w_cudzyslowie(const QString& s) {
    QString wynik = s;
    wynik.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    wynik.replace(QLatin1Char('"'), QLatin1String("\\\""));
    return QLatin1Char('"') + wynik + QLatin1Char('"');
}

// One line's share of a hex list; `dalej` when it ends in a backslash and the list goes on.
bool bajty_hex(QStringView s, QByteArray& dane, bool& dalej, QString& opis) {
    s = s.trimmed();
    dalej = s.endsWith(QLatin1Char('\\'));
    if (dalej)
        s = s.chopped(1).trimmed();
    if (s.isEmpty())
        return true;
    const auto czesci = s.split(QLatin1Char(','));
    for (qsizetype i = 0; i < czesci.size(); ++i) {
        const QStringView b = czesci[i].trimmed();
        if (b.isEmpty() && dalej && i == czesci.size() - 1)
            break;
        quint32 v = 0;
        if (!liczba_hex(b, 2, v)) {
            opis = QStringLiteral("\"%1\" is not a byte in hex").arg(b.left(16));
            return false;
        }
        dane.append(char(v));
    }
    return true;
}

const char* const korzenie[] = {"HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE", "HKEY_CLASSES_ROOT", "HKEY_USERS",
                                "HKEY_CURRENT_CONFIG"};

bool poprawna_sciezka(QStringView s) {
    const auto czesci = s.split(QLatin1Char('\\'));
    for (const auto& c : czesci)
        if (c.isEmpty())
            return false;
    for (const char* k : korzenie)
        if (czesci.front().compare(QLatin1String(k), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Keys and value names match as the registry matches them, without regard to case.
QString zlozony(const QString& s) {
    return s.toCaseFolded();
}

QString koniec_wiersza(const QString& tekst) {
    if (tekst.endsWith(QLatin1String("\r\n")))
        return QStringLiteral("\r\n");
    if (tekst.endsWith(QLatin1Char('\n')))
        return QStringLiteral("\n");
    return {};
}

} // namespace

QString wiersz_wartosci(const QString& nazwa, const WartoscRejestru& w, const QString& koniec) {
    QString wiersz = (nazwa.isEmpty() ? QStringLiteral("@") : w_cudzyslowie(nazwa)) + QLatin1Char('=');
    if (w.typ == REG_DWORD && w.dane.size() == 4)
        return wiersz + QStringLiteral("dword:%1")
                            .arg(qFromLittleEndian<quint32>(w.dane.constData()), 8, 16, QLatin1Char('0'));
    QString tekst;
    if (w.typ == REG_SZ && tekst_do_cudzyslowu(w.dane, tekst))
        return wiersz + w_cudzyslowie(tekst);
    wiersz += w.typ == REG_BINARY ? QStringLiteral("hex:") : QStringLiteral("hex(%1):").arg(w.typ, 0, 16);
    // Wrapped below 80 columns, as exports wrap long lists.
    qsizetype dlugosc = wiersz.size();
    for (qsizetype i = 0; i < w.dane.size(); ++i) {
        wiersz += QStringLiteral("%1").arg(quint8(w.dane[i]), 2, 16, QLatin1Char('0'));
        dlugosc += 2;
        if (i + 1 < w.dane.size()) {
            wiersz += QLatin1Char(',');
            ++dlugosc;
            if (dlugosc >= 77) {
                wiersz += QLatin1Char('\\') + koniec + QStringLiteral("  ");
                dlugosc = 2;
            }
        }
    }
    return wiersz;
}

PlikRejestru::PlikRejestru() {
    wpisy_.push_back(nowyWpis(Rodzaj::Inny, {}, {}, {}, QLatin1String(Naglowek) + koniec_));
}

PlikRejestru::PlikRejestru(const PlikRejestru& p)
    : wpisy_(p.wpisy_), kodowanie_(p.kodowanie_), koniec_(p.koniec_) {
    indeksuj();
}

PlikRejestru& PlikRejestru::operator=(const PlikRejestru& p) {
    if (this != &p) {
        wpisy_ = p.wpisy_;
        kodowanie_ = p.kodowanie_;
        koniec_ = p.koniec_;
        indeksuj();
    }
    return *this;
}

void PlikRejestru::indeksuj() {
    sekcje_.clear();
    poddrzewa_.clear();
    Sekcje* sekcja = nullptr;
    for (auto it = wpisy_.begin(); it != wpisy_.end(); ++it) {
        if (it->rodzaj == Rodzaj::Wartosc && sekcja) {
            sekcja->ostatniaWartosc = it;
        } else if (it->rodzaj == Rodzaj::Klucz) {
            QString k = zlozony(it->klucz);
            sekcja = &sekcje_[k];
            sekcja->naglowki.push_back(it);
            sekcja->ostatniaWartosc = it;
            for (;;) {
                auto p = poddrzewa_.find(k);
                if (p == poddrzewa_.end())
                    poddrzewa_.insert(k, {it, it});
                else
                    p->second = it;
                const qsizetype ukosnik = k.lastIndexOf(QLatin1Char('\\'));
                if (ukosnik < 0)
                    break;
                k.truncate(ukosnik);
            }
        }
    }
}

const QHash<QString, PlikRejestru::Miejsce>& PlikRejestru::wartosci(const Sekcje& s) const {
    if (!s.wartosci) {
        // A later line of the same name replaces an earlier one: it is the one in force.
        s.wartosci.emplace();
        for (const Miejsce& naglowek : s.naglowki)
            for (auto it = std::next(naglowek); it != wpisy_.end() && it->rodzaj != Rodzaj::Klucz; ++it)
                if (it->rodzaj == Rodzaj::Wartosc)
                    s.wartosci->insert(zlozony(it->nazwa), Miejsce(it));
    }
    return *s.wartosci;
}

std::optional<PlikRejestru> PlikRejestru::wczytaj(const QByteArray& bajty, BladPlikuRejestru* bladWyj) {
    PlikRejestru p;
    p.wpisy_.clear();
    std::vector<Wiersz> wiersze;
    Blad blad{0, {}};
    auto zle = [&](int wiersz, QString opis) -> std::optional<PlikRejestru> {
        if (bladWyj)
            *bladWyj = {wiersz, std::move(opis)};
        return std::nullopt;
    };

    bool dobre = true;
    if (bajty.startsWith("\xFF\xFE")) {
        p.kodowanie_ = Kodowanie::Utf16Le;
        dobre = podziel_utf16(bajty, 2, wiersze, blad);
    } else if (bajty.startsWith("\xFE\xFF")) {
        return zle(1, QStringLiteral("UTF-16 big-endian text is not supported"));
    } else if (bajty.startsWith("\xEF\xBB\xBF")) {
        p.kodowanie_ = Kodowanie::Utf8ZBom;
        dobre = podziel_utf8(bajty, 3, wiersze, blad);
    } else {
        dobre = podziel_utf8(bajty, 0, wiersze, blad);
    }
    if (!dobre)
        return zle(blad.wiersz, blad.opis);

    if (wiersze.empty() || wiersze.front().tresc.trimmed() != QLatin1String(Naglowek))
        return zle(1, QStringLiteral("the first line is not \"%1\"").arg(QLatin1String(Naglowek)));
    for (const auto& w : wiersze)
        if (!w.koniec.isEmpty()) {
            p.koniec_ = w.koniec;
            break;
        }

    QString kluczBiezacy;
    bool wKluczu = false;
    std::size_t zwolnione = 0;
    for (std::size_t i = 0; i < wiersze.size(); ++i) {
        // Lines already in entries are let go, so that a large file is not held twice.
        for (; zwolnione < i; ++zwolnione)
            wiersze[zwolnione].tresc = QString();
        const int nr = int(i) + 1;
        const QString tekst = wiersze[i].tresc + wiersze[i].koniec;
        const QStringView s = QStringView(wiersze[i].tresc).trimmed();
        if (i == 0 || s.isEmpty() || s.front() == QLatin1Char(';')) {
            p.wpisy_.push_back(p.nowyWpis(Rodzaj::Inny, {}, {}, {}, tekst));
            continue;
        }
        if (s.front() == QLatin1Char('[')) {
            if (!s.endsWith(QLatin1Char(']')) || s.size() < 3)
                return zle(nr, QStringLiteral("a key line must be [path]"));
            const QStringView sciezka = s.sliced(1, s.size() - 2);
            if (sciezka.startsWith(QLatin1Char('-')))
                return zle(nr, QStringLiteral("key deletions are not supported"));
            if (!poprawna_sciezka(sciezka))
                return zle(nr, QStringLiteral("\"%1\" is not a key path").arg(sciezka.left(64)));
            kluczBiezacy = sciezka.toString();
            wKluczu = true;
            p.wpisy_.push_back(p.nowyWpis(Rodzaj::Klucz, kluczBiezacy, {}, {}, tekst));
            continue;
        }
        if (s.front() != QLatin1Char('"') && s.front() != QLatin1Char('@'))
            return zle(nr, QStringLiteral("expected a [key], a \"value\" or a ; comment"));
        if (!wKluczu)
            return zle(nr, QStringLiteral("a value before the first key"));

        QString nazwa, opis;
        qsizetype pos = 0;
        if (s.front() == QLatin1Char('@'))
            pos = 1;
        else if (!tekst_w_cudzyslowie(s, pos, nazwa, opis))
            return zle(nr, opis);
        while (pos < s.size() && s[pos].isSpace())
            ++pos;
        if (pos >= s.size() || s[pos] != QLatin1Char('='))
            return zle(nr, QStringLiteral("expected = after the value name"));
        ++pos;
        while (pos < s.size() && s[pos].isSpace())
            ++pos;
        const QStringView dane = s.sliced(pos);

        WartoscRejestru w;
        QString tekstWpisu = tekst;
        if (dane.startsWith(QLatin1Char('"'))) {
            QString t;
            qsizetype p2 = 0;
            if (!tekst_w_cudzyslowie(dane, p2, t, opis))
                return zle(nr, opis);
            if (!dane.sliced(p2).trimmed().isEmpty())
                return zle(nr, QStringLiteral("unexpected text after the closing quote"));
            w.typ = REG_SZ;
            w.dane = utf16le(t) + QByteArray(2, '\0');
        } else if (dane.startsWith(QLatin1String("dword:"), Qt::CaseInsensitive)) {
            quint32 v = 0;
            if (!liczba_hex(dane.sliced(6), 8, v))
                return zle(nr, QStringLiteral("a dword needs 1 to 8 hex digits"));
            w.typ = REG_DWORD;
            w.dane.resize(4);
            qToLittleEndian(v, w.dane.data());
        } else if (dane.startsWith(QLatin1String("hex"), Qt::CaseInsensitive)) {
            QStringView reszta = dane.sliced(3);
            w.typ = REG_BINARY;
            if (reszta.startsWith(QLatin1Char('('))) {
                const qsizetype zamkniecie = reszta.indexOf(QLatin1Char(')'));
                if (zamkniecie < 0 || !liczba_hex(reszta.sliced(1, zamkniecie - 1), 8, w.typ))
                    return zle(nr, QStringLiteral("a hex(N) type needs 1 to 8 hex digits"));
                reszta = reszta.sliced(zamkniecie + 1);
            }
            if (!reszta.startsWith(QLatin1Char(':')))
                return zle(nr, QStringLiteral("expected : after hex"));
            bool dalej = false;
            if (!bajty_hex(reszta.sliced(1), w.dane, dalej, opis))
                return zle(nr, opis);
            while (dalej) {
                if (++i >= wiersze.size())
                    return zle(nr, QStringLiteral("the hex list goes on past the end of the file"));
                tekstWpisu += wiersze[i].tresc + wiersze[i].koniec;
                if (!bajty_hex(wiersze[i].tresc, w.dane, dalej, opis))
                    return zle(int(i) + 1, opis);
            }
        } else if (dane.startsWith(QLatin1Char('-'))) {
            return zle(nr, QStringLiteral("value deletions are not supported"));
        } else {
            return zle(nr, QStringLiteral("unknown kind of value"));
        }
        p.wpisy_.push_back(p.nowyWpis(Rodzaj::Wartosc, kluczBiezacy, nazwa, w, tekstWpisu));
    }
    p.indeksuj();
    return p;
}

QByteArray PlikRejestru::zapisz() const {
    QString tekst;
    for (const auto& e : wpisy_)
        tekst += e.tekst;
    switch (kodowanie_) {
    case Kodowanie::Utf16Le: {
        QStringEncoder koder(QStringEncoder::Utf16LE);
        return QByteArray("\xFF\xFE", 2) + QByteArray(koder.encode(tekst));
    }
    case Kodowanie::Utf8ZBom:
        return QByteArray("\xEF\xBB\xBF") + tekst.toUtf8();
    case Kodowanie::Utf8:
        break;
    }
    return tekst.toUtf8();
}

bool PlikRejestru::kluczIstnieje(const QString& klucz) const {
    return poddrzewa_.contains(zlozony(klucz));
}

void PlikRejestru::dodajKlucz(const QString& klucz) {
    const QString k = zlozony(klucz);
    if (sekcje_.contains(k))
        return;
    Wpis naglowek =
        nowyWpis(Rodzaj::Klucz, klucz, {}, {}, QLatin1Char('[') + klucz + QLatin1Char(']') + koniec_);
    // A parent goes before its subkeys; otherwise after the subtree of the nearest ancestor that has
    // sections, else at the end.
    std::optional<Miejsce> pierwszyPotomek, ostatniPrzodka;
    Miejsce gdzie = wpisy_.end();
    if (auto p = poddrzewa_.constFind(k); p != poddrzewa_.cend()) {
        pierwszyPotomek = gdzie = p->first;
    } else {
        for (QString przodek = k; przodek.contains(QLatin1Char('\\'));) {
            przodek.truncate(przodek.lastIndexOf(QLatin1Char('\\')));
            const auto p = poddrzewa_.constFind(przodek);
            if (p == poddrzewa_.cend())
                continue;
            ostatniPrzodka = p->second;
            const Miejsce poSekcji = std::next(p->second);
            gdzie = poSekcji;
            while (gdzie != wpisy_.end() && gdzie->rodzaj != Rodzaj::Klucz)
                ++gdzie;
            // Blank lines and comments before the next section belong to it.
            while (gdzie != poSekcji && std::prev(gdzie)->rodzaj == Rodzaj::Inny)
                --gdzie;
            break;
        }
    }
    const Miejsce nowy = wstaw(gdzie, std::move(naglowek));
    Sekcje& s = sekcje_[k];
    s.naglowki = {nowy};
    s.ostatniaWartosc = nowy;
    s.wartosci.emplace();
    // The new section is the first of every subtree that began with the subkey it went before, and
    // the last of every subtree that ended with the section it went after.
    for (QString przodek = k;;) {
        auto p = poddrzewa_.find(przodek);
        if (p == poddrzewa_.end()) {
            poddrzewa_.insert(przodek, {nowy, nowy});
        } else {
            if (pierwszyPotomek && p->first == *pierwszyPotomek)
                p->first = nowy;
            if (ostatniPrzodka && p->second == *ostatniPrzodka)
                p->second = nowy;
        }
        const qsizetype ukosnik = przodek.lastIndexOf(QLatin1Char('\\'));
        if (ukosnik < 0)
            break;
        przodek.truncate(ukosnik);
    }
}

std::optional<WartoscRejestru> PlikRejestru::wartosc(const QString& klucz, const QString& nazwa) const {
    const auto s = sekcje_.constFind(zlozony(klucz));
    if (s == sekcje_.cend())
        return std::nullopt;
    const auto& wartosciKlucza = wartosci(*s);
    const auto w = wartosciKlucza.constFind(zlozony(nazwa));
    if (w == wartosciKlucza.cend())
        return std::nullopt;
    return (*w)->w;
}

void PlikRejestru::ustawWartosc(const QString& klucz, const QString& nazwa, const WartoscRejestru& w) {
    const QString k = zlozony(klucz), n = zlozony(nazwa);
    if (const auto s = sekcje_.constFind(k); s != sekcje_.cend()) {
        // A name stored twice: the later line is the one in force, so that is the one rewritten.
        const auto& wartosciKlucza = wartosci(*s);
        if (const auto jest = wartosciKlucza.constFind(n); jest != wartosciKlucza.cend()) {
            Wpis& e = **jest;
            if (e.w == w)
                return;
            e.w = w;
            e.tekst = wiersz_wartosci(e.nazwa, w, koniec_) + koniec_wiersza(e.tekst);
            return;
        }
    }
    dodajKlucz(klucz);
    Sekcje& s = sekcje_[k];
    const Miejsce nowy =
        wstaw(std::next(s.ostatniaWartosc), nowyWpis(Rodzaj::Wartosc, s.naglowki.back()->klucz, nazwa, w,
                                                     wiersz_wartosci(nazwa, w, koniec_) + koniec_));
    s.ostatniaWartosc = nowy;
    if (s.wartosci)
        s.wartosci->insert(n, nowy);
}

bool PlikRejestru::pusty(const Wpis& e) const {
    return e.rodzaj == Rodzaj::Inny && QStringView(e.tekst).trimmed().isEmpty();
}

PlikRejestru::Miejsce PlikRejestru::wstaw(Miejsce gdzie, Wpis e) {
    const bool sekcja = e.rodzaj == Rodzaj::Klucz;
    if (gdzie != wpisy_.begin() && !std::prev(gdzie)->tekst.endsWith(QLatin1Char('\n')))
        std::prev(gdzie)->tekst += koniec_;
    // Sections stand apart, one blank line between them.
    if (sekcja && gdzie != wpisy_.begin() && !pusty(*std::prev(gdzie)))
        wpisy_.insert(gdzie, nowyWpis(Rodzaj::Inny, {}, {}, {}, koniec_));
    const Miejsce nowy = wpisy_.insert(gdzie, std::move(e));
    if (sekcja && gdzie != wpisy_.end() && !pusty(*gdzie))
        wpisy_.insert(gdzie, nowyWpis(Rodzaj::Inny, {}, {}, {}, koniec_));
    return nowy;
}

PlikRejestru::Wpis PlikRejestru::nowyWpis(Rodzaj r, const QString& klucz, const QString& nazwa,
                                          const WartoscRejestru& w, const QString& tekst) const {
    Wpis e;
    e.rodzaj = r;
    e.klucz = klucz;
    e.nazwa = nazwa;
    e.w = w;
    e.tekst = tekst;
    return e;
}
