#pragma once
// Writing the priced quote back into the recovery file, with its archive
// copy. The bytes: the declaration line, then the root element on one line,
// Windows-1252, a character the code page cannot hold as "&#N;".
#include <functional>
#include <string>
#include <string_view>

class TMenuiseries;
class TPoseLivraison;
class TQuincailleries;

// Produces the file's bytes in pieces (one per item, so a large quote is
// never held twice), each handed to `ecrire` in order.
void ProduireFichierSortie(const TMenuiseries& menuiseries, const TQuincailleries& quincailleriesGlobales,
                           const TPoseLivraison& poseLivraison, bool priseDeCote,
                           const std::function<void(std::string_view octets)>& ecrire);

// The file's bytes, whole.
std::string TexteFichierSortie(const TMenuiseries& menuiseries, const TQuincailleries& quincailleriesGlobales,
                               const TPoseLivraison& poseLivraison, bool priseDeCote);

// Replaces the recovery file, then writes the archive copy (prefixeArchive +
// ".sortie.xml"; none when the prefix is empty) with the same bytes. Each
// file is replaced atomically: on a failure it keeps its previous content
// and EFichier is raised.
void EcrireFichierSortie(const std::string& cheminRecuperation, const std::string& prefixeArchive,
                         const TMenuiseries& menuiseries, const TQuincailleries& quincailleriesGlobales,
                         const TPoseLivraison& poseLivraison, bool priseDeCote);
