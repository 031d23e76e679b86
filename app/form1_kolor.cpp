// The selected colour, its six readouts and the colour dialog.
#include "app/form1.h"
#include "controls/tedit.h"
#include "controls/tpaintbox.h"
#include "controls/tshape.h"
#include "controls/tstatictext.h"
#include <QAccessible>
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
    // A screen reader hears each readout with its notation, as the eye sees it by its place.
    static const QString notacje[] = {QStringLiteral("HTML "),
                                      QStringLiteral("Delphi "),
                                      QStringLiteral("RGB szesnastkowo "),
                                      QStringLiteral("RGB dziesiętnie "),
                                      QStringLiteral("CMYK "),
                                      QStringLiteral("HSB ")};
    for (int i = 0; i < 6; ++i) {
        const QString& tekst = teksty[std::size_t(i)];
        if (odczyty[i]->text() == tekst)
            continue;
        odczyty[i]->setTextNow(tekst);
        odczyty[i]->setAccessibleName(notacje[i] + tekst);
    }
    // The swatch's description is the colour: a reader hears that it changed.
    if (QAccessible::isActive()) {
        const QString opis = tekst_koloru(kolor_wybrany());
        if (opis != opis_probki_) {
            opis_probki_ = opis;
            for (QWidget* p : {static_cast<QWidget*>(Kolor), static_cast<QWidget*>(PnWoda)}) {
                QAccessibleEvent e(p, QAccessible::DescriptionChanged);
                QAccessible::updateAccessibility(&e);
            }
        }
    }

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
    // While the cursor rests on the strip it holds still, so that picking from it reads a stable
    // picture; while it has the focus too, so that the arrows walk over what it shows.
    if (force_strip || (!kursor_nad(ekran(), PnBiel) && !PnBiel->hasFocus()))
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
