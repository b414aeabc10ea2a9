// qf_artgen: writes every generated picture and sound of the game into a data folder.
//
//   qf_artgen [--out DATA] [--json CATALOGUES] [--lands LAYOUTS] [--font FONT]
//
// DATA defaults to ./data, CATALOGUES to DATA/Json, LAYOUTS to tools/landgen/Lands.json beside DATA.

#include <cstring>
#include <iostream>
#include <string>

#include "tools/artgen/Generator.h"

int main(int argc, char** argv) {
  qf::artgen::GeneratorOptions options;
  options.outputRoot = "data";
  std::filesystem::path catalogues;
  std::filesystem::path lands;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--out" && hasValue) {
      options.outputRoot = argv[++i];
    } else if (arg == "--json" && hasValue) {
      catalogues = argv[++i];
    } else if (arg == "--lands" && hasValue) {
      lands = argv[++i];
    } else if (arg == "--font" && hasValue) {
      options.fontFile = argv[++i];
    } else {
      std::cerr << "usage: qf_artgen [--out DATA] [--json CATALOGUES] [--lands LAYOUTS] [--font FONT]\n";
      return 2;
    }
  }
  options.catalogueRoot = catalogues.empty() ? options.outputRoot / "Json" : catalogues;
  options.landsFile =
      lands.empty() ? std::filesystem::absolute(options.outputRoot).parent_path() / "tools/landgen/Lands.json" : lands;
  try {
    const auto report = qf::artgen::GenerateAll(options);
    for (const auto& note : report.notes) std::cout << "note: " << note << "\n";
    std::cout << "qf_artgen: wrote " << report.files.size() << " files, " << report.totalBytes / 1024 << " KiB into "
              << options.outputRoot.string() << "\n";
  } catch (const std::exception& e) {
    std::cerr << "qf_artgen: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
