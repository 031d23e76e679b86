#pragma once
// The fixed version of a program file: a record that the build embeds in the executable and that
// pobierz_wersje reads back from the file on disk.
#include <QString>
#include <QtGlobal>
#include <array>
#include <cstddef>

// The record: a 16-byte tag, the four numbers as little-endian 16-bit words, then those eight
// bytes inverted. The inverted copy tells the record from any other copy of the tag in the file
// (the reader itself holds one).
constexpr std::array<char, 16> znacznik_wersji{'P', 'E', 'L', 'M', 'O', 'R', 'A', '-',
                                               'W', 'E', 'R', 'S', 'J', 'A', '-', '1'};
constexpr std::size_t dlugosc_rekordu_wersji = 16 + 8 + 8;
using TRekordWersji = std::array<unsigned char, dlugosc_rekordu_wersji>;

constexpr TRekordWersji zbuduj_rekord_wersji(quint16 major, quint16 minor, quint16 release, quint16 build) {
    TRekordWersji r{};
    for (std::size_t i = 0; i < znacznik_wersji.size(); ++i)
        r[i] = static_cast<unsigned char>(znacznik_wersji[i]);
    const quint16 liczby[4] = {major, minor, release, build};
    for (std::size_t i = 0; i < 4; ++i) {
        r[16 + 2 * i] = static_cast<unsigned char>(liczby[i] & 0xFF);
        r[16 + 2 * i + 1] = static_cast<unsigned char>(liczby[i] >> 8);
    }
    for (std::size_t i = 0; i < 8; ++i)
        r[24 + i] = static_cast<unsigned char>(~r[16 + i]);
    return r;
}

// Reads the version record of file_name. Without a valid record (or without the file) returns
// false and leaves the out-parameters as they were.
bool pobierz_wersje(const QString& file_name, quint16& major, quint16& minor, quint16& release,
                    quint16& build);

// "Wersja: 1.1.0.20" for a file with a record, an empty text for one without.
QString wiersz_wersji(const QString& file_name);
