// Whether the program must do without a D-Bus session bus rather than have one started for it.
#include "system/szyna_sesji.h"
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

class TstSzynaSesji : public QObject {
    Q_OBJECT
private slots:
    void decision_data();
    void decision();
};

void TstSzynaSesji::decision_data() {
    QTest::addColumn<QByteArray>("adres"); // "-" stands for unset
    QTest::addColumn<QString>("katalog");  // "-" unset; "socket", "file" or "empty" folder
    QTest::addColumn<bool>("brak");
    QTest::newRow("address given") << QByteArray("unix:path=/run/user/0/bus") << "-" << false;
    QTest::newRow("address given, folder without a bus") << QByteArray("unix:path=/x") << "empty" << false;
    QTest::newRow("bus at the standard place") << QByteArray("-") << "socket" << false;
    QTest::newRow("empty address, bus at the standard place") << QByteArray("") << "socket" << false;
    QTest::newRow("a plain file named bus is no bus") << QByteArray("-") << "file" << true;
    QTest::newRow("runtime folder without a bus") << QByteArray("-") << "empty" << true;
    QTest::newRow("no runtime folder") << QByteArray("-") << "-" << true;
    QTest::newRow("empty address, no runtime folder") << QByteArray("") << "-" << true;
}

void TstSzynaSesji::decision() {
    QFETCH(QByteArray, adres);
    QFETCH(QString, katalog);
    QFETCH(bool, brak);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QByteArray bus = QFile::encodeName(dir.filePath(QStringLiteral("bus")));
    if (katalog == "socket") {
        const int s = socket(AF_UNIX, SOCK_STREAM, 0);
        QVERIFY(s >= 0);
        sockaddr_un a{};
        a.sun_family = AF_UNIX;
        QVERIFY(size_t(bus.size()) < sizeof a.sun_path);
        std::memcpy(a.sun_path, bus.constData(), size_t(bus.size()));
        QCOMPARE(bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
        close(s);
    } else if (katalog == "file") {
        QFile f(QString::fromLocal8Bit(bus));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    const QByteArray sciezka = QFile::encodeName(dir.path());
    QCOMPARE(brak_szyny_sesji(adres == "-" ? nullptr : adres.constData(),
                              katalog == "-" ? nullptr : sciezka.constData()),
             brak);
}

QTEST_APPLESS_MAIN(TstSzynaSesji)
#include "tst_szyna_sesji.moc"
