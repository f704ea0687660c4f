#pragma once

#include <string>
#include <unordered_map>

#include "engine/core/Assets.h"

namespace Gravlen {

// The text asset name of table InValue: "Content_{0}".
std::string ContentName(int InValue);

// Reads a text table's JSON ({"Items": [{"Key": .., "Content": ..}, ..]}) into InTable, in
// order. A repeated key keeps its first text, with a warning, so one slip in a table cannot
// stop the game. Throws Engine::DataFileError (InName and the JSON path) when the text is not such
// a table.
void ParseContent(const std::string& InText, const std::string& InName,
                  std::unordered_map<std::string, std::string>& InTable);

// Replaces InTable with table InValue from the assets and releases the asset. A table that
// is missing or unreadable falls back to table 0 with a warning.
void LoadContent(Engine::AssetStore& InAssets, int InValue,
                 std::unordered_map<std::string, std::string>& InTable);

}  // namespace Gravlen
