// Writing and summing a large quote: 5,000 items with their properties,
// tariffs and hardware, about 13 MB of XML.
#include "common/Regional.h"
#include "model/TMenuiseries.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QLocale>

#include <clocale>
#include <memory>
#include <string>

namespace {

// Each item gets 8 properties and 3 tariffs of 3 articles, so 5,000 items give 40,000 properties,
// 15,000 tariffs and 45,000 articles; labels carry quotes, ampersands and accented letters that
// XML output has to escape or encode.
void Remplir(TMenuiseries& menuiseries, int nombre) {
    for (int i = 0; i < nombre; ++i) {
        TMenuiserie& m = menuiseries.Ajouter();
        m.Code = std::string("M").append(std::to_string(i));
        m.Libelle = "Fenêtre 2 vantaux \"oscillo-battant\" n° " + std::to_string(i);
        m.Description = "Menuiserie PVC blanc, double vitrage 4/16/4 & volet roulant intégré";
        // Quantities cycle 1, 2, 3.
        m.Quantite = 1 + i % 3;
        m.Pose.Id = "2";
        m.Pose.Libelle = "Rénovation";
        m.Pose.Tva.TypeTva = 1;
        m.Pose.Tva.Valeur = 10.0;
        const char* noms[] = {"Hauteur", "Largeur", "Vantail", "Quantite", "Modele", "Couleur",
                              "Vitrage", "Ouverture"};
        for (const char* nom : noms)
            m.Proprietes.Ajouter(std::make_unique<TPropriete>(nom, std::to_string(100 + i % 1900)));
        for (int t = 0; t < 3; ++t) {
            TTarif& tarif = m.Tarifs.Ajouter();
            tarif.Id = std::to_string(100 + t);
            tarif.Libelle = "Pose en rénovation sur dormant existant, catégorie " + std::to_string(t);
            tarif.Prix = 145.37 + t;
            tarif.CodeExport = std::string("POSE-REN-").append(std::to_string(t));
            tarif.PoseurId = "7";
            tarif.PoseurNom = "Entreprise Dupont & Fils";
            tarif.PoseurPrix = 98.2;
            tarif.Tva.TypeTva = 1;
            tarif.Tva.Libelle = "TVA réduite 10 %";
            tarif.Tva.Valeur = 10.0;
            const char* articles[] = {"Q0", "Q1", "Q2"};
            for (int q = 0; q < 3; ++q) {
                TQuincaillerie& a = tarif.Quincailleries.Ajouter();
                a.Id = articles[q];
                a.Libelle = "Joint de calfeutrement";
                a.Libelle2 = "Mousse imprégnée 15/3";
                a.TarifVente = 12.4;
                a.TarifAchat = 6.1;
                a.NbPieces = 1.0;
                a.NbPiecesMl = 5.6;
                // Quantities 1.5, 2.5 and 3.5; Secable alternates 0, 1, 0.
                a.Quantite = 1.5 + q;
                a.Secable = q % 2;
                a.CodeExport = "JNT";
            }
        }
    }
}

// The quote is built on the first SetUp only; the static pointer is shared by every benchmark of
// this fixture and lives to the end of the program, so later SetUp calls skip the 5,000-item
// build.
class Devis : public benchmark::Fixture {
public:
    void SetUp(const benchmark::State&) override {
        if (!menuiseries) {
            menuiseries = std::make_unique<TMenuiseries>();
            Remplir(*menuiseries, 5000);
        }
    }
    static std::unique_ptr<TMenuiseries> menuiseries;
};
std::unique_ptr<TMenuiseries> Devis::menuiseries;

BENCHMARK_F(Devis, EcrireXml)(benchmark::State& state) {
    // The French locale object is held for the whole benchmark, so every pass writes its numbers
    // under it.
    Regional::LocaleTemporaire locale(QLocale(QLocale::French, QLocale::France));
    std::size_t taille = 0;
    for (auto _ : state) {
        // A new string on each pass, so the measure includes growing it from empty to the full
        // XML.
        std::string xml;
        menuiseries->AjouterXml(xml);
        taille = xml.size();
        benchmark::DoNotOptimize(xml.data());
    }
    // Reports the size of the last XML written, and bytes processed as passes times that size.
    state.counters["octets"] = static_cast<double>(taille);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * taille));
}

BENCHMARK_F(Devis, Totaux)(benchmark::State& state) {
    for (auto _ : state) {
        // Both totals on each pass, each kept from being optimised away.
        benchmark::DoNotOptimize(menuiseries->TotalTTC());
        benchmark::DoNotOptimize(menuiseries->TotalQuincaillerieHT());
    }
}

BENCHMARK_F(Devis, ValeurProprieteCalculee)(benchmark::State& state) {
    Regional::LocaleTemporaire locale(QLocale(QLocale::French, QLocale::France));
    const TProprietes& proprietes = menuiseries->Element(0).Proprietes;
    // Only item 0's properties are queried, with a name that is not one of the eight names stored
    // on it.
    for (auto _ : state) benchmark::DoNotOptimize(proprietes.ValeurPropriete("LARGEUR_VANTAIL"));
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    // QCoreApplication sets the C locale from the environment on Unix; putting LC_NUMERIC back to
    // "C" makes C-library number formatting use a dot again.
    std::setlocale(LC_NUMERIC, "C");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
