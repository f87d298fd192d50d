/*
 * Limits the grid size on both reading and writing, because VisitMembers hands out the stored
 * field directly, past the setter.
 */
#include "General/SectionData.h"

namespace TulverminkRemaster::General {

int SectionData::GridAmount() const { return _gridAmount < 1 ? 1 : _gridAmount; }

void SectionData::SetGridAmount(int gridAmount) { _gridAmount = gridAmount < 2 ? 1 : gridAmount; }

}  // namespace TulverminkRemaster::General
