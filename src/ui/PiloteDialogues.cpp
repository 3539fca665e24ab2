/*
 * Replaces the real dialogs with queues and a journal for tests. Construction installs the pilot,
 * and destruction reinstates the one it replaced, then prints whatever Verifier still finds. Each
 * dialog call appends a prefixed line to the journal and uses the next queued answer, or the
 * handler registered for the window's class; whatever it cannot answer becomes a problem. Reading
 * the journal, the messages or the errors marks lines as seen, and Verifier reports those never
 * seen.
 */
#include "ui/PiloteDialogues.h"

#include <QDialog>

#include <iostream>

// DefinirPilote returns the pilot in place before this one, kept so that the destructor can put it
// back.
PiloteDialogues::PiloteDialogues() : precedent_(Dialogues::DefinirPilote(this)) {}

PiloteDialogues::~PiloteDialogues() {
    Dialogues::DefinirPilote(precedent_);
    const auto restants = Verifier();
    // Leftovers only go to standard error; nothing here stops the program.
    for (const auto& p : restants) std::cerr << "PiloteDialogues : " << p << '\n';
}

void PiloteDialogues::Repondre(bool oui) { reponses_.push_back(oui); }

void PiloteDialogues::PreparerDossier(const std::string& dossier) { dossiers_.push_back(dossier); }

void PiloteDialogues::Conduire(const std::string& classe, Conduite conduite) {
    conduites_[classe] = std::move(conduite);
}

namespace {

const std::string kMessage = "message: ";
const std::string kErreur = "erreur: ";

// True when `ligne` begins with `prefixe`: rfind from position 0 can only match there.
bool Commence(const std::string& ligne, const std::string& prefixe) { return ligne.rfind(prefixe, 0) == 0; }

}  // namespace

// Questions, windows and folders are checked by their answers; messages and
// errors only by being looked at.
void PiloteDialogues::Enregistrer(std::string ligne) {
    // The flag is pushed with its line so that vu_ and journal_ keep the same length, as Filtrer
    // and Verifier index both with one counter.
    vu_.push_back(!Commence(ligne, kMessage) && !Commence(ligne, kErreur));
    journal_.push_back(std::move(ligne));
}

const std::vector<std::string>& PiloteDialogues::Journal() const {
    // Marks every line seen, including questions and windows, which are already marked.
    vu_.assign(journal_.size(), true);
    return journal_;
}

std::vector<std::string> PiloteDialogues::Filtrer(const std::string& prefixe) const {
    std::vector<std::string> textes;
    for (std::size_t i = 0; i < journal_.size(); ++i)
        if (Commence(journal_[i], prefixe)) {
            textes.push_back(journal_[i].substr(prefixe.size()));
            vu_[i] = true;
        }
    return textes;
}

std::vector<std::string> PiloteDialogues::Messages() const { return Filtrer(kMessage); }
std::vector<std::string> PiloteDialogues::Erreurs() const { return Filtrer(kErreur); }

std::vector<std::string> PiloteDialogues::Verifier() {
    // Moving and then clearing leaves problemes_ empty, since a moved-from vector has no
    // guaranteed contents.
    std::vector<std::string> problemes = std::move(problemes_);
    problemes_.clear();
    if (!reponses_.empty())
        problemes.push_back(std::to_string(reponses_.size()) + " réponse(s) à une question jamais posée");
    if (!dossiers_.empty())
        problemes.push_back(std::to_string(dossiers_.size()) + " dossier(s) jamais demandé(s)");
    for (std::size_t i = 0; i < journal_.size(); ++i)
        if (!vu_[i]) problemes.push_back("jamais regardé : " + journal_[i]);
    // Everything is marked seen and the queues are emptied, so a second call reports only what
    // happened after the first.
    vu_.assign(journal_.size(), true);
    reponses_.clear();
    dossiers_.clear();
    return problemes;
}

void PiloteDialogues::Message(const std::string& texte) { Enregistrer(kMessage + texte); }

bool PiloteDialogues::Question(const std::string& texte) {
    Enregistrer("question: " + texte);
    if (reponses_.empty()) {
        problemes_.push_back("question sans réponse prévue : " + texte);
        // An unplanned question is answered No.
        return false;
    }
    const bool oui = reponses_.front();
    reponses_.pop_front();
    return oui;
}

void PiloteDialogues::Erreur(const std::string& texte) { Enregistrer(kErreur + texte); }

int PiloteDialogues::MontrerModal(QDialog& fenetre) {
    // metaObject gives the most derived class that declares Q_OBJECT, and that exact name is the
    // key Conduire registered.
    const std::string classe = fenetre.metaObject()->className();
    Enregistrer("fenetre: " + classe);
    const auto conduite = conduites_.find(classe);
    if (conduite == conduites_.end()) {
        problemes_.push_back("fenêtre inattendue : " + classe);
        return QDialog::Rejected;
    }
    const int resultat = conduite->second(fenetre);
    // The handler's result is also stored on the dialog, so code reading fenetre.result() sees it
    // as it would after a real exec.
    fenetre.setResult(resultat);
    return resultat;
}

std::string PiloteDialogues::ChoisirDossier(const std::string& depart) {
    Enregistrer("dossier: " + depart);
    if (dossiers_.empty()) {
        problemes_.push_back("choix de dossier sans réponse prévue");
        // An unplanned folder picker counts as cancelled.
        return {};
    }
    std::string dossier = dossiers_.front();
    dossiers_.pop_front();
    return dossier;
}
