/*
 * Looks properties up by name and answers value queries, deriving PERIMETRE and LARGEUR_VANTAIL
 * from LARGEUR, HAUTEUR and VANTAIL when the item lacks them. The public look-ups upper-case the
 * name once, then compare ids byte for byte; this works because TPropriete stores its id
 * upper-cased.
 */
#include "model/TProprietes.h"

#include "common/Erreur.h"
#include "common/Regional.h"
#include "model/AttributsXml.h"

#include <cmath>
#include <string>
#include <utility>

namespace {

// A value that cannot be read as an integer counts as 0 here, while Reel raises EConversion
// instead.
long long EntierOuZero(const std::string& texte) {
    return Regional::LireEntier(texte).value_or(0);
}

double Reel(const std::string& texte) {
    const auto valeur = Regional::LireReel(texte);
    if (!valeur) throw EConversion("'" + texte + "' n'est pas une valeur numérique correcte");
    return *valeur;
}

}  // namespace

// Linear scan that returns the first match. The caller must pass an upper-cased name, or it never
// matches a stored id.
const TPropriete* TProprietes::ChercherMajuscules(std::string_view nomMajuscules) const {
    for (const TPropriete& propriete : Elements())
        if (propriete.Id() == nomMajuscules) return &propriete;
    return nullptr;
}

const TPropriete* TProprietes::Chercher(std::string_view nom) const {
    return ChercherMajuscules(Regional::Majuscules(nom));
}

TPropriete* TProprietes::Chercher(std::string_view nom) {
    // Reuses the const search; the returned pointer refers to an element of this non-const list.
    return const_cast<TPropriete*>(std::as_const(*this).Chercher(nom));
}

std::string TProprietes::ValeurPropriete(std::string_view nom) const {
    const std::string n = Regional::Majuscules(nom);
    if (const TPropriete* propriete = ChercherMajuscules(n)) return propriete->Valeur;

    // A stored property named PERIMETRE wins over the computed one, because the look-up above
    // returns first. For example, LARGEUR "1200" and HAUTEUR "800" give "4000".
    if (n == "PERIMETRE") {
        const TPropriete* largeur = ChercherMajuscules("LARGEUR");
        const TPropriete* hauteur = ChercherMajuscules("HAUTEUR");
        if (!largeur || !hauteur) return "0";
        // 64 bits: two large 32-bit values must not wrap around.
        return std::to_string((EntierOuZero(largeur->Valeur) + EntierOuZero(hauteur->Valeur)) * 2);
    }

    if (n == "LARGEUR_VANTAIL") {
        const TPropriete* largeur = ChercherMajuscules("LARGEUR");
        const TPropriete* vantail = ChercherMajuscules("VANTAIL");
        if (!largeur || !vantail) return "0";
        const double l = Reel(largeur->Valeur);
        const double v = Reel(vantail->Valeur);
        // Checked before dividing, so a VANTAIL of 0 is reported as a division by zero and not as
        // an infinite width.
        if (v == 0.0) throw EConversion("Division par zéro");
        const double resultat = l / v;
        if (!std::isfinite(resultat)) throw EConversion("Dépassement de capacité");
        return Regional::General(resultat);
    }

    return {};
}

std::string TProprietes::ToXml() const { return AttributsXml::ElementSeul(*this); }

void TProprietes::AjouterXml(std::string& sortie) const { AjouterConteneurXml(sortie, "proprietes"); }
