// The bus name of one settings folder: every spelling of a folder gives one name, another folder
// another, and the name and its object path are ones the bus takes.
#include "system/jedna_instancja.h"
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

class TstJednaInstancja : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void sameFolderSameName_data();
    void sameFolderSameName();

private:
    QTemporaryDir katalog_;
};

void TstJednaInstancja::initTestCase() {
    QVERIFY(katalog_.isValid());
    QVERIFY(QDir(katalog_.path()).mkpath(QStringLiteral("a/pelmora")));
    QVERIFY(QDir(katalog_.path()).mkpath(QStringLiteral("b/pelmora")));
    QVERIFY(
        QFile::link(katalog_.filePath(QStringLiteral("a")), katalog_.filePath(QStringLiteral("dowiazanie"))));
}

void TstJednaInstancja::sameFolderSameName_data() {
    QTest::addColumn<QString>("pierwszy");
    QTest::addColumn<QString>("drugi");
    QTest::addColumn<bool>("ta_sama");
    const QString a = katalog_.filePath(QStringLiteral("a/pelmora"));
    QTest::newRow("as given") << a << a << true;
    QTest::newRow("trailing slash") << a << a + QLatin1Char('/') << true;
    QTest::newRow("dot segments") << a << katalog_.filePath(QStringLiteral("b/../a/./pelmora")) << true;
    QTest::newRow("through a link") << a << katalog_.filePath(QStringLiteral("dowiazanie/pelmora")) << true;
    QTest::newRow("not made yet, through a link")
        << katalog_.filePath(QStringLiteral("a/nowy"))
        << katalog_.filePath(QStringLiteral("dowiazanie/nowy/")) << true;
    QTest::newRow("another folder") << a << katalog_.filePath(QStringLiteral("b/pelmora")) << false;
}

void TstJednaInstancja::sameFolderSameName() {
    QFETCH(QString, pierwszy);
    QFETCH(QString, drugi);
    QFETCH(bool, ta_sama);
    const QString app = QStringLiteral("org.example.pelmora");
    const QString nazwa = nazwa_instancji(app, pierwszy);
    QCOMPARE(nazwa == nazwa_instancji(app, drugi), ta_sama);
    // What the bus takes: elements of letters, digits, "_" and "-", none starting with a digit.
    static const QRegularExpression magistrala(
        QStringLiteral("^[A-Za-z_-][A-Za-z0-9_-]*(\\.[A-Za-z_-][A-Za-z0-9_-]*)+$"));
    QVERIFY2(magistrala.match(nazwa).hasMatch() && nazwa.size() <= 255, qPrintable(nazwa));
    QVERIFY(nazwa.startsWith(app + QLatin1Char('.')));
    static const QRegularExpression sciezka(QStringLiteral("^(/[A-Za-z0-9_]+)+$"));
    QVERIFY2(sciezka.match(sciezka_instancji(nazwa)).hasMatch(), qPrintable(sciezka_instancji(nazwa)));
}

QTEST_APPLESS_MAIN(TstJednaInstancja)
#include "tst_jedna_instancja.moc"
