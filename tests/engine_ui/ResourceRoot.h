#pragma once
// Runs code with the resource store reading from another folder. (A separate file: the resource
// store's picture type and the UI's Image share a name.)

#include <filesystem>
#include <functional>

namespace qf::test {

void WithResourceRoot(const std::filesystem::path& root, const std::function<void()>& fn);

}  // namespace qf::test
