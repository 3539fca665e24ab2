#include "exchange/EcrivainSortie.h"

#include "common/FichierAtomique.h"
#include "model/TMenuiseries.h"
#include "model/TPoseLivraison.h"
#include "model/TQuincailleries.h"
#include "xml/EncodageXml.h"

// The text is built directly in its final form: it is exactly what parsing
// it and saving the document would give, since every value is escaped and
// the model writes no blanks between tags (the tests hold this).
void ProduireFichierSortie(const TMenuiseries& menuiseries, const TQuincailleries& quincailleriesGlobales,
                           const TPoseLivraison& poseLivraison, bool priseDeCote,
                           const std::function<void(std::string_view octets)>& ecrire) {
    std::string texte = "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n<Kelvra>";
    poseLivraison.AjouterXml(texte);
    texte += priseDeCote ? "<cotes choix=\"1\"/>" : "<cotes choix=\"0\"/>";
    texte += "<global>";
    quincailleriesGlobales.AjouterXml(texte);
    texte += "</global>";
    if (menuiseries.EstVide()) {
        texte += "<menuiseries/>";
    } else {
        texte += "<menuiseries>";
        for (const TMenuiserie& menuiserie : menuiseries.Elements()) {
            ecrire(VersHuitBitsXml(texte));
            texte.clear();
            menuiserie.AjouterXml(texte);
        }
        texte += "</menuiseries>";
    }
    texte += "</Kelvra>\n";
    ecrire(VersHuitBitsXml(texte));
}

std::string TexteFichierSortie(const TMenuiseries& menuiseries, const TQuincailleries& quincailleriesGlobales,
                               const TPoseLivraison& poseLivraison, bool priseDeCote) {
    std::string octets;
    ProduireFichierSortie(menuiseries, quincailleriesGlobales, poseLivraison, priseDeCote,
                          [&](std::string_view morceau) { octets += morceau; });
    return octets;
}

void EcrireFichierSortie(const std::string& cheminRecuperation, const std::string& prefixeArchive,
                         const TMenuiseries& menuiseries, const TQuincailleries& quincailleriesGlobales,
                         const TPoseLivraison& poseLivraison, bool priseDeCote) {
    // The recovery file first, then the copy: each is produced again rather
    // than held, and the same model gives the same bytes.
    auto ecrire = [&](const std::string& chemin) {
        TFichierAtomique fichier(chemin);
        ProduireFichierSortie(menuiseries, quincailleriesGlobales, poseLivraison, priseDeCote,
                              [&](std::string_view octets) { fichier.Ecrire(octets); });
        fichier.Valider();
    };
    ecrire(cheminRecuperation);
    if (!prefixeArchive.empty()) ecrire(prefixeArchive + ".sortie.xml");
}
