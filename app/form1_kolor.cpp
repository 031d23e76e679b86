// The selected colour, its six readouts and the colour dialog.
#include "app/form1.h"
#include "controls/tedit.h"
#include "controls/tpaintbox.h"
#include "controls/tshape.h"
#include "controls/tstatictext.h"
#include <QColorDialog>
#include <QRadioButton>

TColor TForm1::kolor_wybrany() const {
    return Kolor->BrushColor();
}

void TForm1::ustaw_kolor_wybrany(TColor c) {
    Kolor->setBrushColor(c);
}

void TForm1::Odswiez(bool force_strip) {
    const auto& teksty = wybrany_.Odswiez(kolor_wybrany());
    TStaticText* const odczyty[] = {St1, St2, St3, St4, St5, St6};
    for (int i = 0; i < 6; ++i)
        odczyty[i]->setTextNow(teksty[std::size_t(i)]);

    // The field is rewritten, whatever was typed into it. The same text in a field nobody is
    // editing would look the same, so it is left as it is, unpainted.
    const QString* wzor = wybrany_.wzorPola();
    const bool przepisz =
        wzor && (EdtKolor->text() != *wzor || EdtKolor->isModified() || EdtKolor->hasFocus() ||
                 EdtKolor->hasSelectedText() || EdtKolor->isUndoAvailable());
    if (przepisz)
        EdtKolor->setTextNow(*wzor);

    PnRGB->repaintNow();
    pntZapamietane->repaintNow();
    // While the cursor rests on the strip it holds still, so that picking from it reads a stable picture.
    if (force_strip || !kursor_nad(ekran(), PnBiel))
        PnBiel->repaintNow();
    emit odswiezony(kolor_wybrany());
}

void TForm1::rbtnKolHTMLClick(QRadioButton* Sender) {
    wybrany_.ustawRodzajKoloru(Sender->property("Tag").toInt());
    ust_.rodzajkoloru = wybrany_.RodzajKoloru();
    Odswiez(false);
}

void TForm1::KolorMouseDown(TShape*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
    if (!ColorDialog1) {
        ColorDialog1 = new QColorDialog(this);
        ColorDialog1->setObjectName(QStringLiteral("ColorDialog1"));
        ColorDialog1->setOption(QColorDialog::DontUseNativeDialog);
    }
    ColorDialog1->setCurrentColor(do_qcolor(kolor_wybrany()));
    if (ColorDialog1->exec() == QDialog::Accepted)
        ustaw_kolor_wybrany(z_qcolor(ColorDialog1->currentColor()));
    Odswiez(false);
}
