/*
 * Tests ownership in the model's lists: tariff and hardware lists take unique_ptrs, and clearing,
 * removing or destroying a list destroys its elements. Spy subclasses append their Id to a shared
 * record when destroyed, so a test can compare which objects died and in what order. The fixture
 * clears the record before each test.
 */
#include "model/TMenuiseries.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Records the destruction of the objects a test hands to a list.
std::vector<std::string>& Detruits() {
    // A function-local static, so the record exists before any spy is destroyed.
    static std::vector<std::string> detruits;
    return detruits;
}

class TQuincaillerieEspion : public TQuincaillerie {
public:
    explicit TQuincaillerieEspion(std::string nom) { Id = std::move(nom); }
    ~TQuincaillerieEspion() override { Detruits().push_back(Id); }
};

class TTarifEspion : public TTarif {
public:
    explicit TTarifEspion(std::string nom) { Id = std::move(nom); }
    ~TTarifEspion() override { Detruits().push_back(Id); }
};

TTarif& AjouterTarifEspion(TTarifs& tarifs, const std::string& nom) {
    TTarif& tarif = tarifs.Ajouter(std::make_unique<TTarifEspion>(nom));
    tarif.Quincailleries.Ajouter(std::make_unique<TQuincaillerieEspion>(nom + ".q1"));
    tarif.Quincailleries.Ajouter(std::make_unique<TQuincaillerieEspion>(nom + ".q2"));
    return tarif;
}

class Listes : public ::testing::Test {
protected:
    void SetUp() override { Detruits().clear(); }
};

TEST_F(Listes, ViderDetruitChaqueTarifAvecSaQuincaillerie) {
    TTarifs tarifs;
    AjouterTarifEspion(tarifs, "t1");
    AjouterTarifEspion(tarifs, "t2");
    tarifs.Vider();
    EXPECT_EQ(tarifs.Nombre(), 0);
    // Each tariff's name comes before its hardware: the spy's destructor body runs before the
    // base's members, including Quincailleries, are destroyed, and q1 goes before q2. Tariffs go
    // in insertion order.
    EXPECT_EQ(Detruits(), (std::vector<std::string>{"t1", "t1.q1", "t1.q2", "t2", "t2.q1", "t2.q2"}));
    EXPECT_EQ(tarifs.TotalHT(), 0.0);
}

TEST_F(Listes, LaDestructionDuneMenuiserieDetruitTout) {
    {
        TMenuiseries menuiseries;
        AjouterTarifEspion(menuiseries.Ajouter().Tarifs, "t1");
        AjouterTarifEspion(menuiseries.Ajouter().Tarifs, "t2");
    }
    // Two menuiseries, each with one tariff and two hardware items, give six destructions.
    EXPECT_EQ(Detruits().size(), 6u);
}

TEST_F(Listes, SupprimerRetireUnSeulElementEtGardeLOrdre) {
    TTarifs tarifs;
    AjouterTarifEspion(tarifs, "t1");
    const TTarif& milieu = AjouterTarifEspion(tarifs, "t2");
    AjouterTarifEspion(tarifs, "t3");

    // IndexDe finds the element by its address; a null pointer gives -1.
    const int index = tarifs.IndexDe(&milieu);
    ASSERT_EQ(index, 1);
    tarifs.Supprimer(index);
    EXPECT_EQ(Detruits(), (std::vector<std::string>{"t2", "t2.q1", "t2.q2"}));
    ASSERT_EQ(tarifs.Nombre(), 2);
    EXPECT_EQ(tarifs.Element(0).Id, "t1");
    EXPECT_EQ(tarifs.Element(1).Id, "t3");
    EXPECT_EQ(tarifs.IndexDe(nullptr), -1);
}

TEST_F(Listes, IndexHorsDeLaListeEtElementNulRefuses) {
    TTarifs tarifs;
    tarifs.Ajouter();
    EXPECT_THROW(tarifs.Element(1), std::out_of_range);
    EXPECT_THROW(tarifs.Element(-1), std::out_of_range);
    EXPECT_THROW(tarifs.Supprimer(1), std::out_of_range);
    EXPECT_THROW(tarifs.Supprimer(-1), std::out_of_range);
    EXPECT_THROW(tarifs.Ajouter(std::unique_ptr<TTarif>()), std::invalid_argument);
    // The rejected calls left the list as it was, still with its one element.
    EXPECT_EQ(tarifs.Nombre(), 1);
}

}  // namespace
