// The keys of the window's drawn controls: the swatch opens the colour dialog, the arrows choose a
// shade or tint of the strip and a cell of the palette.
#include "app/form1.h"
#include "controls/ogloszenie.h"
#include "controls/tpaintbox.h"
#include "controls/tshape.h"
#include "palette/paleta.h"
#include <QAction>
#include <QKeyEvent>

bool TForm1::klawisz_powierzchni(QObject* watched, const QKeyEvent* k) {
    if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const int klawisz = k->key();
    const bool wybor = klawisz == Qt::Key_Space || klawisz == Qt::Key_Return || klawisz == Qt::Key_Enter;
    if (watched == PnWoda || watched == Kolor) {
        if (wybor && !k->isAutoRepeat())
            akcja_okno_koloru_->trigger();
        return wybor;
    }

    if (watched == pntZapamietane) {
        const int ile = PALETA_WIERSZE * PALETA_KOLUMNY;
        int i = komorka_fokusu_;
        switch (klawisz) {
        case Qt::Key_Left:
            i = (i + ile - 1) % ile;
            break;
        case Qt::Key_Right:
            i = (i + 1) % ile;
            break;
        case Qt::Key_Up:
            i = (i + ile - PALETA_KOLUMNY) % ile;
            break;
        case Qt::Key_Down:
            i = (i + PALETA_KOLUMNY) % ile;
            break;
        case Qt::Key_Home:
            i = 0;
            break;
        case Qt::Key_End:
            i = ile - 1;
            break;
        case Qt::Key_Insert:
            akcje_komorek_[std::size_t(i)].zapamietaj->trigger();
            return true;
        default:
            if (wybor)
                akcje_komorek_[std::size_t(i)].wybierz->trigger();
            return wybor;
        }
        komorka_fokusu_ = i;
        oglos(this, nazwa_komorki(i));
        return true;
    }

    if (watched == PnBiel) {
        // The strip holds still while it has the focus: the arrows walk over it as it shows now,
        // shades in its left half, tints in its right.
        const int w = PnBiel->width(), h = PnBiel->height();
        if (obraz_paska_.isNull())
            obraz_paska_ = wybrany_.gradient(w, h);
        QPoint p = punkt_paska_.x() < 0 ? QPoint(w / 4, h / 2) : punkt_paska_;
        switch (klawisz) {
        case Qt::Key_Up:
            p.ry() -= 1;
            break;
        case Qt::Key_Down:
            p.ry() += 1;
            break;
        case Qt::Key_PageUp:
            p.ry() -= 10;
            break;
        case Qt::Key_PageDown:
            p.ry() += 10;
            break;
        case Qt::Key_Home:
            p.ry() = 0;
            break;
        case Qt::Key_End:
            p.ry() = h - 1;
            break;
        case Qt::Key_Left:
            p.rx() = w / 4;
            break;
        case Qt::Key_Right:
            p.rx() = 3 * w / 4;
            break;
        default:
            return false;
        }
        p.ry() = std::clamp(p.y(), 0, h - 1);
        punkt_paska_ = p;
        const QPoint piksel(p.x() * obraz_paska_.width() / w, p.y() * obraz_paska_.height() / h);
        ustaw_kolor_wybrany(z_qcolor(obraz_paska_.pixelColor(piksel)));
        Odswiez(false);
        oglos(this, tekst_koloru(kolor_wybrany()));
        return true;
    }
    return false;
}
