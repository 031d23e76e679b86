#pragma once
// Settings files for the tests: the header every file starts with, reading and writing bytes.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>

inline const QByteArray Naglowek =
    "Windows Registry Editor Version 5.00\n\n[HKEY_CURRENT_USER\\Software\\Pelmora]\n";

inline QByteArray czytaj(const QString& plik) {
    QFile f(plik);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

inline void zapisz(const QString& plik, const QByteArray& bajty) {
    QFile f(plik);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bajty);
}
