/*
 * Checks the dialog layer under a test pilot. While a PiloteEssai or PiloteDialogues object
 * exists, messages, errors and questions go to it and are recorded instead of opening windows.
 * Questions take the answers queued with Repondre, in order, and Verifier lists what went wrong.
 * Verifier reports a question with no answer, a modal window nobody drove, an answer never used,
 * and a message or error the test never read through Messages, Erreurs or Journal. Other tests
 * check that Qt's buttons read in French, that an exception leaving an event handler reaches the
 * application's error display, and that the folder picker keeps a path's raw bytes.
 */
#include "ui/Dialogues.h"
#include "ui/ChoixRepertoire.h"
#include "support/DossierOctets.h"
#include "support/PiloteEssai.h"
#include "ui/TApplication.h"

#include "common/Erreur.h"
#include "common/MessageUtilisateur.h"

#include <gtest/gtest.h>

#include <functional>

#include <QAbstractButton>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>
#include <QDialog>
#include <QEvent>
#include <QMessageBox>
#include <QPushButton>

namespace {

// Q_OBJECT gives this dialog its own class name, FenetreEssai, which is the name handed to
// Conduire. The moc output included at the end of the file supplies it.
class FenetreEssai : public QDialog {
    Q_OBJECT
};

TEST(Dialogues, LePiloteEnregistreEtRepond) {
    PiloteEssai pilote;
    // Answers are used in the order given: true for the first question, false for the second.
    pilote.Repondre(true);
    pilote.Repondre(false);
    Dialogues::Message("Bonjour");
    EXPECT_TRUE(Dialogues::Question("Supprimer ?"));
    EXPECT_FALSE(Dialogues::Question("Vraiment ?"));
    EXPECT_EQ(pilote.Journal(),
              (std::vector<std::string>{"message: Bonjour", "question: Supprimer ?", "question: Vraiment ?"}));
    EXPECT_TRUE(pilote.Verifier().empty());
}

TEST(Dialogues, QuestionImprevueEtFenetreInattendueSignalees) {
    PiloteEssai pilote;
    EXPECT_FALSE(Dialogues::Question("Imprévue ?"));
    FenetreEssai fenetre;
    EXPECT_EQ(Dialogues::MontrerModal(fenetre), QDialog::Rejected);
    pilote.Repondre(true);  // never used
    // Three problems: the unanswered question, which got false; the window shown without a
    // Conduire, which got Rejected; and the unused answer.
    EXPECT_EQ(pilote.Verifier().size(), 3u);
}

// A message or an error the test never looked at is a problem, as an
// unanswered question is: a failure shown to the user must not pass unseen.
TEST(Dialogues, MessagesEtErreursNonRegardesSignales) {
    struct Cas {
        const char* nom;
        std::function<void(PiloteDialogues&)> regarder;
        std::vector<std::string> problemes;
    };
    const Cas cas[] = {
        {"rien regardé", [](PiloteDialogues&) {},
         {"jamais regardé : message: Enregistré", "jamais regardé : erreur: Base verrouillée"}},
        {"messages seuls", [](PiloteDialogues& p) { p.Messages(); }, {"jamais regardé : erreur: Base verrouillée"}},
        {"erreurs seules", [](PiloteDialogues& p) { p.Erreurs(); }, {"jamais regardé : message: Enregistré"}},
        {"le journal", [](PiloteDialogues& p) { p.Journal(); }, {}},
    };
    for (const auto& c : cas) {
        PiloteDialogues pilote;
        Dialogues::Message("Enregistré");
        Dialogues::Erreur("Base verrouillée");
        c.regarder(pilote);
        EXPECT_EQ(pilote.Verifier(), c.problemes) << c.nom;
        // Verifier clears what it reported, so a second call finds nothing.
        EXPECT_TRUE(pilote.Verifier().empty()) << c.nom;  // reported once
    }
    // What is shown after a look must be looked at again.
    PiloteDialogues pilote;
    Dialogues::Message("Premier");
    pilote.Messages();
    Dialogues::Message("Second");
    // Messages() marks as read only what was shown before it, so Second still counts as unread.
    EXPECT_EQ(pilote.Verifier(), std::vector<std::string>{"jamais regardé : message: Second"});
}

// Qt's own texts are French whatever the system's language.
TEST(Dialogues, BoutonsDeLaQuestionEnFrancais) {
    const auto boite = Dialogues::BoiteQuestion("Supprimer ?");
    EXPECT_EQ(boite->text(), "Supprimer ?");
    EXPECT_EQ(boite->button(QMessageBox::Yes)->text().remove('&'), "Oui");
    EXPECT_EQ(boite->button(QMessageBox::No)->text().remove('&'), "Non");
    // No is the default button, so pressing Enter does not confirm.
    EXPECT_EQ(static_cast<QAbstractButton*>(boite->defaultButton()), boite->button(QMessageBox::No));
    EXPECT_EQ(boite->icon(), QMessageBox::Question);
    EXPECT_EQ(Dialogues::BoiteQuestion("Copier ?", nullptr, Dialogues::Icone::Information)->icon(),
              QMessageBox::Information);
    // A box built directly from QMessageBox, outside Dialogues, shows French too.
    QMessageBox annulation(QMessageBox::Warning, "", "", QMessageBox::Cancel);
    EXPECT_EQ(annulation.button(QMessageBox::Cancel)->text().remove('&'), "Annuler");
}

TEST(Dialogues, FenetreModaleConduiteParLeTest) {
    PiloteEssai pilote;
    FenetreEssai fenetre;
    fenetre.setWindowTitle("Essai");
    // The callback stands in for the user: its return value becomes MontrerModal's result and the
    // window's result().
    pilote.Conduire("FenetreEssai", [](QDialog& f) {
        EXPECT_EQ(f.windowTitle(), "Essai");
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(Dialogues::MontrerModal(fenetre), QDialog::Accepted);
    EXPECT_EQ(fenetre.result(), QDialog::Accepted);
    EXPECT_TRUE(pilote.Verifier().empty());
}

TEST(Dialogues, MessagesDuCodeSansFenetre) {
    PiloteEssai pilote;
    // Definir(nullptr) removes the current display and returns it. Afficher then goes through the
    // display that BrancherMessagesUtilisateur installs, which the pilot records as a message. The
    // old display is put back before checking.
    const auto precedent = MessageUtilisateur::Definir(nullptr);
    Dialogues::BrancherMessagesUtilisateur();
    MessageUtilisateur::Afficher("Erreur sur la création");
    MessageUtilisateur::Definir(precedent);
    EXPECT_EQ(pilote.Messages(), std::vector<std::string>{"Erreur sur la création"});
}

// An object whose handler fails, as a window's handler can.
class GestionnaireFautif : public QObject {
public:
    bool event(QEvent* evenement) override {
        if (evenement->type() == QEvent::User) throw EKelvra("Base verrouillée");
        return QObject::event(evenement);
    }
};

// An exception escaping a handler reaches the standard error display (the
// application's notify()), and the program goes on.
TEST(Dialogues, ErreurDUnGestionnaireAffichee) {
    // The handler's exception is caught by TApplication's notify(), so the test needs that
    // application class running.
    ASSERT_NE(qobject_cast<TApplication*>(QCoreApplication::instance()), nullptr);
    PiloteEssai pilote;
    GestionnaireFautif objet;
    QEvent evenement(QEvent::User);
    // sendEvent returns false because the handler never completed.
    EXPECT_FALSE(QCoreApplication::sendEvent(&objet, &evenement));
    EXPECT_EQ(pilote.Erreurs(), std::vector<std::string>{"Base verrouillée"});
    QEvent suivant(QEvent::None);
    // After the error, the same object still takes events.
    EXPECT_NO_THROW(QCoreApplication::sendEvent(&objet, &suivant));
}

// The folder chosen in the picker or dropped keeps its bytes: a Latin-1 name
// (an old share) reaches the file's path as the system names it; the field
// only shows it.
TEST(ChoixRepertoire, LeDossierGardeSesOctets) {
    QTemporaryDir temporaire;
    const std::string parent = temporaire.path().toStdString();
    // Both names hold \xe9 bytes, which are not valid UTF-8.
    const DossierOctets dossierChoisi(parent + "/export-\xe9t\xe9"), dossierDepose(parent + "/d\xe9pos\xe9");
    ASSERT_TRUE(dossierChoisi.Cree() && dossierDepose.Cree());
    const std::string &choisi = dossierChoisi.Chemin(), &depose = dossierDepose.Chemin();
    PiloteEssai pilote;
    // An unnamed subclass reaches the protected dropEvent.
    struct : TChoixRepertoire {
        void Deposer(QDropEvent* evenement) { dropEvent(evenement); }
    } choix;
    // The pilot answers the next folder picker with this path.
    pilote.PreparerDossier(choisi);
    EXPECT_EQ(choix.CheminFichier("devis-\xe9t\xe9.csv", "Aucun dossier"), choisi + "/devis-\xe9t\xe9.csv");
    // The field shows each invalid byte as U+FFFD, while CheminFichier above kept the bytes.
    EXPECT_EQ(choix.edtRepertoire->text(),
              QString::fromStdString(parent) + QString::fromUtf8("/export-\uFFFDt\uFFFD"));

    QMimeData donnees;
    // The parent is percent-encoded with '/' kept, and %E9 carries the raw byte in the URL.
    donnees.setUrls({QUrl::fromEncoded("file://" + QByteArray::fromStdString(parent).toPercentEncoding("/") +
                                       "/d%E9pos%E9")});
    QDropEvent depot(QPointF(1, 1), Qt::CopyAction, &donnees, Qt::LeftButton, Qt::NoModifier);
    choix.Deposer(&depot);
    EXPECT_EQ(choix.Repertoire(), depose);
    // Only one entry: the drop set the folder without opening the picker.
    EXPECT_EQ(pilote.Journal(), std::vector<std::string>{"dossier: "});
}

}  // namespace

#include "DialoguesTest.moc"
