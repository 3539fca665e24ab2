#pragma once
// The normal-mode window on a quote of the test base, with the dialogue
// pilot, French settings, and the messages of the windowless rules routed
// to the pilot.
#include "BaseDevis.h"
#include "common/MessageUtilisateur.h"
#include "common/Regional.h"
#include "quote/TFicheModeNormal.h"
#include "support/PiloteEssai.h"

#include <QLabel>
#include <QLocale>
#include <QTreeView>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class FicheEssai {
public:
    FicheEssai();
    ~FicheEssai();

    // Writes the quote, builds the window on it and runs its first activation.
    TFicheModeNormal& Ouvrir(const std::string& xml);
    TFicheModeNormal& Fiche() { return *fiche_; }

    Regional::LocaleTemporaire locale{QLocale(QLocale::French, QLocale::France)};
    BaseDevis base;
    PiloteEssai pilote;
    std::string devis;  // the recovery file's path

private:
    MessageUtilisateur::Afficheur precedent_;
    std::unique_ptr<TFicheModeNormal> fiche_;
};

// A pilot that looks at the window each time a question is asked; it takes
// over from the test's pilot while it lives.
class PiloteRegard : public PiloteEssai {
public:
    std::function<void()> regard;
    bool Question(const std::string& texte) override {
        if (regard) regard();
        return PiloteEssai::Question(texte);
    }
};

std::string Texte(const QLabel* label);
// The rows of a list as its model shows them: cells joined by "|".
std::vector<std::string> Lignes(const QTreeView* liste);
int LigneCourante(const QTreeView* liste);

// A quote priced on pose 1 ("Pose en neuf", VAT 20 %, delivery 50 checked),
// with items A (width 800, lines `tarifsA`) and B (width 1500, no line).
std::string DevisTarife(const std::string& tarifsA);
// A tariff line element; `tva` 1, 2 or 3 as the test base's rates.
std::string TarifXml(const std::string& id, const std::string& libelle, const std::string& prix, int tva = 1,
                     const std::string& suite = {}, bool quincaillerieIncluse = true);
