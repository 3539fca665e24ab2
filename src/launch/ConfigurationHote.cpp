#include "launch/ConfigurationHote.h"

#include "common/Ini.h"
#include "data/datamodule.h"

#include <array>

namespace {

constexpr std::array<const char*, 11> kChampsPoseur = {
    "Code", "Nom", "Rue1", "Rue2", "Cp", "Ville", "Tel", "Fax", "Portable", "Mail", "Contact"};

}  // namespace

void LireConfigPoseurs(const std::string& chemin, TDMPose& donnees) {
    const TFichierIni ini(chemin);
    const int nombre = ini.ReadInteger("Poseur", "Nb", 0);
    // One write transaction, taken before the first existence test: two
    // launches at once would otherwise both find a code missing and both
    // insert it.
    TTransaction transaction(donnees.Kelvra);
    for (const std::string& section : ini.SectionsNumerotees("Poseur", nombre)) {
        std::array<std::string, kChampsPoseur.size()> valeurs;
        for (std::size_t c = 0; c < kChampsPoseur.size(); ++c) valeurs[c] = ini.ReadString(section, kChampsPoseur[c], "");

        // The code is passed as a parameter: a code holding a quote must
        // neither break the statement nor change its meaning.
        auto& existence = donnees.qrySelect;
        existence.Clear();
        existence.Add("SELECT * FROM Poseur WHERE Code = :Code ORDER BY Nom ASC");
        existence.ParamByName("Code").SetAsString(valeurs[0]);
        existence.Open();
        const int lignes = existence.RecordCount();
        existence.Close();
        existence.ClearParams();

        auto& ecriture = donnees.qryExec;
        ecriture.Clear();
        if (lignes == 1)
            ecriture.Add("UPDATE Poseur SET Nom = :Nom , Rue1 = :Rue1, Rue2 = :Rue2, Cp = :Cp, Ville = :Ville, "
                         "Tel = :Tel, Fax = :Fax, Portable = :Portable, Mail = :Mail, Contact = :Contact "
                         "WHERE Code = :Code");
        else
            ecriture.Add("INSERT INTO Poseur ( Code, Nom, Rue1, Rue2, Cp, Ville, Tel, Fax, Portable, Mail, Contact) "
                         "VALUES ( :Code , :Nom, :Rue1, :Rue2, :Cp, :Ville , :Tel, :Fax, :Portable, :Mail, :Contact)");
        for (std::size_t c = 0; c < kChampsPoseur.size(); ++c)
            ecriture.ParamByName(kChampsPoseur[c]).SetAsString(valeurs[c]);
        ecriture.ExecSQL();
        ecriture.ClearParams();
    }
    transaction.Commit();
}

void LireConfigTva(const std::string& chemin, TDMPose& donnees) {
    const TFichierIni ini(chemin);
    const int nombre = ini.ReadInteger("TVA", "Nb", 0);
    for (const std::string& section : ini.SectionsNumerotees("TVA", nombre)) {
        const int type = ini.ReadInteger(section, "TypeTva", -1);
        const std::string libelle = ini.ReadString(section, "Libelle", "");
        const double valeur = ini.ReadFloat(section, "Valeur", 0.0);
        if (type >= 0) donnees.rxTva.Ajouter(type, libelle, valeur);
    }
}
