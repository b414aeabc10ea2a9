#pragma once
// The game's sound effects, each synthesised from noise and tones, keyed by resource path.

#include <string>
#include <vector>

#include "tools/artgen/AssetSink.h"

namespace qf::artgen {

// Resource paths ("AudioClip/Player/Attack1") of every effect this bank makes.
std::vector<std::string> SoundEffectPaths();

// The samples of one effect; empty for a path the bank does not know.
std::vector<float> SynthesiseEffect(const std::string& resourcePath);

// Writes every effect as resourcePath + ".wav".
void WriteSoundEffects(AssetSink& sink);

}  // namespace qf::artgen
