#include "launch/ConfigurationHote.h"

#include "common/Ini.h"
#include "data/datamodule.h"

#include <array>
#include <unordered_map>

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

    // The rows of each code, read once: a look-up per section would walk the
    // whole table each time. Inside the transaction nobody else writes, so
    // the count stays true as rows are added.
    struct Lignes {
        int nombre = 0;
        int id = -1;  // the row's key when there is one row and it is known
    };
    std::unordered_map<std::string, Lignes> parCode;
    auto& lecture = donnees.qrySelect;
    lecture.Clear();
    lecture.Add("SELECT IdPoseur, Code FROM Poseur");
    lecture.Open();
    for (; !lecture.Eof(); lecture.Next()) {
        if (lecture.FieldByName("Code").IsNull()) continue;  // no code compares equal to NULL
        Lignes& lignes = parCode[lecture.FieldByName("Code").AsString()];
        lignes.id = lignes.nombre++ == 0 ? lecture.FieldByName("IdPoseur").AsInteger() : -1;
    }
    lecture.Close();

    for (const std::string& section : ini.SectionsNumerotees("Poseur", nombre)) {
        std::array<std::string, kChampsPoseur.size()> valeurs;
        for (std::size_t c = 0; c < kChampsPoseur.size(); ++c) valeurs[c] = ini.ReadString(section, kChampsPoseur[c], "");

        // One row with the code: it is updated; none, or two or more: a row
        // is added. Every value, the code included, is a parameter.
        Lignes& lignes = parCode[valeurs[0]];
        auto& ecriture = donnees.qryExec;
        ecriture.Clear();
        if (lignes.nombre == 1)
            ecriture.Add(std::string("UPDATE Poseur SET Nom = :Nom , Rue1 = :Rue1, Rue2 = :Rue2, Cp = :Cp, "
                                     "Ville = :Ville, Tel = :Tel, Fax = :Fax, Portable = :Portable, Mail = :Mail, "
                                     "Contact = :Contact WHERE ") +
                         (lignes.id >= 0 ? "IdPoseur = :IdPoseur AND Code = :Code" : "Code = :Code"));
        else
            ecriture.Add("INSERT INTO Poseur ( Code, Nom, Rue1, Rue2, Cp, Ville, Tel, Fax, Portable, Mail, Contact) "
                         "VALUES ( :Code , :Nom, :Rue1, :Rue2, :Cp, :Ville , :Tel, :Fax, :Portable, :Mail, :Contact)");
        for (std::size_t c = 0; c < kChampsPoseur.size(); ++c)
            ecriture.ParamByName(kChampsPoseur[c]).SetAsString(valeurs[c]);
        if (lignes.nombre == 1 && lignes.id >= 0) ecriture.ParamByName("IdPoseur").SetAsInteger(lignes.id);
        ecriture.ExecSQL();
        ecriture.ClearParams();
        if (lignes.nombre != 1) lignes.id = -1;  // the new row's key is not needed: its code finds it
        ++lignes.nombre;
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
