#pragma once
// The data module on a fresh base holding a small hardware catalogue, under
// French settings, for the hardware dialogs.
#include "common/Regional.h"
#include "data/Schema.h"
#include "data/datamodule.h"
#include "pricing/BaseTarifs.h"

#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

class BaseQuincaillerie : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dossier.isValid());
        DMPose = &donnees;
        donnees.Kelvra.SetFileName(dossier.filePath("Kelvra.abs").toStdString());
        donnees.Kelvra.CreateDatabase();
        Schema::CreerTables(donnees.Kelvra);
        Article(1, "Vis inox", "A2", 12.0, 6.0, 4.0, 2.0, 1);       // P.V. / ML 6,00
        Article(2, "Joint", "noir", 10.0, 5.0, 1.0, 3.0, 1);        // 3 m per unit
        Article(3, "Profil", "alu", 10.0, 5.0, 1.0, 3.0, 0);        // whole units
        Article(4, "VIS tête", nullptr, 8.0, 4.0, 0.0, 1.0, 0);     // no piece count
    }
    void TearDown() override {
        donnees.Kelvra.Close();
        DMPose = precedent;
    }

    void Article(int id, const std::string& libelle, const char* libelle2, double vente, double achat, double pieces,
                 double ml, int secable) {
        InsererArticle(donnees.Kelvra, id, libelle, libelle2, vente, achat, pieces, ml, secable);
    }

    Regional::LocaleTemporaire francais{QLocale(QLocale::French, QLocale::France)};
    QTemporaryDir dossier;
    TDMPose* precedent = DMPose;
    TDMPose donnees;
};
