#pragma once
// The test pilot of the dialogue functions: records every text shown, plays
// back the answers a test queued, and hands each child window to the handler
// a test registered for its class, which fills or reads it and gives the
// result. Nothing here waits: a question nobody answered, a window nobody
// expected, an answer never used, or a message or error that the test never
// looked at (through Journal(), Messages() or Erreurs()) is a problem that
// Verifier() returns;
// the tests' own pilot fails the test with those left at its end, and this
// one reports them on standard error.
#include "ui/Dialogues.h"

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

class PiloteDialogues : public Dialogues::IPilote {
public:
    using Conduite = std::function<int(QDialog&)>;

    // Installs itself; the previous pilot comes back at destruction.
    PiloteDialogues();
    ~PiloteDialogues() override;
    PiloteDialogues(const PiloteDialogues&) = delete;
    PiloteDialogues& operator=(const PiloteDialogues&) = delete;

    // Answers for the next questions, in order (true = Yes).
    void Repondre(bool oui);
    // The next folder pickers return these, in order ("" = cancelled).
    void PreparerDossier(const std::string& dossier);
    // What to do with each window of a class (its C++ class name, e.g.
    // "TFicheModeNormal"), each time one is shown.
    void Conduire(const std::string& classe, Conduite conduite);

    // Everything shown, in order, prefixed by its kind: "message: ",
    // "question: ", "erreur: ", "fenetre: <class>", "dossier: <start>".
    // Reading the journal counts as having looked at every message and error
    // in it; Messages() and Erreurs() count for their own kind.
    const std::vector<std::string>& Journal() const;
    std::vector<std::string> Messages() const;  // messages only, texts alone
    std::vector<std::string> Erreurs() const;   // errors only, texts alone
    std::vector<std::string> Problemes() const { return problemes_; }

    // Returns the problems (unanswered questions, unexpected windows, unused
    // answers, messages and errors never looked at) and forgets them.
    std::vector<std::string> Verifier();

    void Message(const std::string& texte) override;
    bool Question(const std::string& texte) override;
    void Erreur(const std::string& texte) override;
    int MontrerModal(QDialog& fenetre) override;
    std::string ChoisirDossier(const std::string& depart) override;

private:
    std::vector<std::string> Filtrer(const std::string& prefixe) const;
    void Enregistrer(std::string ligne);

    Dialogues::IPilote* precedent_;
    std::deque<bool> reponses_;
    std::deque<std::string> dossiers_;
    std::map<std::string, Conduite> conduites_;
    std::vector<std::string> journal_;
    // For each journal line, whether the test has looked at it.
    mutable std::vector<bool> vu_;
    std::vector<std::string> problemes_;
};
