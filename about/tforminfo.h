#pragma once
// The program-information window, shown modally from the main window.
#include <QDialog>

class TFormInfo : public QDialog {
    Q_OBJECT
public:
    explicit TFormInfo(QWidget* parent = nullptr);
};
