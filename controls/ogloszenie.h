#pragma once
// Said to a screen reader as a desktop notification is: a change that no focus move tells, such as
// a mode switched by Shift or Ctrl, which leave no control focused.
class QString;
class QWidget;
class TPUXButton;

// Announces tekst on behalf of the window of w.
void oglos(QWidget* w, const QString& tekst);

// Announces a latching button's state: its hint and whether it is now on or off.
void oglos_przelacznik(TPUXButton* b);

// The accessible side of the announcements.
class QAccessibleInterface;
QAccessibleInterface* fabryka_ogloszen(const QString& klasa, class QObject* o);
