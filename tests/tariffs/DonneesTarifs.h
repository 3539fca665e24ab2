#pragma once
// A small tariff fixture on a BaseAdmin: poses 1 "Pose fenêtre" and 2 "Pose
// neuve", installers 1 "Dupont" and 2 "Martin", category types 1 "Volet"
// and 2 "Fenêtre", categories 7 "Coulissant" (type 2), 8 "" (type 2, no
// label of its own), 9 "Battant" (type 1) and 10 "Orpheline" (type 99, which
// does not exist).
#include "BaseAdmin.h"

inline void RemplirTarifs(BaseAdmin& base) {
    for (const char* sql : {
             "INSERT INTO Pose (IdPose, Libelle) VALUES (1, 'Pose fenêtre'), (2, 'Pose neuve')",
             "INSERT INTO Poseur (IdPoseur, Code, Nom) VALUES (1, 'P1', 'Dupont'), (2, 'P2', 'Martin')",
             "INSERT INTO CategorieType (IdCategorieType, Libelle) VALUES (1, 'Volet'), (2, 'Fenêtre')",
             "INSERT INTO Categorie (IdCategorie, Libelle, IdCategorieType) VALUES (7, 'Coulissant', 2), (8, '', 2), "
             "(9, 'Battant', 1), (10, 'Orpheline', 99)",
         })
        base.Executer(sql);
}

// The rows of table Tarif as "IdPose|IdCategorie|IdPoseur|Prix", in key order.
inline std::vector<std::string> LignesTarif(BaseAdmin& base) {
    return base.Lire("SELECT IdPose, IdCategorie, IdPoseur, Prix FROM Tarif ORDER BY IdTarif");
}
