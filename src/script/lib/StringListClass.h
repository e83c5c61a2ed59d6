// The script class TIfStringList: a list of texts a script creates, fills and frees.
#pragma once

#include "script/engine/ifspas.h"

namespace corvane::script {

void RegisterStringListClass(TIfPasScript& engine);

} // namespace corvane::script
