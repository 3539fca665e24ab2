#include "ui/PiloteDialogues.h"

#include <QDialog>

#include <iostream>

PiloteDialogues::PiloteDialogues() : precedent_(Dialogues::DefinirPilote(this)) {}

PiloteDialogues::~PiloteDialogues() {
    Dialogues::DefinirPilote(precedent_);
    const auto restants = Verifier();
    for (const auto& p : restants) std::cerr << "PiloteDialogues : " << p << '\n';
}

void PiloteDialogues::Repondre(bool oui) { reponses_.push_back(oui); }

void PiloteDialogues::PreparerDossier(const std::string& dossier) { dossiers_.push_back(dossier); }

void PiloteDialogues::Conduire(const std::string& classe, Conduite conduite) {
    conduites_[classe] = std::move(conduite);
}

std::vector<std::string> PiloteDialogues::Filtrer(const std::string& prefixe) const {
    std::vector<std::string> textes;
    for (const auto& ligne : journal_)
        if (ligne.rfind(prefixe, 0) == 0) textes.push_back(ligne.substr(prefixe.size()));
    return textes;
}

std::vector<std::string> PiloteDialogues::Messages() const { return Filtrer("message: "); }
std::vector<std::string> PiloteDialogues::Erreurs() const { return Filtrer("erreur: "); }

std::vector<std::string> PiloteDialogues::Verifier() {
    std::vector<std::string> problemes = std::move(problemes_);
    problemes_.clear();
    if (!reponses_.empty())
        problemes.push_back(std::to_string(reponses_.size()) + " réponse(s) à une question jamais posée");
    if (!dossiers_.empty())
        problemes.push_back(std::to_string(dossiers_.size()) + " dossier(s) jamais demandé(s)");
    reponses_.clear();
    dossiers_.clear();
    return problemes;
}

void PiloteDialogues::Message(const std::string& texte) { journal_.push_back("message: " + texte); }

bool PiloteDialogues::Question(const std::string& texte) {
    journal_.push_back("question: " + texte);
    if (reponses_.empty()) {
        problemes_.push_back("question sans réponse prévue : " + texte);
        return false;
    }
    const bool oui = reponses_.front();
    reponses_.pop_front();
    return oui;
}

void PiloteDialogues::Erreur(const std::string& texte) { journal_.push_back("erreur: " + texte); }

int PiloteDialogues::MontrerModal(QDialog& fenetre) {
    const std::string classe = fenetre.metaObject()->className();
    journal_.push_back("fenetre: " + classe);
    const auto conduite = conduites_.find(classe);
    if (conduite == conduites_.end()) {
        problemes_.push_back("fenêtre inattendue : " + classe);
        return QDialog::Rejected;
    }
    const int resultat = conduite->second(fenetre);
    fenetre.setResult(resultat);
    return resultat;
}

std::string PiloteDialogues::ChoisirDossier(const std::string& depart) {
    journal_.push_back("dossier: " + depart);
    if (dossiers_.empty()) {
        problemes_.push_back("choix de dossier sans réponse prévue");
        return {};
    }
    std::string dossier = dossiers_.front();
    dossiers_.pop_front();
    return dossier;
}
