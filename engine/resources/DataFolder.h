#pragma once
// The per-user folder where saves and settings live: $QINGFENG_DATA_DIR, else
// $XDG_DATA_HOME/qingfeng, else ~/.local/share/qingfeng.

#include <filesystem>

namespace qf {

std::filesystem::path DefaultDataFolder();
// The folder in use (the default unless overridden); created on first use.
const std::filesystem::path& DataFolder();
void SetDataFolder(const std::filesystem::path& folder);

}  // namespace qf
