/*
 * Tests the delivery options of a quote. A headless form, bound to a TPoseLivraison, ticks and
 * unticks boxes and keeps the surcharge boxes tied to the delivery box. Amounts are typed through
 * Livraison::MontantModifie, and whole quote files are read through TDevisSansFenetre. User
 * messages are captured by swapping the MessageUtilisateur display function in the fixture's
 * constructor and restoring the previous one in its destructor. A French locale makes comma the
 * decimal separator.
 */
#include "pricing/Livraison.h"

#include "common/FichierAtomique.h"
#include "common/MessageUtilisateur.h"
#include "common/Regional.h"
#include "pricing/FormulaireSansFenetre.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QLocale>
#include <QTemporaryDir>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Short names for the four delivery options.
constexpr auto kLivraison = OptionLivraison::Livraison;
constexpr auto kCompliquee = OptionLivraison::LivraisonCompliquee;
constexpr auto kAutorisation = OptionLivraison::LivraisonAutorisation;
constexpr auto kManutention = OptionLivraison::LivraisonManutention;

class Livraison : public ::testing::Test {
protected:
    Livraison() {
        // Definir returns the display function it replaces. That function is kept so the
        // destructor can put it back, and later tests see no captured messages.
        precedent_ = MessageUtilisateur::Definir([this](const std::string& texte) { messages_.push_back(texte); });
    }
    ~Livraison() override { MessageUtilisateur::Definir(std::move(precedent_)); }

    Regional::LocaleTemporaire locale_{QLocale(QLocale::French, QLocale::France)};
    MessageUtilisateur::Afficheur precedent_;
    std::vector<std::string> messages_;
    TPoseLivraison pose_;
    // Declared after pose_, so the form is bound to an already-built model.
    TFormulaireSansFenetre formulaire_{pose_};
};

TEST_F(Livraison, LesSurchargesSuiventLaLivraison) {
    // Activating the form is expected to tick delivery in the model.
    formulaire_.Activer();
    EXPECT_TRUE(pose_.ChoixLivraison);
    formulaire_.Cocher(kCompliquee, true);
    formulaire_.Cocher(kManutention, true);
    EXPECT_TRUE(pose_.ChoixLivraisonCompliquee);

    // Unticking delivery must clear every option, surcharges included, both on the form and in the
    // model.
    formulaire_.Cocher(kLivraison, false);
    for (OptionLivraison option : kOptionsLivraison) {
        EXPECT_FALSE(formulaire_.EstCochee(option));
        EXPECT_FALSE(::Livraison::Choix(pose_, option));
    }

    // Ticking a surcharge ticks the delivery again.
    formulaire_.Cocher(kManutention, true);
    EXPECT_TRUE(formulaire_.EstCochee(kLivraison));
    EXPECT_TRUE(pose_.ChoixLivraison);
    EXPECT_TRUE(pose_.ChoixLivraisonManutention);
    EXPECT_FALSE(pose_.ChoixLivraisonAutorisation);
}

// Setting a box to the state it has runs nothing: the model keeps its flag.
TEST_F(Livraison, SansChangementPasDeGestionnaire) {
    pose_.ChoixLivraisonAutorisation = true;
    // The box is already unticked, so this call changes nothing and runs no handler. The model's
    // flag, set directly above, therefore stays true.
    formulaire_.Cocher(kAutorisation, false);
    EXPECT_TRUE(pose_.ChoixLivraisonAutorisation);
}

struct CasMontant {
    const char* texte;
    double prix;  // NaN: refused
};

TEST_F(Livraison, MontantsSaisis) {
    // Sentinel preset into the price before each entry; a refused entry leaves it untouched. In
    // the French locale "12.5" is refused, as are empty text, letters, "-1" and "-1,00". "-2" and
    // "0" are accepted as typed.
    const double refuse = -999.0;
    const CasMontant cas[] = {{"12,5", 12.5}, {"12.5", refuse}, {"", refuse}, {"abc", refuse},
                              {"-1", refuse},  {"-1,00", refuse}, {"-2", -2.0}, {"0", 0.0}};
    for (const CasMontant& c : cas) {
        pose_.PrixLivraisonManutention = refuse;
        messages_.clear();
        ::Livraison::MontantModifie(pose_, formulaire_, kManutention, c.texte);
        EXPECT_EQ(pose_.PrixLivraisonManutention, c.prix) << c.texte;
        // A refused amount shows exactly one message naming the field; an accepted one shows none.
        if (c.prix == refuse) EXPECT_THAT(messages_, ElementsAre("Veuillez saisir un chiffre correct pour la manutention."));
        else EXPECT_THAT(messages_, IsEmpty());
    }
}

class LectureSansFenetre : public Livraison {
protected:
    // Writes the content to a file in the temporary directory, then reads it as the quote.
    void Lire(const std::string& contenu) {
        const std::string chemin = dossier_.filePath("devis.xml").toStdString();
        EcrireFichierAtomique(chemin, contenu);
        devis_.Lire(chemin);
    }
    QTemporaryDir dossier_;
    TDevisSansFenetre devis_;
};

TEST_F(LectureSansFenetre, SansOptionLaLivraisonResteCochee) {
    // A quote with no pose or options keeps delivery ticked and dimension-taking on, and shows no
    // message.
    Lire("<Kelvra><menuiseries/></Kelvra>");
    EXPECT_TRUE(devis_.PoseLivraison.ChoixLivraison);
    EXPECT_TRUE(devis_.Formulaire.EstCochee(kLivraison));
    EXPECT_TRUE(devis_.Formulaire.PriseDeCote());
    EXPECT_THAT(messages_, IsEmpty());
}

// A surcharge chosen without the delivery brings the delivery back, as the
// window's boxes do; amounts go through their two-decimal text.
TEST_F(LectureSansFenetre, CasesEtMontantsCommeALEcran) {
    // Delivery has choix="0", but the ticked complicated surcharge brings it back. The price
    // 12,3449 comes out as 12,34. Autorisation has choix="true" and price -1: the price is refused
    // with a message, so its box ends unticked. cotes choix="0" turns dimension-taking off.
    Lire("<Kelvra><pose id=\"1\"><livraison choix=\"0\" prix=\"12,3449\"/>"
         "<livraison_compliquee choix=\"1\" prix=\"20\"/><livraison_autorisation choix=\"true\" prix=\"-1\"/></pose>"
         "<cotes choix=\"0\"/></Kelvra>");
    const TPoseLivraison& pose = devis_.PoseLivraison;
    EXPECT_TRUE(pose.ChoixLivraison);
    EXPECT_TRUE(pose.ChoixLivraisonCompliquee);
    EXPECT_FALSE(pose.ChoixLivraisonAutorisation);
    EXPECT_EQ(pose.PrixLivraison, 12.34);
    EXPECT_EQ(devis_.Formulaire.TexteMontant(kLivraison), "12,34");
    EXPECT_EQ(pose.PrixLivraisonCompliquee, 20.0);
    EXPECT_EQ(pose.PrixLivraisonAutorisation, -1.0);  // refused, kept as read
    EXPECT_THAT(messages_, ElementsAre("Veuillez saisir un chiffre correct pour l'autorisation"));
    EXPECT_FALSE(devis_.Formulaire.PriseDeCote());
}

TEST_F(LectureSansFenetre, LignesDeLaListe) {
    // The label contains a byte that is not valid UTF-8; it is expected to come out as "Fenêtre".
    Lire("<Kelvra><menuiseries><menuiserie libelle=\"Fen\xEAtre\"><proprietes><propriete id=\"QUANTITE\" valeur=\"2\"/>"
         "<propriete id=\"largeur\" valeur=\"800\"/></proprietes></menuiserie></menuiseries></Kelvra>");
    ASSERT_EQ(devis_.Formulaire.Lignes().size(), 1u);
    EXPECT_EQ(devis_.Formulaire.Lignes()[0].Libelle, "Fenêtre");
    // QUANTITE fills the first column and the lowercase largeur the third; the other two columns
    // stay empty.
    EXPECT_THAT(devis_.Formulaire.Lignes()[0].Colonnes, ElementsAre("2", "", "800", ""));
}

}  // namespace
