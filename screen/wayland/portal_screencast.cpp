#include "screen/wayland/portal_screencast.h"
#include "screen/wayland/sluchacz_odpowiedzi.h"
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusUnixFileDescriptor>
#include <QRandomGenerator>
#include <fcntl.h>

namespace {
const QString usluga = QStringLiteral("org.freedesktop.portal.Desktop");
const QString obiekt = QStringLiteral("/org/freedesktop/portal/desktop");
const QString interfejs = QStringLiteral("org.freedesktop.portal.ScreenCast");

QList<StrumienPortalu> czytaj_strumienie(const QVariant& v) {
    QList<StrumienPortalu> wynik;
    if (!v.canConvert<QDBusArgument>())
        return wynik;
    const QDBusArgument a = v.value<QDBusArgument>();
    a.beginArray();
    while (!a.atEnd()) {
        StrumienPortalu s;
        QVariantMap w;
        a.beginStructure();
        a >> s.wezel >> w;
        a.endStructure();
        const auto para = [&w](const char* klucz) -> QPoint {
            const QVariant p = w.value(QLatin1String(klucz));
            if (!p.canConvert<QDBusArgument>())
                return {};
            const QDBusArgument d = p.value<QDBusArgument>();
            int x = 0, y = 0;
            d.beginStructure();
            d >> x >> y;
            d.endStructure();
            return {x, y};
        };
        const QPoint rozmiar = para("size");
        s.obszar = QRect(para("position"), QSize(rozmiar.x(), rozmiar.y()));
        wynik.push_back(s);
    }
    a.endArray();
    return wynik;
}
} // namespace

PortalScreenCast::PortalScreenCast(const QDBusConnection& szyna, QString token, QString oknoRodzica,
                                   QObject* rodzic)
    : QObject(rodzic), szyna_(szyna), token_(std::move(token)), rodzic_(std::move(oknoRodzica)) {}

PortalScreenCast::~PortalScreenCast() {
    zamknij();
}

void PortalScreenCast::zamknij() {
    zamkniety_ = true;
    // The request first: its dialog goes, and a cast it would start is never made.
    if (!zadanie_.isEmpty()) {
        szyna_.call(QDBusMessage::createMethodCall(usluga, zadanie_,
                                                   QStringLiteral("org.freedesktop.portal.Request"),
                                                   QStringLiteral("Close")),
                    QDBus::NoBlock);
        zadanie_.clear();
    }
    if (sesja_.isEmpty())
        return;
    szyna_.disconnect(usluga, sesja_, QStringLiteral("org.freedesktop.portal.Session"),
                      QStringLiteral("Closed"), this, SLOT(sesjaZamknieta(QVariantMap)));
    szyna_.call(QDBusMessage::createMethodCall(usluga, sesja_,
                                               QStringLiteral("org.freedesktop.portal.Session"),
                                               QStringLiteral("Close")),
                QDBus::NoBlock);
    sesja_.clear();
}

void PortalScreenCast::sesjaZamknieta(const QVariantMap&) {
    // Closed by the desktop: nothing is left to close.
    szyna_.disconnect(usluga, sesja_, QStringLiteral("org.freedesktop.portal.Session"),
                      QStringLiteral("Closed"), this, SLOT(sesjaZamknieta(QVariantMap)));
    sesja_.clear();
    emit zamknieta();
}

void PortalScreenCast::niepowodzenie(const QString& powod) {
    zamknij();
    emit niedostepny(powod);
}

void PortalScreenCast::zacznij() {
    auto m = QDBusMessage::createMethodCall(usluga, obiekt, QStringLiteral("org.freedesktop.DBus.Properties"),
                                            QStringLiteral("GetAll"));
    m << interfejs;
    auto* w = new QDBusPendingCallWatcher(szyna_.asyncCall(m), this);
    connect(w, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        const QDBusPendingReply<QVariantMap> r = *w;
        if (r.isError()) {
            if (bez_portalu_screencast(r.error().name()))
                emit brakPortalu(r.error().message());
            else
                emit niedostepny(r.error().message());
            return;
        }
        const QVariantMap wlasnosci = r.value();
        wersja_ = wlasnosci.value(QStringLiteral("version")).toUInt();
        if (!wlasnosci.contains(QStringLiteral("AvailableCursorModes"))) {
            emit brakPortalu(QStringLiteral("the ScreenCast portal is not offered"));
            return;
        }
        if (!kursor_jako_metadane(wlasnosci.value(QStringLiteral("AvailableCursorModes")).toUInt())) {
            emit bezKursora();
            return;
        }
        QVariantMap opcje;
        opcje.insert(QStringLiteral("session_handle_token"),
                     QStringLiteral("pelmora%1").arg(QRandomGenerator::global()->generate()));
        zadanie(QStringLiteral("CreateSession"), {}, opcje,
                [this](std::uint32_t kod, const QVariantMap& wyniki) {
                    if (wynik_zadania(kod) != WynikZadania::Dobrze)
                        return porazka(kod, QStringLiteral("CreateSession"));
                    // A string in the portal's documentation; some portals send an object path.
                    const QVariant uchwyt = wyniki.value(QStringLiteral("session_handle"));
                    sesja_ = uchwyt.metaType() == QMetaType::fromType<QDBusObjectPath>()
                                 ? uchwyt.value<QDBusObjectPath>().path()
                                 : uchwyt.toString();
                    if (sesja_.isEmpty())
                        return niepowodzenie(QStringLiteral("CreateSession gave no session"));
                    szyna_.connect(usluga, sesja_, QStringLiteral("org.freedesktop.portal.Session"),
                                   QStringLiteral("Closed"), this, SLOT(sesjaZamknieta(QVariantMap)));
                    wybierz();
                });
    });
}

void PortalScreenCast::zadanie(const QString& metoda, QList<QVariant> argumenty, QVariantMap opcje,
                               Odpowiedz dalej, Blad blad) {
    const QString uchwyt =
        QStringLiteral("pelmora%1_%2").arg(QRandomGenerator::global()->generate()).arg(++licznik_);
    opcje.insert(QStringLiteral("handle_token"), uchwyt);
    const QString sciezka = sciezka_zadania(szyna_.baseService(), uchwyt);
    zadanie_ = sciezka;
    // Listening before asking: the answer may come before the call returns.
    auto* s = new SluchaczOdpowiedzi(
        [this, sciezka, dalej = std::move(dalej)](std::uint32_t kod, const QVariantMap& wyniki) {
            if (zamkniety_ || zadanie_ != sciezka)
                return;
            zadanie_.clear();
            dalej(kod, wyniki);
        },
        this);
    szyna_.connect(usluga, sciezka, QStringLiteral("org.freedesktop.portal.Request"),
                   QStringLiteral("Response"), s, SLOT(odpowiedz(uint, QVariantMap)));
    auto m = QDBusMessage::createMethodCall(usluga, obiekt, interfejs, metoda);
    argumenty.push_back(opcje);
    m.setArguments(argumenty);
    auto* w = new QDBusPendingCallWatcher(szyna_.asyncCall(m), this);
    connect(w, &QDBusPendingCallWatcher::finished, this,
            [this, s, metoda, sciezka, blad = std::move(blad)](QDBusPendingCallWatcher* w) {
                w->deleteLater();
                if (!w->isError() || zamkniety_ || zadanie_ != sciezka)
                    return;
                s->deleteLater();
                zadanie_.clear();
                const QString powod = QStringLiteral("%1: %2").arg(metoda, w->error().message());
                if (blad)
                    blad(powod);
                else
                    niepowodzenie(powod);
            });
}

void PortalScreenCast::wybierz() {
    // The frontend refuses a malformed token outright; a backend may fail the request for one it
    // will not restore. Either way the token is what is wrong, as long as one was sent.
    const bool zTokenem = opcje_wyboru(wersja_, token_).contains(QStringLiteral("restore_token"));
    const auto odrzucony = [this](const QString& powod) {
        zamknij();
        emit tokenOdrzucony(powod);
    };
    zadanie(
        QStringLiteral("SelectSources"), {QVariant::fromValue(QDBusObjectPath(sesja_))},
        opcje_wyboru(wersja_, token_),
        [this, zTokenem, odrzucony](std::uint32_t kod, const QVariantMap&) {
            if (zTokenem && wynik_zadania(kod) == WynikZadania::Blad)
                return odrzucony(QStringLiteral("SelectSources answered %1").arg(kod));
            if (wynik_zadania(kod) != WynikZadania::Dobrze)
                return porazka(kod, QStringLiteral("SelectSources"));
            uruchom();
        },
        zTokenem ? Blad(odrzucony) : Blad());
}

void PortalScreenCast::uruchom() {
    zadanie(QStringLiteral("Start"), {QVariant::fromValue(QDBusObjectPath(sesja_)), rodzic_}, {},
            [this](std::uint32_t kod, const QVariantMap& wyniki) {
                if (wynik_zadania(kod) != WynikZadania::Dobrze)
                    return porazka(kod, QStringLiteral("Start"));
                const QString token = wyniki.value(QStringLiteral("restore_token")).toString();
                if (!token.isEmpty()) {
                    token_ = token;
                    emit nowyToken(token);
                }
                const QList<StrumienPortalu> strumienie =
                    czytaj_strumienie(wyniki.value(QStringLiteral("streams")));
                if (strumienie.isEmpty())
                    return niepowodzenie(QStringLiteral("the portal opened no stream"));
                otworzPipeWire(strumienie);
            });
}

void PortalScreenCast::otworzPipeWire(const QList<StrumienPortalu>& strumienie) {
    auto m = QDBusMessage::createMethodCall(usluga, obiekt, interfejs, QStringLiteral("OpenPipeWireRemote"));
    m << QVariant::fromValue(QDBusObjectPath(sesja_)) << QVariantMap();
    auto* w = new QDBusPendingCallWatcher(szyna_.asyncCall(m), this);
    connect(w, &QDBusPendingCallWatcher::finished, this, [this, strumienie](QDBusPendingCallWatcher* w) {
        w->deleteLater();
        const QDBusPendingReply<QDBusUnixFileDescriptor> r = *w;
        if (r.isError())
            return niepowodzenie(QStringLiteral("OpenPipeWireRemote: %1").arg(r.error().message()));
        if (!r.value().isValid())
            return niepowodzenie(QStringLiteral("OpenPipeWireRemote sent no valid file descriptor"));
        // The descriptor in the reply closes with it: a copy of our own goes to PipeWire.
        const int fd = fcntl(r.value().fileDescriptor(), F_DUPFD_CLOEXEC, 3);
        if (fd < 0)
            return niepowodzenie(QStringLiteral("OpenPipeWireRemote: the descriptor cannot be kept"));
        emit gotowe(fd, strumienie);
    });
}

void PortalScreenCast::porazka(std::uint32_t kod, const QString& krok) {
    if (wynik_zadania(kod) != WynikZadania::Odmowa)
        return niepowodzenie(QStringLiteral("%1 answered %2").arg(krok).arg(kod));
    zamknij();
    emit odmowa();
}
