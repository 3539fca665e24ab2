/*
 * Routes every dialog of the program either to a real Qt box or, once DefinirPilote has installed
 * one, to a pilot. The pilot is a single pointer held in a function-local static, shared by all
 * these functions; each function that shows something checks it first and returns the pilot's
 * answer without showing anything, except BoiteQuestion, which always builds a real box.
 */
#include "ui/Dialogues.h"

#include "common/MessageUtilisateur.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>

namespace Dialogues {
namespace {

IPilote*& Pilote() {
    static IPilote* pilote = nullptr;
    return pilote;
}

QWidget* Parent(QWidget* parent) {
    // With no parent given, the active window is used; it may itself be null.
    return parent ? parent : QApplication::activeWindow();
}

QString Titre() { return QApplication::applicationName(); }

}  // namespace

void Message(const std::string& texte, QWidget* parent) {
    if (Pilote()) return Pilote()->Message(texte);
    QMessageBox::information(Parent(parent), Titre(), QString::fromStdString(texte), QMessageBox::Ok);
}

std::unique_ptr<QMessageBox> BoiteQuestion(const std::string& texte, QWidget* parent, Icone icone) {
    auto boite = std::make_unique<QMessageBox>(
        icone == Icone::Information ? QMessageBox::Information : QMessageBox::Question, Titre(),
        QString::fromStdString(texte), QMessageBox::Yes | QMessageBox::No, Parent(parent));
    // No is the default, so pressing Return on the box does not confirm.
    boite->setDefaultButton(QMessageBox::No);
    return boite;
}

bool Question(const std::string& texte, QWidget* parent, Icone icone) {
    if (Pilote()) return Pilote()->Question(texte);
    return BoiteQuestion(texte, parent, icone)->exec() == QMessageBox::Yes;
}

void Erreur(const std::string& texte, QWidget* parent) {
    if (Pilote()) return Pilote()->Erreur(texte);
    QMessageBox::critical(Parent(parent), Titre(), QString::fromStdString(texte), QMessageBox::Ok);
}

int MontrerModal(QDialog& fenetre) {
    if (Pilote()) return Pilote()->MontrerModal(fenetre);
    return fenetre.exec();
}

std::string ChoisirDossier(const std::string& depart, QWidget* parent, const std::string& titre) {
    if (Pilote()) return Pilote()->ChoisirDossier(depart);
    // Paths in the system's file-name encoding, not as UTF-8 text.
    return QFile::encodeName(QFileDialog::getExistingDirectory(Parent(parent), QString::fromStdString(titre),
                                                               QFile::decodeName(QByteArray::fromStdString(depart))))
        .toStdString();
}

IPilote* DefinirPilote(IPilote* pilote) {
    IPilote* precedent = Pilote();
    // Returning the previous pilot lets pilots nest: each restores the one it replaced.
    Pilote() = pilote;
    return precedent;
}

void BrancherMessagesUtilisateur() {
    // The lambda passes no parent, so these messages go to the active window, or to the pilot when
    // one is installed.
    MessageUtilisateur::Definir([](const std::string& texte) { Message(texte); });
}

}  // namespace Dialogues
