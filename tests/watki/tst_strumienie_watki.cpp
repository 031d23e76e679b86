// The frame store and the stream code across threads, built under ThreadSanitizer by the test
// command (preset tsan) as well as plainly: frames delivered from another thread while this one,
// as the window's, copies squares and reads the pointer, and the streams torn down and made
// again under it. The second half takes real frames from a test screen over PipeWire (run by
// tests/wayland/sesja.sh, which names the screens' nodes in PELMORA_PORTAL_STAN).
#include "screen/wayland/klatki.h"
#include "screen/wayland/strumienie_ekranu.h"
#include <QElapsedTimer>
#include <QFile>
#include <QTest>
#include <atomic>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {
// A connection to the session's PipeWire, as the portal's descriptor is one.
int polaczenie_pipewire() {
    const QByteArray sciezka = qgetenv("XDG_RUNTIME_DIR") + "/pipewire-0";
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un a{};
    a.sun_family = AF_UNIX;
    if (fd < 0 || std::size_t(sciezka.size()) >= sizeof a.sun_path)
        return -1;
    std::memcpy(a.sun_path, sciezka.constData(), std::size_t(sciezka.size()));
    if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) < 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The test screens' nodes and places, from the test portal's state.
std::vector<std::pair<std::uint32_t, QRect>> ekrany_testowe() {
    std::vector<std::pair<std::uint32_t, QRect>> wynik;
    QFile f(QString::fromLocal8Bit(qgetenv("PELMORA_PORTAL_STAN")));
    if (!f.open(QIODevice::ReadOnly))
        return wynik;
    for (const QByteArray& w : f.readAll().split('\n')) {
        const QList<QByteArray> s = w.split(' ');
        if (s.size() == 6 && s[0] == "strumien")
            wynik.emplace_back(s[1].toUInt(), QRect(s[2].toInt(), s[3].toInt(), s[4].toInt(), s[5].toInt()));
    }
    return wynik;
}
} // namespace

class TstStrumienieWatki : public QObject {
    Q_OBJECT
private slots:
    void storeFedFromAnotherThread();
    void realStreamsTornDownWhileFramesArrive();
};

void TstStrumienieWatki::storeFedFromAnotherThread() {
    // Four buffers in turn, as a stream's pool; a buffer handed back may be filled again.
    constexpr int bok = 64;
    std::vector<std::vector<std::uint8_t>> bufory(4, std::vector<std::uint8_t>(bok * bok * 4));
    std::atomic<bool> wolny[4] = {true, true, true, true};
    MagazynKlatek m;
    m.ustawStrumienie({ObszarStrumienia{QRect(0, 0, bok, bok)}, ObszarStrumienia{QRect(bok, 0, bok, bok)}});
    std::atomic<bool> dosc = false;
    std::atomic<long> podane = 0;
    std::thread strumien([&] {
        int nr = 0;
        while (!dosc) {
            for (int i = 0; i < 4 && !dosc; ++i) {
                bool tak = true;
                if (!wolny[i].compare_exchange_strong(tak, false))
                    continue;
                std::fill(bufory[std::size_t(i)].begin(), bufory[std::size_t(i)].end(), std::uint8_t(nr));
                const Klatka k{bufory[std::size_t(i)].data(), QSize(bok, bok), bok * 4, FormatKlatki::BGRx,
                               nullptr};
                for (void* b : m.przyjmij(nr % 2, k, true, QPoint(nr % bok, 3), &wolny[i]))
                    static_cast<std::atomic<bool>*>(b)->store(true);
                ++nr;
                ++podane;
            }
            std::this_thread::yield();
        }
    });
    QImage cel(16, 16, QImage::Format_RGB32);
    QElapsedTimer czas;
    czas.start();
    int kopie = 0;
    while (czas.elapsed() < 1500) {
        if (m.kopiuj(QPoint(bok - 8, 0), 16, 16, cel)) {
            // Each frame is one byte throughout: a torn copy would mix two in one row.
            const QRgb p = cel.pixel(0, 0);
            QCOMPARE(qRed(p), qBlue(p));
            ++kopie;
        }
        (void)m.kursor();
        // About as often as the window reads; a tighter loop would starve the stream's thread.
        std::this_thread::sleep_for(std::chrono::microseconds(300));
        // The cast made again under the stream: what the store held goes back.
        if (kopie % 100 == 99)
            for (void* b : m.ustawStrumienie(
                     {ObszarStrumienia{QRect(0, 0, bok, bok)}, ObszarStrumienia{QRect(bok, 0, bok, bok)}}))
                static_cast<std::atomic<bool>*>(b)->store(true);
    }
    dosc = true;
    strumien.join();
    QVERIFY(podane > 50);
    QVERIFY(kopie > 50);
}

void TstStrumienieWatki::realStreamsTornDownWhileFramesArrive() {
    const auto ekrany = ekrany_testowe();
    if (ekrany.empty())
        QSKIP("run inside tests/wayland/sesja.sh");
    std::vector<ObszarStrumienia> obszary;
    std::vector<std::uint32_t> wezly;
    for (const auto& [wezel, obszar] : ekrany) {
        wezly.push_back(wezel);
        obszary.push_back(ObszarStrumienia{obszar});
    }
    MagazynKlatek m;
    QImage cel(32, 32, QImage::Format_RGB32);
    long przeczytane = 0;
    for (int runda = 0; runda < 6; ++runda) {
        m.ustawStrumienie(obszary);
        QString powod;
        auto s = StrumienieEkranu::polacz(polaczenie_pipewire(), wezly, m, &powod);
        QVERIFY2(s, qPrintable(powod));
        QElapsedTimer czas;
        czas.start();
        // Torn down at once in some rounds, while the first buffers come, later in others.
        while (czas.elapsed() < (runda % 2 ? 600 : 40)) {
            przeczytane += m.kopiuj(obszary[0].naPulpicie.topLeft() + QPoint(10, 10), 32, 32, cel);
            (void)m.kursor();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        s.reset();
        QVERIFY(m.oddajWszystko().empty());
    }
    QVERIFY2(przeczytane > 0, "no frame came over PipeWire");
}

QTEST_APPLESS_MAIN(TstStrumienieWatki)
#include "tst_strumienie_watki.moc"
