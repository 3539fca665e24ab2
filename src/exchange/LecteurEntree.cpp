/*
 * Fills the quote model from the recovery file's XML and mirrors it into an IFormulaireEntree. It
 * reads the global pose with its VAT and delivery options, the dimension check box and the quote's
 * own hardware, then each item with its pose, properties, tariffs and their hardware. Attribute
 * reads are lenient and turn a missing or unreadable number into 0; the VAT type is the exception
 * and raises EConversion. LireFichierEntree loads the file and writes the archive copy before
 * handing the document to LireDocumentEntree.
 */
#include "exchange/LecteurEntree.h"

#include "common/Erreur.h"
#include "common/Regional.h"
#include "exchange/FormulaireEntree.h"
#include "model/TMenuiseries.h"
#include "model/TPoseLivraison.h"
#include "model/TQuincailleries.h"
#include "xml/TDocumentXml.h"

#include <memory>

namespace {

// The conversions of the attributes. A missing attribute reads as the empty
// text and converts like it.

double Reel(const TXmlNode& noeud, std::string_view nom) {
    // An attribute that does not read as a number, such as "" or "abc", gives 0.0 rather than an
    // error.
    return Regional::LireReel(noeud.GetAttributeByName(nom)).value_or(0.0);
}

int Entier(const TXmlNode& noeud, std::string_view nom) {
    return Regional::LireEntier(noeud.GetAttributeByName(nom)).value_or(0);
}

// Unlike Entier, an empty or unreadable text raises, so a missing type_tva gives the message with
// empty quotes.
int EntierStrict(const TXmlNode& noeud, std::string_view nom) {
    const std::string texte = noeud.GetAttributeByName(nom);
    if (const auto valeur = Regional::LireEntier(texte)) return *valeur;
    throw EConversion("'" + texte + "' n'est pas une valeur entière correcte");
}

// Only the exact text "1" is true; "0", "true" and a missing attribute are all false.
bool Drapeau(const TXmlNode& noeud, std::string_view nom) { return noeud.GetAttributeByName(nom) == "1"; }

void LireTva(const TXmlNode& noeud, TTva& tva) {
    // The type is read first, so a bad type raises before the label and rate are changed.
    tva.TypeTva = EntierStrict(noeud, "type_tva");
    tva.Libelle = noeud.GetAttributeByName("libelle");
    tva.Valeur = Reel(noeud, "valeur");
}

void LireOption(const TXmlNode& noeud, bool& choix, double& prix, std::string& codeExport) {
    choix = Drapeau(noeud, "choix");
    prix = Reel(noeud, "prix");
    codeExport = noeud.GetAttributeByName("code_export");
}

// Appends to liste without clearing it, and stores the secable flag as 1 or 0.
void LireQuincailleries(const TXmlNode& conteneur, TQuincailleries& liste) {
    TXmlNodeList articles;
    conteneur.NodesByName("quincaillerie", &articles);
    for (const TXmlNode* noeud : articles) {
        auto article = std::make_unique<TQuincaillerie>();
        article->Id = noeud->GetAttributeByName("id");
        article->Libelle = noeud->GetAttributeByName("libelle");
        article->Libelle2 = noeud->GetAttributeByName("libelle2");
        article->TarifVente = Reel(*noeud, "tarif_vente");
        article->TarifAchat = Reel(*noeud, "tarif_achat");
        article->NbPieces = Reel(*noeud, "nb_pieces");
        article->NbPiecesMl = Reel(*noeud, "nb_pieces_ml");
        article->Quantite = Reel(*noeud, "quantite");
        article->Secable = Drapeau(*noeud, "secable") ? 1 : 0;
        article->CodeExport = noeud->GetAttributeByName("code_export");
        liste.Ajouter(std::move(article));
    }
}

std::unique_ptr<TTarif> LireTarif(const TXmlNode& noeud, const TXmlNode* quincailleriesMenuiserie) {
    auto tarif = std::make_unique<TTarif>();
    tarif->Id = noeud.GetAttributeByName("id");
    tarif->Libelle = noeud.GetAttributeByName("libelle");
    tarif->Prix = Reel(noeud, "prix");
    tarif->QuincaillerieIncluse = Drapeau(noeud, "quincaillerie_incluse");
    tarif->CodeExport = noeud.GetAttributeByName("code_export");
    // A tariff without a poseur or tva element keeps the defaults of a new TTarif for them.
    if (const TXmlNode* poseur = noeud.FindNode("poseur")) {
        tarif->PoseurId = poseur->GetAttributeByName("id");
        tarif->PoseurNom = poseur->GetAttributeByName("nom");
        tarif->PoseurPrix = Reel(*poseur, "prix");
    }
    if (const TXmlNode* tva = noeud.FindNode("tva")) LireTva(*tva, tarif->Tva);
    // Each tariff has its own hardware, inside its element (as this module
    // writes it); a host file may instead give the item's hardware directly
    // in the item, for every tariff without hardware of its own.
    const TXmlNode* quincailleries = noeud.FindNode("quincailleries");
    if (quincailleries == nullptr) quincailleries = quincailleriesMenuiserie;
    if (quincailleries != nullptr) LireQuincailleries(*quincailleries, tarif->Quincailleries);
    return tarif;
}

std::unique_ptr<TMenuiserie> LireMenuiserie(const TXmlNode& noeud) {
    auto menuiserie = std::make_unique<TMenuiserie>();
    menuiserie->Code = noeud.GetAttributeByName("code");
    menuiserie->Libelle = noeud.GetAttributeByName("libelle");
    menuiserie->Description = noeud.GetAttributeByName("description");
    menuiserie->Quantite = Entier(noeud, "quantite");

    if (const TXmlNode* pose = noeud.FindNode("pose")) {
        menuiserie->Pose.Id = pose->GetAttributeByName("id");
        menuiserie->Pose.Libelle = pose->GetAttributeByName("libelle");
        menuiserie->Pose.CodeExport = pose->GetAttributeByName("code_export");
        if (const TXmlNode* tva = pose->FindNode("tva")) LireTva(*tva, menuiserie->Pose.Tva);
    }

    if (const TXmlNode* proprietes = noeud.FindNode("proprietes")) {
        TXmlNodeList liste;
        proprietes->NodesByName("propriete", &liste);
        for (const TXmlNode* propriete : liste)
            menuiserie->Proprietes.Ajouter(std::make_unique<TPropriete>(propriete->GetAttributeByName("id"),
                                                                        propriete->GetAttributeByName("valeur")));
    }

    if (const TXmlNode* tarifs = noeud.FindNode("tarifs")) {
        TXmlNodeList quincailleriesDirectes;
        noeud.NodesByName("quincailleries", &quincailleriesDirectes);
        // Only the first element that the item's NodesByName returns serves as the fallback, and
        // it is looked up only when the item has a tarifs element.
        const TXmlNode* quincailleriesMenuiserie =
            quincailleriesDirectes.Nombre() > 0 ? quincailleriesDirectes.Element(0) : nullptr;
        TXmlNodeList liste;
        tarifs->NodesByName("tarif", &liste);
        // Each tariff gets its own hardware list, so the fallback hardware is read again for every
        // tariff that uses it.
        for (const TXmlNode* tarif : liste) menuiserie->Tarifs.Ajouter(LireTarif(*tarif, quincailleriesMenuiserie));
    }
    return menuiserie;
}

}  // namespace

void LireDocumentEntree(TDocumentXml& document, TMenuiseries& menuiseries, TQuincailleries& quincailleriesGlobales,
                        TPoseLivraison& poseLivraison, IFormulaireEntree& formulaire) {
    const TXmlNode* racine = document.GetRoot();
    // Without a root nothing is read and the model is left untouched.
    if (racine == nullptr) throw EXml("No root element found in xml");

    // The global pose, its VAT and the delivery options are the first
    // elements of those names anywhere in the document.
    if (const TXmlNode* pose = racine->FindNode("pose")) {
        // Everything down to the amounts depends on a pose element; without one, the pose, VAT and
        // delivery options are neither read nor shown.
        poseLivraison.Id = pose->GetAttributeByName("id");
        poseLivraison.Libelle = pose->GetAttributeByName("libelle");
        poseLivraison.CodeExport = pose->GetAttributeByName("code_export");
        if (const TXmlNode* tva = racine->FindNode("tva")) LireTva(*tva, poseLivraison.Tva);
        for (const auto& d : kDescriptionsLivraison)
            if (const TXmlNode* option = racine->FindNode(d.Element))
                LireOption(*option, poseLivraison.*d.Choix, poseLivraison.*d.Prix, poseLivraison.*d.CodeExport);

        // Each control is set from the model as it stands at that moment:
        // setting a box may run handlers that change the other flags.
        formulaire.DefinirLibellePose(poseLivraison.Libelle);
        formulaire.DefinirTvaValeur(Regional::DeuxDecimales(poseLivraison.Tva.Valeur));
        // All boxes are set before any amount, in the order of kDescriptionsLivraison, and each
        // amount is then taken from the model after the boxes' handlers have run.
        for (const auto& d : kDescriptionsLivraison)
            formulaire.DefinirCaseLivraison(d.Option, poseLivraison.*d.Choix);
        for (const auto& d : kDescriptionsLivraison)
            formulaire.DefinirMontantLivraison(d.Option, Regional::DeuxDecimales(poseLivraison.*d.Prix));
    }

    // Without a cotes element the check box is left as it was.
    if (const TXmlNode* cotes = racine->FindNode("cotes")) formulaire.DefinirPriseDeCote(Drapeau(*cotes, "choix"));

    if (const TXmlNode* global = racine->FindNode("global")) {
        if (const TXmlNode* quincailleries = global->FindNode("quincailleries"))
            LireQuincailleries(*quincailleries, quincailleriesGlobales);
        // The totals are shown whenever a global element exists, even one with no hardware in it.
        formulaire.AfficherQuincailleriesGlobales();
    }

    if (TXmlNode* conteneur = racine->FindNode("menuiseries")) {
        TXmlNodeList liste;
        conteneur->NodesByName("menuiserie", &liste);
        for (TXmlNode* noeud : liste) {
            // The item is read fully into the model before its elements are released.
            menuiseries.Ajouter(LireMenuiserie(*noeud));
            // Nothing looks into an item read: its elements are released so
            // that a large quote is not held twice.
            noeud->SupprimerEnfants();
        }
    }

    // Rows are added only after every item is read, so an error while reading leaves the list
    // without new rows.
    for (const TMenuiserie& menuiserie : menuiseries.Elements())
        formulaire.AjouterLigneMenuiserie(
            menuiserie.Libelle,
            {menuiserie.Proprietes.ValeurPropriete("Quantite"), menuiserie.Proprietes.ValeurPropriete("Hauteur"),
             menuiserie.Proprietes.ValeurPropriete("Largeur"), menuiserie.Proprietes.ValeurPropriete("Vantail")});
}

void LireFichierEntree(const std::string& cheminRecuperation, const std::string& prefixeArchive,
                       TMenuiseries& menuiseries, TQuincailleries& quincailleriesGlobales,
                       TPoseLivraison& poseLivraison, IFormulaireEntree& formulaire) {
    TDocumentXml document;
    document.LoadFromFile(cheminRecuperation);
    // The copy is saved before reading, so a file that the reading rejects still has its archive
    // copy; it is the loaded document that is saved.
    if (!prefixeArchive.empty()) document.SaveToFile(prefixeArchive + ".entree.xml");
    LireDocumentEntree(document, menuiseries, quincailleriesGlobales, poseLivraison, formulaire);
}
