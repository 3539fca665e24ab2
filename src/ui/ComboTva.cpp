#include "ui/ComboTva.h"

#include "data/TTableTva.h"
#include "ui/ObjectCode.h"

void ChargerComboTva(QComboBox* combo, const TTableTva& tva) {
    for (const TLigneTva& ligne : tva) AjouterCode(combo, ligne.Libelle, std::to_string(ligne.TypeTva));
}
