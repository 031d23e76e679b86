// The version record: read back from the built program, and refused wherever it is missing or
// damaged, with the out-parameters left alone.
#include "about/wersja.h"
#include <QDir>
#include <QLibraryInfo>
#include <QTemporaryDir>
#include <QTest>

// Rows built in the data functions carry either raw bytes or paths of files already written, so
// files written for one test must outlive its data function.
class TstWersja : public QObject {
    Q_OBJECT
private slots:
    void builtProgramCarriesItsVersion();
    void recordFoundInFile_data();
    void recordFoundInFile();
    void fileWithoutRecord_data();
    void fileWithoutRecord();
    void versionLine_data();
    void versionLine();

private:
    // One directory serves the whole run and is deleted with this object, which is why paths
    // stored in data rows still exist when the test bodies open them.
    QTemporaryDir dir_;
    QString zapisz(const QByteArray& bytes);
};

namespace {

// Uses the program's own builder, so rows made with it check the reader against the builder. The
// row written by hand is the one that pins the layout independently. The byte array takes its own
// copy, so the local record may go out of scope.
QByteArray rekord(quint16 a, quint16 b, quint16 c, quint16 d) {
    const TRekordWersji r = zbuduj_rekord_wersji(a, b, c, d);
    return QByteArray(reinterpret_cast<const char*>(r.data()), qsizetype(r.size()));
}

// Returns an empty string when nothing matches; fileWithoutRecord_data checks that the file exists
// before relying on it.
QString qt_core_file() {
    const QDir libs(QLibraryInfo::path(QLibraryInfo::LibrariesPath));
    const QStringList found = libs.entryList({QStringLiteral("libQt6Core.so*")}, QDir::Files);
    return found.isEmpty() ? QString() : libs.filePath(found.first());
}

QByteArray znacznik() {
    return QByteArray(znacznik_wersji.data(), qsizetype(znacznik_wersji.size()));
}

} // namespace

QString TstWersja::zapisz(const QByteArray& bytes) {
    // The counter runs across all tests, so each call gets a fresh name (plik1, plik2, ...) and no
    // row overwrites the file of another.
    static int n = 0;
    const QString path = dir_.filePath(QStringLiteral("plik%1").arg(++n));
    QFile f(path);
    // The write may still sit in a buffer here; the file object closes and flushes it on return,
    // before a caller can read the path.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

void TstWersja::builtProgramCarriesItsVersion() {
    quint16 major = 0, minor = 0, release = 0, build = 0;
    QVERIFY2(pobierz_wersje(QStringLiteral(PELMORA_BINARY), major, minor, release, build), PELMORA_BINARY);
    QCOMPARE(major, quint16(1));
    QCOMPARE(minor, quint16(1));
    QCOMPARE(release, quint16(0));
    QCOMPARE(build, quint16(20));
}

void TstWersja::recordFoundInFile_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<int>>("expected");
    // The filler byte is the letter Z, which does not occur in the tag, so the filler can neither
    // start nor complete a match.
    const QByteArray smieci(5000, '\x5a');
    QTest::newRow("record alone is the whole file") << rekord(1, 2, 3, 4) << QList<int>{1, 2, 3, 4};
    QTest::newRow("record amid other bytes")
        << smieci + rekord(7, 0, 65535, 300) + smieci << QList<int>{7, 0, 65535, 300};
    // The record's last byte is the file's last byte, which catches a search that stops one
    // position early.
    QTest::newRow("record at the very end") << smieci + rekord(2, 5, 0, 9) << QList<int>{2, 5, 0, 9};
    // The reading code holds a copy of the tag too; only a copy followed by its check counts.
    QTest::newRow("bare tag before the record")
        << znacznik() + smieci + rekord(3, 1, 4, 1) << QList<int>{3, 1, 4, 1};
    // The file starts PELMORA-PELMORA-WERSJA-1: the match begun at offset 0 fails at offset 8,
    // exactly where the real tag begins, so a search must not skip past the bytes it has compared.
    QTest::newRow("tag overlapping the record's start")
        << znacznik().left(8) + rekord(9, 8, 7, 6) << QList<int>{9, 8, 7, 6};
    // The layout on disk, written out by hand: little-endian words, then the same bytes inverted.
    QTest::newRow("record written by hand")
        << QByteArray("PELMORA-WERSJA-1") +
               QByteArray("\x02\x01\x04\x03\xB0\xA0\x00\xFF\xFD\xFE\xFB\xFC\x4F\x5F\xFF\x00", 16)
        << QList<int>{0x0102, 0x0304, 0xA0B0, 0xFF00};
}

void TstWersja::recordFoundInFile() {
    QFETCH(QByteArray, bytes);
    QFETCH(QList<int>, expected);
    quint16 v[4] = {};
    QVERIFY(pobierz_wersje(zapisz(bytes), v[0], v[1], v[2], v[3]));
    QCOMPARE((QList<int>{v[0], v[1], v[2], v[3]}), expected);
}

void TstWersja::fileWithoutRecord_data() {
    QTest::addColumn<QString>("path");
    QVERIFY(dir_.isValid());
    QByteArray zepsuty = rekord(1, 1, 0, 20);
    // A record is 16 bytes of tag, 8 of numbers and 8 of check. Offset 27 is the fourth check
    // byte, the inverse of the high byte of the second number: 0xFF becomes 0xFE.
    zepsuty[27] = char(zepsuty[27] ^ 0x01); // one bit of the check flipped
    QByteArray zmieniony = rekord(1, 1, 0, 20);
    zmieniony[18] = 4; // a number changed without its check
    // Records that this test writes may sit whole among its constants, so a program file of
    // another build stands for one without the record.
    QVERIFY(QFile::exists(qt_core_file()));
    QTest::newRow("Qt library without the record") << qt_core_file();
    QTest::newRow("missing file") << dir_.filePath(QStringLiteral("nie-ma-mnie"));
    QTest::newRow("folder") << dir_.path();
    QTest::newRow("empty file") << zapisz({});
    QTest::newRow("text file") << zapisz("Wersja: 1.1.0.20\n");
    QTest::newRow("bare tag") << zapisz(znacznik());
    // 31 of the 32 record bytes remain, so the tag and numbers are whole and only the last check
    // byte is missing; a reader that ran past the end would show up here.
    QTest::newRow("record cut short at the end of the file")
        << zapisz(QByteArray(100, ' ') + rekord(1, 1, 0, 20).chopped(1));
    QTest::newRow("damaged check") << zapisz(zepsuty);
    QTest::newRow("number without its check") << zapisz(zmieniony);
}

void TstWersja::fileWithoutRecord() {
    QFETCH(QString, path);
    // Four distinct non-zero values make any partial write, reset to zero or swap visible after
    // the refusal.
    quint16 major = 11, minor = 22, release = 33, build = 44;
    QVERIFY(!pobierz_wersje(path, major, minor, release, build));
    QCOMPARE((QList<int>{major, minor, release, build}), (QList<int>{11, 22, 33, 44}));
}

void TstWersja::versionLine_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("line");
    QTest::newRow("built program") << QStringLiteral(PELMORA_BINARY) << QStringLiteral("Wersja: 1.1.0.20");
    QTest::newRow("wide numbers") << zapisz(rekord(65535, 0, 10, 100))
                                  << QStringLiteral("Wersja: 65535.0.10.100");
    // Null and empty strings compare equal in Qt, so either satisfies this row.
    QTest::newRow("no record") << qt_core_file() << QString();
}

void TstWersja::versionLine() {
    QFETCH(QString, path);
    QFETCH(QString, line);
    QCOMPARE(wiersz_wersji(path), line);
}

QTEST_GUILESS_MAIN(TstWersja)
#include "tst_wersja.moc"
