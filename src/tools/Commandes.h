#pragma once
// The commands of kelvra-outil. Each takes the words after its own name and
// returns the process exit code; errors are written to standard error.
#include <string>
#include <vector>

using Arguments = std::vector<std::string>;

int CommandeCreerBase(const Arguments& arguments);
int CommandeCopierBase(const Arguments& arguments);
int CommandeNormaliser(const Arguments& arguments);
int CommandeTotaux(const Arguments& arguments);
int CommandeImporterQuincaillerie(const Arguments& arguments);
int CommandeExporterQuincaillerie(const Arguments& arguments);
int CommandeExporterTarifs(const Arguments& arguments);
int CommandeCopierTarifs(const Arguments& arguments);
int CommandeProposer(const Arguments& arguments);
int CommandeActualiser(const Arguments& arguments);
