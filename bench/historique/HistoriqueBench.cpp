// The daily-use helpers of the normal-mode window on a 5,000-item quote
// (3 lines of 3 articles each): one undoable action, its undo, the quote's
// margin with the lines under the minimum, the item filter.
#include "pricing/FiltreMenuiseries.h"
#include "pricing/HistoriqueDevis.h"
#include "pricing/Marge.h"

#include "model/TMenuiseries.h"
#include "model/TPoseLivraison.h"
#include "model/TQuincailleries.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <string>

namespace {

// 5,000 items, each with 3 tariffs of 3 articles: 15,000 tariffs and 45,000 articles; the
// installer price cycles through i % 60 so items differ.
struct Devis {
    Devis() {
        for (int i = 0; i < 5000; ++i) {
            TMenuiserie& m = menuiseries.Ajouter();
            m.Code = "M" + std::to_string(i);
            m.Libelle = "Fenêtre 2 vantaux oscillo-battant n° " + std::to_string(i);
            m.Pose.Id = "2";
            m.Pose.Libelle = "Rénovation";
            for (int t = 0; t < 3; ++t) {
                TTarif& tarif = m.Tarifs.Ajouter();
                tarif.Id = std::to_string(100 + t);
                tarif.Libelle = "Pose en rénovation sur dormant existant, catégorie " + std::to_string(t);
                tarif.Prix = 145.37 + t;
                tarif.PoseurId = "7";
                tarif.PoseurNom = "Entreprise Dupont & Fils";
                tarif.PoseurPrix = 98.2 + i % 60;
                tarif.Tva.Libelle = "TVA réduite 10 %";
                tarif.Tva.Valeur = 10.0;
                for (int q = 0; q < 3; ++q) {
                    TQuincaillerie& a = tarif.Quincailleries.Ajouter();
                    a.Id = "Q" + std::to_string(q);
                    a.Libelle = "Joint de calfeutrement";
                    a.TarifVente = 12.4;
                    a.TarifAchat = 7.1;
                    a.Quantite = 3;
                }
            }
        }
    }
    TPoseLivraison pose;
    TMenuiseries menuiseries;
    TQuincailleries globales{20.0};
};

void ActionAnnulee(benchmark::State& state) {
    Devis devis;
    // The history works on the three parts of the same quote built above.
    THistoriqueDevis historique(devis.pose, devis.menuiseries, devis.globales);
    for (auto _ : state) {
        // Each pass brackets one price change with Debut and Fin, given the same pair, then undoes
        // it, so the quote returns to its first state and every pass does the same work.
        historique.Debut({2500, 0});
        devis.menuiseries.Element(2500).Tarifs.Element(0).Prix += 1.0;
        historique.Fin({2500, 0});
        historique.Annuler();
    }
}
BENCHMARK(ActionAnnulee)->Unit(benchmark::kMillisecond);

void MargeDuDevis(benchmark::State& state) {
    Devis devis;
    // The margin is recomputed over all 5,000 items on each pass.
    for (auto _ : state) benchmark::DoNotOptimize(CalculerMargeDevis(devis.menuiseries, 40.0));
}
BENCHMARK(MargeDuDevis)->Unit(benchmark::kMillisecond);

void Filtre(benchmark::State& state) {
    Devis devis;
    TFiltreMenuiseries filtre;
    // The text differs only in case and accents from the label of the last item built.
    filtre.DefinirTexte("FENETRE 2 VANTAUX OSCILLO-BATTANT N° 4999");
    for (auto _ : state) benchmark::DoNotOptimize(filtre.Visibles(devis.menuiseries));
}
BENCHMARK(Filtre)->Unit(benchmark::kMillisecond);

}  // namespace

// The application object exists before any benchmark runs and lasts through all of them.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
