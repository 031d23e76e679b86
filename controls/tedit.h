#pragma once
// A one-line text field whose text the program rewrites while the user picks: the new text is
// shown with the tick's other repaints instead of by Qt in a picture of its own.
#include <QLineEdit>

class TEdit : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

    // A new text, repainted at once; the field's editing state goes as setText() leaves it.
    void setTextNow(const QString& tekst);
};
