#pragma once
// The few ways a window talks to the user outside its own controls: a
// message with OK, a Yes/No question, the error display, the folder picker,
// and showing a child window modally. Every window goes through these
// functions, so that tests can replace them with a pilot (PiloteDialogues)
// that records the texts, answers the questions and drives the child windows
// without ever entering a real modal loop.
#include <memory>
#include <string>

class QDialog;
class QMessageBox;
class QWidget;

namespace Dialogues {

// What a test installs instead of the real boxes.
class IPilote {
public:
    virtual ~IPilote() = default;
    virtual void Message(const std::string& texte) = 0;
    virtual bool Question(const std::string& texte) = 0;
    virtual void Erreur(const std::string& texte) = 0;
    // Returns the dialog's result (QDialog::Accepted or Rejected).
    virtual int MontrerModal(QDialog& fenetre) = 0;
    // Returns the chosen folder, or the empty text when cancelled.
    virtual std::string ChoisirDossier(const std::string& depart) = 0;
};

// A plain message box with one OK button.
void Message(const std::string& texte, QWidget* parent = nullptr);

// The icon of a confirmation box: a question mark, or the information sign
// of a confirmation that mostly informs (what is about to be copied where).
enum class Icone { Question, Information };

// A confirmation box with Yes and No; true for Yes.
bool Question(const std::string& texte, QWidget* parent = nullptr, Icone icone = Icone::Question);

// The box Question() shows, built but not shown: No is the default button.
std::unique_ptr<QMessageBox> BoiteQuestion(const std::string& texte, QWidget* parent = nullptr,
                                           Icone icone = Icone::Question);

// The standard error display: an error box with the error's message.
void Erreur(const std::string& texte, QWidget* parent = nullptr);

// Shows `fenetre` modally and returns its result.
int MontrerModal(QDialog& fenetre);

// The system folder picker, titled `titre`; the empty text when cancelled.
std::string ChoisirDossier(const std::string& depart, QWidget* parent = nullptr, const std::string& titre = {});

// Installs `pilote` (nullptr: the real boxes again); returns the previous one.
IPilote* DefinirPilote(IPilote* pilote);

// Routes the messages of the code below the windows to Message().
void BrancherMessagesUtilisateur();

}  // namespace Dialogues
