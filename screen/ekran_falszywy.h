#pragma once
// A scripted screen for tests: a picture standing for the desktop and a cursor set by the test.
#include "screen/ekran.h"

class EkranFalszywy : public EkranDostep {
public:
    explicit EkranFalszywy(QImage pulpit = {}) : pulpit_(std::move(pulpit)) {}

    QImage pulpit_;                              // the desktop; Format_RGB32
    std::optional<QPoint> kursor_{QPoint(0, 0)}; // nothing: reading the cursor fails
    bool odczytUdany_ = true;                    // false: every copy fails
    int liczbaKopii_ = 0;                        // copies made so far

    std::optional<QPoint> pozycjaKursora() override { return kursor_; }
    // The window Qt itself finds at the cursor.
    bool kursorNadOknem(const QWindow* okno) override;
    bool kopiuj(QPoint rog, int w, int h, QImage& cel) override;
};
