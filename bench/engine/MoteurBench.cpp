// Cost of the engine layer on a demonstration base: a statement read again
// (prepared once), a text new each time (prepared each time), and writes one
// by one against writes in one transaction. Each on the file, and beside it
// on the PostgreSQL server of KELVRA_BENCH_POSTGRES when it is set (the
// benchmarks whose name ends in "/1" in the last place).
#include "../BaseServeurBanc.h"
#include "data/DonneesDemo.h"
#include "data/Schema.h"
#include "engine/TDatabase.h"
#include "engine/TQuery.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// The demonstration base on the file, or on the server (serveur != 0).
struct BaseDemo {
    explicit BaseDemo(std::int64_t serveur) {
        if (serveur != 0) {
            emplacement = std::make_unique<TBaseServeurBanc>();
            base.SetLocation(emplacement->Adresse());
        } else {
            base.SetLocation(dossier.filePath("Kelvra.abs").toStdString());
        }
        base.CreateDatabase();
        Schema::CreerTables(base);
        DonneesDemo::Ajouter(base);
    }
    QTemporaryDir dossier;
    std::unique_ptr<TBaseServeurBanc> emplacement;
    TDatabase base{"Kelvra"};
};

bool ServeurDisponible() {
    const char* uri = std::getenv("KELVRA_BENCH_POSTGRES");
    return uri && *uri;
}

// The file, then the server when there is one, as the last argument.
void SurLesMoteurs(benchmark::internal::Benchmark* banc, const std::vector<std::int64_t>& avant) {
    for (std::int64_t serveur : {0, 1}) {
        if (serveur != 0 && !ServeurDisponible()) break;
        auto arguments = avant;
        arguments.push_back(serveur);
        banc->Args(arguments);
    }
}

// The catalogue look-up of one article: the same text each time (prepared
// once), or a text that differs each time (prepared each time), as when a
// key is pasted into the statement.
void BM_OuvrirUnArticle(benchmark::State& etat) {
    BaseDemo demo(etat.range(1));
    const bool texteNouveau = etat.range(0) != 0;
    const std::string sql = "SELECT TarifVente, TarifAchat, NbPieces, NbPiecesML FROM Quincaillerie "
                            "WHERE IdQuincaillerie = 5";
    TQuery requete(demo.base);
    long long n = 0;
    for (auto _ : etat) {
        requete.Clear();
        requete.Add(texteNouveau ? sql + " -- " + std::to_string(n++) : sql);
        requete.Open();
        benchmark::DoNotOptimize(requete.FieldByName("TarifVente").AsFloat());
    }
}
BENCHMARK(BM_OuvrirUnArticle)->Apply([](auto* b) {
    SurLesMoteurs(b, {0});
    SurLesMoteurs(b, {1});
});

// The tariff grid's reading of a pose's general tariffs.
void BM_OuvrirTarifs(benchmark::State& etat) {
    BaseDemo demo(etat.range(0));
    TQuery requete(demo.base);
    requete.Add("SELECT IdTarif, IdPose, IdCategorie, IdPoseur, Prix FROM Tarif WHERE IdPose = :IdPose AND "
                "IdPoseur = :IdPoseur ORDER BY IdTarif");
    for (auto _ : etat) {
        requete.ParamByName("IdPose").SetAsString("1");
        requete.ParamByName("IdPoseur").SetAsString("0");
        requete.Open();
        benchmark::DoNotOptimize(requete.RecordCount());
        requete.Close();
    }
}
BENCHMARK(BM_OuvrirTarifs)->Apply([](auto* b) { SurLesMoteurs(b, {}); });

// One insert per transaction (each waits for the disk) or all in one.
void BM_Inserer(benchmark::State& etat) {
    BaseDemo demo(etat.range(1));
    const bool uneTransaction = etat.range(0) != 0;
    TQuery requete(demo.base);
    requete.Add("INSERT INTO Quincaillerie ( CodeExport, Libelle, Libelle2, TarifVente, TarifAchat, NbPieces, "
                "NbPiecesML, Secable) VALUES ( :CodeExport, :Libelle, :Libelle2, :TarifVente, :TarifAchat, :NbPieces, "
                ":NbPiecesML, :Secable)");
    for (auto _ : etat) {
        std::unique_ptr<TTransaction> transaction;
        if (uneTransaction) transaction = std::make_unique<TTransaction>(demo.base);
        for (int i = 0; i < 100; ++i) {
            requete.ParamByName("CodeExport").SetAsString("BENCH-" + std::to_string(i));
            requete.ParamByName("Libelle").SetAsString("Article de mesure");
            requete.ParamByName("Libelle2").SetAsString("");
            requete.ParamByName("TarifVente").SetAsFloat(10.0);
            requete.ParamByName("TarifAchat").SetAsFloat(5.0);
            requete.ParamByName("NbPieces").SetAsFloat(1.0);
            requete.ParamByName("NbPiecesML").SetAsFloat(2.0);
            requete.ParamByName("Secable").SetAsInteger(0);
            requete.ExecSQL();
        }
        if (transaction) transaction->Commit();
    }
    etat.SetItemsProcessed(etat.iterations() * 100);
}
BENCHMARK(BM_Inserer)
    ->Apply([](auto* b) {
        SurLesMoteurs(b, {0});
        SurLesMoteurs(b, {1});
    })
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
