/*
 * Builds the shared connection with its queries and table handles, and upgrades an older reference
 * file in place. RestructureBase first refuses a base without CategorieType. It then creates and
 * seeds ZorvatekLibelle when that table is missing or empty, and adds the model-code column to
 * CategorieType when it is absent. Failures after the first check are reported through
 * MessageUtilisateur and the method goes on. The two VAT look-ups read the in-memory rxTva table
 * and take the last row of the requested type.
 */
#include "data/datamodule.h"

#include "common/MessageUtilisateur.h"
#include "data/Connexion.h"
#include "data/Schema.h"
#include "engine/EBaseDeDonnees.h"
#include "model/TTva.h"

#include <exception>
#include <optional>

TDMPose* DMPose = nullptr;

namespace {

// Prefixes that are followed by the exception text when an error is shown.
const std::string kErreurCreation =
    "TDMPose::RestructureBase : Erreur sur la création de la table ZorvatekLibelle\n";
const std::string kErreurInsertion =
    "TDMPose::RestructureBase : Erreur sur l'insertion dans la table ZorvatekLibelle\n";

}  // namespace

// Every query and table handle is bound to Kelvra. It is declared before them in the class, so it
// is constructed first.
TDMPose::TDMPose()
    : Kelvra(Connexion::kNomBase),
      qrySelect(Kelvra),
      qrySousSelect(Kelvra),
      qryDelete(Kelvra),
      qryExec(Kelvra),
      qryComparaison(Kelvra),
      tblCategorie(Kelvra, "Categorie"),
      tblZorvatekLibelle_(Kelvra, "ZorvatekLibelle") {
    // Only stored here; the connection opens later with this password.
    Kelvra.SetPassword(Connexion::kMotDePasse);
}

TDMPose::~TDMPose() = default;

void TDMPose::RestructureBase() {
    // A base of another application (or of nothing) is reported before
    // anything is written into it.
    if (!TTable(Kelvra, "CategorieType").Exists())
        throw EBaseDeDonnees("La base " + Kelvra.Description() +
                             " n'est pas une base de données du module (la table CategorieType manque). "
                             "Rien n'y a été écrit.");

    // The host's model codes.
    if (!tblZorvatekLibelle_.Exists()) {
        // Only reached when the table is absent, so an existing table is never recreated.
        qryExec.Clear();
        qryExec.Add(Schema::Creation(Schema::Table("ZorvatekLibelle")));
        try {
            qryExec.ExecSQL();
        } catch (const std::exception& e) {
            MessageUtilisateur::Afficher(kErreurCreation + e.what());
        }
    }
    // Checked again because a failed creation is only shown to the user, not thrown.
    if (tblZorvatekLibelle_.Exists()) {
        tblZorvatekLibelle_.Open();
        // Seeding only an empty table leaves a filled table untouched, which makes repeated starts
        // write nothing.
        if (tblZorvatekLibelle_.RecordCount() == 0) {
            // One transaction, so that an interrupted seed never leaves a
            // partial table that the next start would take as complete. A
            // failing row is undone alone; the others are kept.
            std::optional<TTransaction> transaction;
            // If the transaction cannot start, the error is shown and the seeding is skipped for
            // this run.
            try {
                transaction.emplace(Kelvra);
            } catch (const std::exception& e) {
                MessageUtilisateur::Afficher(kErreurInsertion + e.what());
            }
            if (transaction) {
                for (const auto& modele : Schema::Modeles()) {
                    qryExec.Clear();
                    qryExec.Add(Schema::InsertionModele(modele));
                    try {
                        qryExec.ExecSQL();
                    } catch (const std::exception& e) {
                        MessageUtilisateur::Afficher(kErreurInsertion + e.what());
                    }
                }
                try {
                    // A failed commit is shown like the row errors; the next start finds the table
                    // empty again and retries.
                    transaction->Commit();
                } catch (const std::exception& e) {
                    MessageUtilisateur::Afficher(kErreurInsertion + e.what());
                }
            }
        }
        tblZorvatekLibelle_.Close();
    }

    // The model-code column of the category types. A missing CategorieType
    // table is not this step's business: its error goes up.
    auto categorieType = std::make_unique<TTable>(Kelvra, "CategorieType");
    // Open sits outside the try, so a missing CategorieType table raises here and leaves the
    // method.
    categorieType->Open();
    categorieType->Close();
    try {
        const TFieldDef& colonne = Schema::ColonneModeleCategorieType();
        // The column is added only when absent, so an up-to-date table is not restructured.
        if (!categorieType->FieldDefs().Find(colonne.Name)) {
            categorieType->FieldDefs().Add(colonne);
            categorieType->Restructure();
        }
    } catch (const std::exception& e) {
        // Shown without being rethrown, so the launch continues with the old table shape.
        MessageUtilisateur::Afficher(e.what());
    }
}

double TDMPose::GetValeurTva(int typeTva) const {
    const TLigneTva* ligne = rxTva.Derniere(typeTva);
    // -1 is kept distinct from a real rate of 0.
    return ligne ? ligne->Valeur : -1.0;
}

std::unique_ptr<TTva> TDMPose::GetTva(int typeTva) const {
    const TLigneTva* ligne = rxTva.Derniere(typeTva);
    if (!ligne) return nullptr;
    // Copies the three fields into a new object, so the caller's copy does not change if rxTva
    // gains rows later.
    auto tva = std::make_unique<TTva>();
    tva->TypeTva = ligne->TypeTva;
    tva->Libelle = ligne->Libelle;
    tva->Valeur = ligne->Valeur;
    return tva;
}
