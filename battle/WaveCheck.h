#pragma once
// The check the wave spawner needs of the level table before a run: every enemy a wave sends has a
// template to be made from ("Characters/Enemies/Enemy_" + id). `lanehold --check-data` runs it.

#include <vector>

#include "engine/core/DataError.h"

namespace lh {

class Resources;

/// One problem per enemy of a wave whose kind has no template (file, line and field of the level
/// table). A level table that cannot be read gives nothing here: its own check reports it.
std::vector<DataError> CheckWaveEnemyTemplates(const Resources& resources);

}  // namespace lh
