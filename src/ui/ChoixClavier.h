#pragma once
// The choice dialogs from the keyboard: Return (or Enter) on the list makes
// the choice a double-click makes; Escape is "Fermer", as for every dialog.
#include <functional>

class QAbstractItemView;

void ChoisirParEntree(QAbstractItemView* liste, std::function<void()> choisir);
