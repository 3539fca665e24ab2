/*
 * Stands in for the window's controls while a recovery file is read, running the delivery handlers
 * only when a box or an amount actually changes.
 */
#include "pricing/FormulaireSansFenetre.h"

#include "exchange/LecteurEntree.h"

void TFormulaireSansFenetre::DefinirMontantLivraison(OptionLivraison option, const std::string& texte) {
    // Setting the same text again calls no handler.
    if (textes_[Index(option)] == texte) return;
    textes_[Index(option)] = texte;
    Livraison::MontantModifie(pose_, *this, option, texte);
}

void TFormulaireSansFenetre::Cocher(OptionLivraison option, bool cochee) {
    if (cases_[Index(option)] == cochee) return;
    cases_[Index(option)] = cochee;
    Livraison::CaseCliquee(pose_, *this, option);
}

void TDevisSansFenetre::Lire(const std::string& cheminRecuperation) {
    // "Livraison" is ticked before the file is read.
    Formulaire.Activer();
    LireFichierEntree(cheminRecuperation, {}, Menuiseries, QuincailleriesGlobales, PoseLivraison, Formulaire);
}
