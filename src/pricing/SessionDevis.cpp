/*
 * Implements the normal-mode quote commands on the session's model. Each command checks for a
 * current item or line, changes poseLivraison, menuiseries or a tariff line, and then reports to
 * the IVueDevis. Row insertions, removals and replacements are bracketed with its Debut/Fin calls,
 * and price changes are followed by MenuiserieModifiee. The current item and line are held as the
 * indices menuiserie_ and ligne_, which are resolved to pointers on each use and reset to -1
 * whenever the list they index changes. Pose and VAT commands read the reference base first and
 * only then write the quote.
 */
#include "pricing/SessionDevis.h"

#include "common/Regional.h"
#include "data/datamodule.h"
#include "exchange/EcrivainSortie.h"
#include "exchange/FormulaireEntree.h"
#include "exchange/LecteurEntree.h"
#include "model/TTva.h"
#include "pricing/Livraison.h"
#include "pricing/Proposition.h"

#include <memory>

using namespace MessagesDevis;

TSessionDevis::TSessionDevis(TDMPose& donnees, IVueDevis& vue)
    : donnees_(donnees), vue_(vue), prixGeneral_(donnees.Kelvra) {}

void TSessionDevis::Lire(const std::string& cheminRecuperation, const std::string& prefixeArchive,
                         IFormulaireEntree& formulaire) {
    // Both indices are cleared before reading, so neither refers into the items that the read
    // replaces.
    menuiserie_ = -1;
    ligne_ = -1;
    LireFichierEntree(cheminRecuperation, prefixeArchive, menuiseries, quincailleriesGlobales, poseLivraison,
                      formulaire);
}

void TSessionDevis::Ecrire(const std::string& cheminRecuperation, const std::string& prefixeArchive,
                           bool priseDeCote) const {
    EcrireFichierSortie(cheminRecuperation, prefixeArchive, menuiseries, quincailleriesGlobales, poseLivraison,
                        priseDeCote);
}

// Delegates with the quote's pose and items, reading the same Kelvra base as the other commands.
int TSessionDevis::ProposerTarifs() { return ::ProposerTarifs(donnees_.Kelvra, poseLivraison, menuiseries); }

void TSessionDevis::AppliquerPoseDevis() {
    // Items take the pose before their lines take its VAT; then every shown line of the current
    // item is repainted.
    menuiseries.AffecterPose(poseLivraison);
    menuiseries.AffecterTva(poseLivraison.Tva);
    LignesCourantesModifiees();
}

TMenuiserie* TSessionDevis::MenuiserieCourante() {
    // An index outside 0 to Nombre()-1 gives null, so an index left over from a longer list yields
    // no item rather than a wrong one.
    return menuiserie_ >= 0 && menuiserie_ < menuiseries.Nombre() ? &menuiseries.Element(menuiserie_) : nullptr;
}

TTarif* TSessionDevis::TarifCourant() {
    TMenuiserie* menuiserie = MenuiserieCourante();
    // Null when there is no current item or ligne_ is outside its lines.
    return menuiserie && ligne_ >= 0 && ligne_ < menuiserie->Tarifs.Nombre() ? &menuiserie->Tarifs.Element(ligne_)
                                                                            : nullptr;
}

void TSessionDevis::SelectionnerMenuiserie(int index) {
    // The whole set of shown lines changes, hence the replacement bracket rather than per-row
    // notices; the line selection is dropped because its index belonged to the previous item.
    vue_.DebutRemplacementLignes();
    menuiserie_ = index >= 0 && index < menuiseries.Nombre() ? index : -1;
    ligne_ = -1;
    vue_.FinRemplacementLignes();
}

void TSessionDevis::SelectionnerLigne(int index) {
    TMenuiserie* menuiserie = MenuiserieCourante();
    ligne_ = menuiserie && index >= 0 && index < menuiserie->Tarifs.Nombre() ? index : -1;
}

bool TSessionDevis::ExigerMenuiserie() {
    if (MenuiserieCourante()) return true;
    vue_.Message(kPasDeMenuiserie);
    return false;
}

bool TSessionDevis::PoseMenuiserieAChoisir() {
    const TMenuiserie* menuiserie = MenuiserieCourante();
    // Keys are compared as strings: "" and "0" sort before "1" and need a choice, while "1", "2"
    // or "10" do not.
    return menuiserie && menuiserie->Pose.Id < "1";
}

namespace {

// Appends `tarif` to the current item, announcing the new row.
int Ajouter(TMenuiserie& menuiserie, std::unique_ptr<TTarif> tarif, IVueDevis& vue, int indexMenuiserie) {
    // The new row's index is the count before insertion, and the view is given it before the line
    // exists, as the insertion bracket requires.
    const int ligne = menuiserie.Tarifs.Nombre();
    vue.DebutAjoutLigne(ligne);
    menuiserie.Tarifs.Ajouter(std::move(tarif));
    vue.FinAjoutLigne();
    // The item's totals changed, so its row may need another colour.
    vue.MenuiserieModifiee(indexMenuiserie);
    return ligne;
}

}  // namespace

int TSessionDevis::AjouterLigne(const std::string& idTarif, const std::string& libelle, double prix) {
    // Precondition: an item is selected, as ExigerMenuiserie reports. The line starts with its
    // hardware included and with the item pose's export code and VAT.
    TMenuiserie& menuiserie = *MenuiserieCourante();
    auto tarif = std::make_unique<TTarif>();
    tarif->Id = idTarif;
    tarif->Libelle = libelle;
    tarif->Prix = prix;
    tarif->QuincaillerieIncluse = true;
    tarif->CodeExport = menuiserie.Pose.CodeExport;
    tarif->AffecterTva(menuiserie.Pose.Tva);
    return Ajouter(menuiserie, std::move(tarif), vue_, menuiserie_);
}

std::optional<int> TSessionDevis::DupliquerLigne() {
    if (!ExigerMenuiserie()) return std::nullopt;
    const TTarif* source = TarifCourant();
    if (!source) {
        vue_.Message(kDupliquerSansLigne);
        return std::nullopt;
    }
    // The copy is built field by field; the VAT and each hardware article are copied with Assign
    // into the new line's own objects.
    auto copie = std::make_unique<TTarif>();
    copie->Id = source->Id;
    copie->Libelle = source->Libelle;
    copie->Prix = source->Prix;
    copie->PoseurId = source->PoseurId;
    copie->PoseurNom = source->PoseurNom;
    copie->PoseurPrix = source->PoseurPrix;
    copie->CodeExport = source->CodeExport;
    copie->Tva.Assign(source->Tva);
    for (const TQuincaillerie& article : source->Quincailleries.Elements()) copie->Quincailleries.Ajouter().Assign(article);
    return Ajouter(*MenuiserieCourante(), std::move(copie), vue_, menuiserie_);
}

bool TSessionDevis::ExigerLigneAModifier() {
    if (!ExigerMenuiserie()) return false;
    if (TarifCourant()) return true;
    vue_.Message(kModifierSansLigne);
    return false;
}

void TSessionDevis::ModifierLigne(const std::string& idTarif, const std::string& libelle, double prix) {
    // Precondition: a current line exists, as ExigerLigneAModifier reports; only the tariff key,
    // caption, price and export code change.
    TTarif& tarif = *TarifCourant();
    tarif.Id = idTarif;
    tarif.Libelle = libelle;
    tarif.Prix = prix;
    tarif.CodeExport = MenuiserieCourante()->Pose.CodeExport;
    vue_.LigneModifiee(ligne_);
    vue_.MenuiserieModifiee(menuiserie_);
}

std::optional<int> TSessionDevis::SupprimerLigne() {
    if (!ExigerMenuiserie()) return std::nullopt;
    TMenuiserie& menuiserie = *MenuiserieCourante();
    // Out-of-range indices get two distinct messages: one below 0 and one past the last line.
    if (ligne_ < 0) {
        vue_.Message(kSupprimerIndexNegatif);
        return std::nullopt;
    }
    if (ligne_ >= menuiserie.Tarifs.Nombre()) {
        vue_.Message(kSupprimerIndexTropGrand);
        return std::nullopt;
    }
    const int supprimee = ligne_;
    vue_.DebutSuppressionLigne(supprimee);
    // The line is removed between the bracket calls, and ligne_ is cleared before the bracket
    // closes, so the view never sees a removed index as current.
    menuiserie.Tarifs.Supprimer(supprimee);
    ligne_ = -1;
    vue_.FinSuppressionLigne();
    vue_.MenuiserieModifiee(menuiserie_);
    if (menuiserie.Tarifs.EstVide()) return -1;
    // Next row: removing row 3 of 5 gives 2, removing row 0 gives 0, and removing the only line
    // gives -1 through the empty check above.
    return supprimee == 0 ? 0 : supprimee - 1;
}

void TSessionDevis::SupprimerToutesLignes() {
    if (!ExigerMenuiserie()) return;
    vue_.DebutRemplacementLignes();
    // Clearing all lines is reported as one replacement, not as a series of removals.
    MenuiserieCourante()->Tarifs.Vider();
    ligne_ = -1;
    vue_.FinRemplacementLignes();
    vue_.MenuiserieModifiee(menuiserie_);
}

void TSessionDevis::DefinirQuincaillerieIncluse(bool incluse) {
    if (TTarif* tarif = TarifCourant()) tarif->QuincaillerieIncluse = incluse;
}

bool TSessionDevis::ChangerPoseDevis(const std::string& idPose, IFormulaireEntree& formulaire) {
    // Choosing the current pose again does nothing, so the delivery amounts and boxes keep any
    // edits.
    if (idPose == poseLivraison.Id) return false;
    // The pose row and its VAT are read before any field changes; an unknown key gives no row and
    // no VAT, and then only the key and a zero delivery amount are set.
    const std::optional<TLignePose> ligne = LirePose(donnees_.Kelvra, idPose);
    const std::unique_ptr<TTva> tva = ligne ? donnees_.GetTva(ligne->TypeTva) : nullptr;

    poseLivraison.Id = idPose;
    // Reset first, so a key without a row leaves no delivery amount from the former pose.
    poseLivraison.PrixLivraison = 0.0;
    // The surcharges of the former pose no longer apply: flags and boxes.
    for (OptionLivraison option : kOptionsLivraison) {
        // The plain delivery option is kept; its amount is replaced below.
        if (option == OptionLivraison::Livraison) continue;
        Livraison::Choix(poseLivraison, option) = false;
        formulaire.DefinirCaseLivraison(option, false);
    }
    if (ligne) {
        poseLivraison.Libelle = ligne->Libelle;
        poseLivraison.CodeExport = ligne->CodeExport;
        poseLivraison.PrixLivraison = ligne->Livraison;
        poseLivraison.PrixLivraisonCompliquee = ligne->LivraisonCompliquee;
        poseLivraison.PrixLivraisonAutorisation = ligne->Autorisation;
        poseLivraison.PrixLivraisonManutention = ligne->Manutention;
        poseLivraison.CodeExportLivraison = ligne->CodeExportLivraison;
        poseLivraison.CodeExportLivraisonCompliquee = ligne->CodeExportLivraisonCompliquee;
        poseLivraison.CodeExportLivraisonAutorisation = ligne->CodeExportAutorisation;
        poseLivraison.CodeExportLivraisonManutention = ligne->CodeExportManutention;
        // The VAT is copied only when GetTva found the row's type; otherwise the former pose's VAT
        // stays.
        if (tva) poseLivraison.AffecterTva(*tva);
    }
    // The form's edits are refilled from the model, with two decimals each, once the model is
    // final.
    formulaire.DefinirTvaValeur(Regional::DeuxDecimales(poseLivraison.Tva.Valeur));
    for (OptionLivraison option : kOptionsLivraison)
        formulaire.DefinirMontantLivraison(option, Regional::DeuxDecimales(Livraison::Prix(poseLivraison, option)));
    formulaire.DefinirLibellePose(poseLivraison.Libelle);
    AppliquerPoseDevis();
    return true;
}

bool TSessionDevis::ChangerPoseMenuiserie(const std::string& idPose) {
    TMenuiserie* menuiserie = MenuiserieCourante();
    // Nothing happens when no item is selected or the pose is unchanged.
    if (!menuiserie || idPose == menuiserie->Pose.Id) return false;
    const std::optional<TLignePose> ligne = LirePose(donnees_.Kelvra, idPose);
    const std::unique_ptr<TTva> tva = ligne ? donnees_.GetTva(ligne->TypeTva) : nullptr;
    // With no row for the key, only the key changes; label, VAT and export code keep the former
    // pose's values.
    menuiserie->Pose.Id = idPose;
    if (ligne) {
        menuiserie->Pose.Libelle = ligne->Libelle;
        if (tva) menuiserie->Pose.AffecterTva(*tva);
        menuiserie->Pose.CodeExport = ligne->CodeExport;
    }
    // Runs even without a row, so the lines are brought back in line with the item pose's VAT.
    menuiserie->AffecterTva(menuiserie->Pose.Tva);
    LignesCourantesModifiees();
    return true;
}

std::optional<int> TSessionDevis::TypeTvaAffiche(const TTva& tva) const {
    // None when donnees_.rxTva.Derniere rejects the type.
    if (!donnees_.rxTva.Derniere(tva.TypeTva)) return std::nullopt;
    return tva.TypeTva;
}

void TSessionDevis::ChangerTvaLigne(int typeTva) {
    TTarif* tarif = TarifCourant();
    if (!tarif) return;
    // An unknown VAT type leaves the line as it was, but the question about the item below is
    // still asked.
    if (const std::unique_ptr<TTva> tva = donnees_.GetTva(typeTva)) {
        tarif->AffecterTva(*tva);
        vue_.LigneModifiee(ligne_);
    }
    const std::optional<int> typeMenuiserie = TypeTvaAffiche(MenuiserieCourante()->Pose.Tva);
    // Asked only when the item's VAT type is shown and differs; Yes cascades through
    // ChangerTvaMenuiserie, which may in turn ask about the lines.
    if (typeMenuiserie && *typeMenuiserie != typeTva && vue_.Question(kTvaLigneVersMenuiserie))
        ChangerTvaMenuiserie(typeTva);
}

void TSessionDevis::ChangerTvaMenuiserie(int typeTva) {
    TMenuiserie* menuiserie = MenuiserieCourante();
    if (!menuiserie) return;
    const std::unique_ptr<TTva> tva = donnees_.GetTva(typeTva);
    if (!tva) return;
    // The old type is read before AffecterTva overwrites it, for the comparison below.
    const int ancien = menuiserie->Pose.Tva.TypeTva;
    menuiserie->Pose.AffecterTva(*tva);
    // No question is asked when the type is unchanged or there is no line to update; the item pose
    // keeps the new VAT whatever the answer.
    if (typeTva == ancien || menuiserie->Tarifs.EstVide()) return;
    if (!vue_.Question(kTvaMenuiserieVersLignes)) return;
    menuiserie->AffecterTva(*tva);
    LignesCourantesModifiees();
}

// index is an item position from 0 to Nombre()-1; the item drifts when any of its lines does.
bool TSessionDevis::MenuiserieEnDerive(int index) { return prixGeneral_.EnDerive(menuiseries.Element(index)); }

void TSessionDevis::LignesCourantesModifiees() {
    // Nothing happens without a current item; otherwise each of its rows is repainted in order.
    if (const TMenuiserie* menuiserie = MenuiserieCourante())
        for (int i = 0; i < menuiserie->Tarifs.Nombre(); ++i) vue_.LigneModifiee(i);
}
