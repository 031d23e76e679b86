#pragma once
// A small tmpfs mounted over a folder of a test, for a disk that is full or read-only for real.
// Mounting needs root (CAP_SYS_ADMIN); without it the tests that need one skip.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTest>
#include <fcntl.h>
#include <optional>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

class MalyDysk {
public:
    MalyDysk(const QString& folder, qint64 rozmiar) : folder_(QFile::encodeName(folder)) {
        const QByteArray opcje = "size=" + QByteArray::number(rozmiar);
        zamontowany_ = ::mount("tmpfs", folder_.constData(), "tmpfs", 0, opcje.constData()) == 0;
    }
    ~MalyDysk() {
        if (zamontowany_)
            ::umount2(folder_.constData(), MNT_DETACH);
    }
    MalyDysk(const MalyDysk&) = delete;
    MalyDysk& operator=(const MalyDysk&) = delete;

    bool zamontowany() const { return zamontowany_; }

    // Fills it with a file of its own until only `wolne` bytes are left.
    bool zapelnij(qint64 wolne) {
        struct statvfs s = {};
        if (::statvfs(folder_.constData(), &s) != 0)
            return false;
        const qint64 dostepne = qint64(s.f_bavail) * qint64(s.f_frsize);
        const int fd = ::open((folder_ + "/.zapelnienie").constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
        const bool udane = fd >= 0 && dostepne > wolne && ::posix_fallocate(fd, 0, dostepne - wolne) == 0;
        if (fd >= 0)
            ::close(fd);
        return udane;
    }

    bool tylkoDoOdczytu() {
        return ::mount("tmpfs", folder_.constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    QByteArray folder_;
    bool zamontowany_ = false;
};

// The ways a settings folder cannot be made or written, as rows of a test: `folder` says which,
// `przyczyna` what the reason given must contain.
inline void wiersze_zablokowanego_folderu() {
    QTest::addColumn<int>("folder");
    QTest::addColumn<QString>("przyczyna");
    QTest::newRow("folder blocked by a file") << 0 << "a file stands there";
    QTest::newRow("folder a link to nowhere") << 1 << "a link to nowhere stands there";
    QTest::newRow("read-only disk") << 2 << "Read-only file system";
    QTest::newRow("full disk") << 3 << "No space left on device";
}

enum class Zablokowany { Tak, BezMontowania, Nie };

// Blocks `folder` in the way a row of wiersze_zablokowanego_folderu says; a disk it mounts lives
// in `dysk`.
inline Zablokowany zablokuj_folder(int sposob, const QString& folder, std::optional<MalyDysk>& dysk) {
    if (sposob <= 1) {
        if (!QDir(folder).removeRecursively())
            return Zablokowany::Nie;
        if (sposob == 1)
            return QFile::link(folder + QStringLiteral("-nie-ma"), folder) ? Zablokowany::Tak
                                                                           : Zablokowany::Nie;
        QFile f(folder);
        return f.open(QIODevice::WriteOnly) && f.write("in the way") > 0 ? Zablokowany::Tak
                                                                         : Zablokowany::Nie;
    }
    dysk.emplace(folder, 64 * 1024);
    if (!dysk->zamontowany())
        return Zablokowany::BezMontowania;
    return (sposob == 2 ? dysk->tylkoDoOdczytu() : dysk->zapelnij(0)) ? Zablokowany::Tak : Zablokowany::Nie;
}
