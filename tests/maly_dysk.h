#pragma once
// A small tmpfs mounted over a folder of a test, for a disk that is full or read-only for real.
// Mounting needs root (CAP_SYS_ADMIN); without it the tests that need one skip.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <fcntl.h>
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
