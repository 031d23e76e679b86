// Text values in the settings file: written, read back, and refused where another type stands.
#include "settings/rejestr.h"
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TstRejestrTekst : public QObject {
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
    void otherTypeRefused();
};

void TstRejestrTekst::roundTrip_data() {
    QTest::addColumn<QString>("tekst");
    QTest::addColumn<QByteArray>("wiersz");
    QTest::newRow("a token") << QStringLiteral("6f1c2a3e-0b7d-4c1e-9a55-2f4f6a7b8c9d")
                             << QByteArray("\"tokenportalu\"=\"6f1c2a3e-0b7d-4c1e-9a55-2f4f6a7b8c9d\"");
    QTest::newRow("empty") << QString() << QByteArray("\"tokenportalu\"=\"\"");
    QTest::newRow("Polish letters") << QStringLiteral("zgoda-żółć")
                                    << QByteArray("\"tokenportalu\"=\"zgoda-żółć\"");
}

void TstRejestrTekst::roundTrip() {
    QFETCH(QString, tekst);
    QFETCH(QByteArray, wiersz);
    QTemporaryDir dir;
    const QString plik = dir.filePath(QStringLiteral("settings.reg"));
    {
        TRegistry reg(plik);
        QVERIFY(reg.OpenKey(QStringLiteral("\\Software\\Pelmora"), true));
        reg.WriteString(QStringLiteral("tokenportalu"), tekst);
        reg.CloseKey();
    }
    QFile f(plik);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY2(f.readAll().contains(wiersz), wiersz.constData());
    TRegistry reg(plik);
    QVERIFY(reg.OpenKey(QStringLiteral("\\Software\\Pelmora"), false));
    QCOMPARE(reg.ReadString(QStringLiteral("tokenportalu")), tekst);
}

void TstRejestrTekst::otherTypeRefused() {
    QTemporaryDir dir;
    const QString plik = dir.filePath(QStringLiteral("settings.reg"));
    TRegistry reg(plik);
    QVERIFY(reg.OpenKey(QStringLiteral("\\Software\\Pelmora"), true));
    reg.WriteInteger(QStringLiteral("tokenportalu"), 5);
    QVERIFY_THROWS_EXCEPTION(ERegistryException, reg.ReadString(QStringLiteral("tokenportalu")));
}

QTEST_APPLESS_MAIN(TstRejestrTekst)
#include "tst_rejestr_tekst.moc"
