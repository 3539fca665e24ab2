#pragma once
// Database keys carried by the quote as decimal text. A text that is not a
// whole number is no key: the look-ups find nothing for it.
#include "common/Regional.h"

#include <optional>
#include <string_view>

namespace Cles {

inline std::optional<int> Lire(std::string_view texte) { return Regional::LireEntier(texte); }

}  // namespace Cles
