// qf_chargen: writes the level's characters (enemies, bosses, bystanders, the dog, the coin) with
// their controllers, clips and behaviour trees into a data folder.
//
//   qf_chargen [--out DATA]
//
// DATA defaults to ./data.

#include <iostream>
#include <string>

#include "tools/chargen/Generator.h"

int main(int argc, char** argv) {
  std::filesystem::path out = "data";
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--out" && i + 1 < argc) {
      out = argv[++i];
    } else {
      std::cerr << "usage: qf_chargen [--out DATA]\n";
      return 2;
    }
  }
  try {
    const qf::chargen::GeneratedFiles files = qf::chargen::GenerateCharacters(out);
    std::cout << "qf_chargen: wrote " << files.files.size() << " files into " << out.string() << "\n";
  } catch (const std::exception& e) {
    std::cerr << "qf_chargen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
