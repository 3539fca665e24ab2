#pragma once
// The pictures of the normal-mode window: the glyphs of its buttons and the
// 32 x 32 icon of a pose.
#include <QIcon>

enum class Glyphe { Ajouter, Dupliquer, Modifier, Supprimer, SupprimerTout, Actualiser, Quincaillerie };

QIcon IconeGlyphe(Glyphe glyphe);
QIcon IconePose();
