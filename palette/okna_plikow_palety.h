#pragma once
// The remembered colours to and from files as the user does it: the file dialogs and their messages.
#include "colour/kolor.h"
#include <optional>
#include <span>
#include <vector>

class QWidget;

// Asks for a file and writes the colours to it, in the format its name ends with (.gpl, .css,
// .json); a failed write is said in a message.
void eksportuj_palete(QWidget* rodzic, std::span<const TColor> kolory);

// Asks for a GIMP palette and reads its first colours (at most 18). Nothing when the user cancels
// or the file is refused; the reason is then said in a message.
std::optional<std::vector<TColor>> importuj_palete(QWidget* rodzic);
