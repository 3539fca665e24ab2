/*
 * Lets the user pick a tariff for one item. The item's height, width and leaf count, and the
 * perimeter derived from them, are shown above a two-column list of tariffs from
 * ListerTarifsChoix. The caller sets menuiserie, idPose and optionally idTarif before showing the
 * dialog. Each showing re-reads the dimensions and refills the list, and toggling "Sans filtrage"
 * refills it with the box's state passed to ListerTarifsChoix. A double click or Enter on a row
 * returns its key, label and price in idTarif, libelleTarif and prixTarif.
 */
#include "quote/TFicheTarifChoix.h"

#include "common/Erreur.h"
#include "common/Regional.h"
#include "data/datamodule.h"
#include "model/TMenuiserie.h"
#include "pricing/References.h"
#include "ui/ChoixClavier.h"
#include "quote/Composants.h"
#include "ui/Dialogues.h"
#include "ui/ObjectCode.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QString Q(const std::string& texte) { return QString::fromStdString(texte); }

// The stored value of a dimension, or 0 when the item has none; a value that
// is not an integer stops the activation.
int Dimension(const TMenuiserie& menuiserie, const char* nom) {
    const TPropriete* propriete = menuiserie.Proprietes.Chercher(nom);
    if (!propriete) return 0;
    // A value that Regional::LireEntier cannot read becomes an EConversion quoting the stored
    // text.
    if (const auto valeur = Regional::LireEntier(propriete->Valeur)) return *valeur;
    throw EConversion("« " + propriete->Valeur + " » n'est pas un nombre entier valide");
}

}  // namespace

TFicheTarifChoix::TFicheTarifChoix(QWidget* proprietaire) : QDialog(proprietaire) {
    setObjectName("FicheTarifChoix");
    setWindowTitle("Choix du tarif");
    resize(801, 689);

    pnlDimensions = new QFrame(this);
    pnlDimensions->setObjectName("pnlDimensions");
    pnlDimensions->setFrameShape(QFrame::StyledPanel);
    auto* dimensions = new QHBoxLayout(pnlDimensions);
    QFont gras = font();
    gras.setBold(true);
    // Builds one caption, a value label starting at 0 and an optional unit, and returns the value
    // label. An empty unit adds no unit label.
    auto valeur = [&](const char* nom, const char* titre, const char* unite) {
        auto* legende = new QLabel(QString::fromUtf8(titre), pnlDimensions);
        legende->setFont(gras);
        auto* label = new QLabel("0", pnlDimensions);
        label->setObjectName(nom);
        label->setFont(gras);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setMinimumWidth(50);
        label->setAccessibleDescription(legende->text());
        dimensions->addWidget(legende);
        dimensions->addWidget(label);
        if (*unite) dimensions->addWidget(new QLabel(QString::fromUtf8(unite), pnlDimensions));
        dimensions->addSpacing(24);
        return label;
    };
    lblPerimetre = valeur("lblPerimetre", "Périmètre :", "mm");
    lblHauteur = valeur("lblHauteur", "Hauteur :", "mm");
    lblLargeur = valeur("lblLargeur", "Largeur :", "mm");
    lblVantail = valeur("lblVantail", "Vantaux :", "");
    dimensions->addStretch();

    lvListe = CreerListeRapport(this, "Tarifs", this);
    lvListe->setColumnCount(2);
    lvListe->setHeaderLabels({"Tarif", "Prix"});
    lvListe->headerItem()->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    lvListe->setColumnWidth(0, 650);
    lvListe->setColumnWidth(1, 85);

    cbSansFiltrage = new QCheckBox("Sans filtrage", this);
    cbSansFiltrage->setObjectName("cbSansFiltrage");
    connect(cbSansFiltrage, &QCheckBox::toggled, this, [this] { cbSansFiltrageClick(); });
    btnFermer = CreerBoutonFermer(this);
    ChoisirParEntree(lvListe, [this] { lvListeDblClick(); });

    auto* bas = new QHBoxLayout;
    bas->addWidget(cbSansFiltrage);
    bas->addStretch();
    bas->addWidget(btnFermer);
    auto* mise = new QVBoxLayout(this);
    mise->addWidget(pnlDimensions);
    mise->addWidget(lvListe, 1);
    mise->addLayout(bas);
}

TFicheTarifChoix::~TFicheTarifChoix() { ViderListe(lvListe); }

void TFicheTarifChoix::showEvent(QShowEvent* evenement) {
    QDialog::showEvent(evenement);
    // Runs after the base showEvent on every showing, so the labels and the list follow whatever
    // menuiserie is set at that moment.
    FormActivate();
}

bool TFicheTarifChoix::eventFilter(QObject* objet, QEvent* evenement) {
    if (objet == lvListe->viewport() && evenement->type() == QEvent::MouseButtonDblClick) {
        lvListeDblClick();
        // The double click is consumed here, so the view does not also handle it.
        return true;
    }
    return QDialog::eventFilter(objet, evenement);
}

void TFicheTarifChoix::FormActivate() {
    // Without an item, the labels keep their previous values and the list is left as it was.
    if (!menuiserie) return;
    hauteur_ = Dimension(*menuiserie, "HAUTEUR");
    largeur_ = Dimension(*menuiserie, "LARGEUR");
    vantail_ = Dimension(*menuiserie, "VANTAIL");
    // The sum is widened to long long before adding, so two large int dimensions cannot overflow.
    // For example, 1200 high and 800 wide give (1200 + 800) * 2 = 4000.
    perimetre_ = (static_cast<long long>(hauteur_) + largeur_) * 2;
    lblPerimetre->setText(QString::number(perimetre_));
    lblHauteur->setText(QString::number(hauteur_));
    lblLargeur->setText(QString::number(largeur_));
    lblVantail->setText(QString::number(vantail_));
    RemplirListe();
}

void TFicheTarifChoix::RemplirListe() {
    ViderListe(lvListe);
    if (!menuiserie) return;
    // The item, the pose and the filter box's state decide which tariffs come back.
    const auto lignes = ListerTarifsChoix(DMPose->Kelvra, *menuiserie, idPose, cbSansFiltrage->isChecked());
    for (const TLigneTarifChoix& ligne : lignes) {
        auto* element = new QTreeWidgetItem(lvListe);
        element->setText(0, Q(ligne.Libelle));
        // A tariff without a price leaves this column blank, and on choosing, that blank reads
        // back as 0.0.
        element->setText(1, ligne.Prix ? Q(Regional::DeuxDecimales(*ligne.Prix)) : QString());
        element->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        AttacherCode(element, ligne.IdTarif);
        // Only a non-empty idTarif preselects a row, and that row is also scrolled into view.
        if (!idTarif.empty() && idTarif == ligne.IdTarif) {
            lvListe->setCurrentItem(element);
            lvListe->scrollToItem(element);
        }
    }
}

void TFicheTarifChoix::cbSansFiltrageClick() { RemplirListe(); }

void TFicheTarifChoix::lvListeDblClick() {
    const QList<QTreeWidgetItem*> selection = lvListe->selectedItems();
    if (selection.isEmpty()) {
        Dialogues::Message("Veuillez sélectionner un tarif", this);
        // After the message, the dimensions are re-read and the list refilled, just as on showing.
        FormActivate();
        return;
    }
    QTreeWidgetItem* element = selection.front();
    idTarif = CodeElement(element);
    libelleTarif = element->text(0).toStdString();
    // The price is parsed back from the shown two-decimal text, so prixTarif carries that
    // rounding. Blank or unreadable text gives 0.0.
    prixTarif = Regional::LireReel(element->text(1).toStdString()).value_or(0.0);
    accept();
}
